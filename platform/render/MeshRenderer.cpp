/*
 * Keeps a shared mesh, hands the material to the base renderer, and works out world bounds at each
 * call from the mesh's bounds and the object's transform.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/engine/Transform.h"

namespace render {

MeshRenderer::MeshRenderer(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material)
    : mesh_(std::move(mesh)) {
    SetSharedMaterial(std::move(material));
}

Bounds MeshRenderer::WorldBounds() const {
    if (!mesh_) return {};
    return mesh_->GetBounds().Transformed(transform()->LocalToWorld());
}

}  // namespace render
