/*
 * Holds a renderer's material slots beside a flag per slot telling whether that material is its
 * own. The shared setters clear the flags, while material() and materials() clone whatever is
 * still unflagged. Both vectors keep the same size of at least one, so front() is valid.
 */
#include "platform/render/Renderer.h"

#include "platform/engine/GameObject.h"
#include "platform/render/RenderSystem.h"

namespace render {

Renderer::Renderer() : materials_(1), instanced_(1, false) {}

std::shared_ptr<Material> Renderer::sharedMaterial() const {
    return materials_.front();
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> m) {
    materials_.front() = std::move(m);
    instanced_.front() = false;
}

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> m) {
    if (m.empty()) m.emplace_back();
    materials_ = std::move(m);
    instanced_.assign(materials_.size(), false);
}

std::shared_ptr<Material> Renderer::material() {
    return materials().front();
}

const std::vector<std::shared_ptr<Material>>& Renderer::materials() {
    for (size_t i = 0; i < materials_.size(); ++i) {
        if (instanced_[i]) continue;
        // An empty slot gets a new default material. With flags [true, false] only the second slot
        // is replaced.
        materials_[i] = materials_[i] ? materials_[i]->Clone() : std::make_shared<Material>();
        instanced_[i] = true;
    }
    return materials_;
}

void Renderer::SetMaterial(std::shared_ptr<Material> m) {
    materials_.front() = std::move(m);
    // A null stays unflagged, so the next material() call fills the slot.
    instanced_.front() = materials_.front() != nullptr;
}

bool Renderer::HasInstancedMaterial(size_t index) const {
    return index < instanced_.size() && instanced_[index];
}

int Renderer::Layer() const {
    return gameObject()->Layer();
}

void Renderer::OnEnable() {
    RenderSystem::Get().Register(this);
}

void Renderer::OnDisable() {
    // Find, unlike Get, does not create a render system just to leave it.
    if (auto* rs = RenderSystem::Find()) rs->Unregister(this);
}

}  // namespace render
