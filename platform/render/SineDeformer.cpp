/*
 * Computes a radial sine displacement around a centre point and decides which renderers it applies
 * to. The object joins the render system while enabled, and Advance moves the wave on by changing
 * the phase that Displacement reads.
 */
#include "platform/render/SineDeformer.h"

#include <cmath>

#include "platform/engine/Mathf.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Renderer.h"

namespace render {

using engine::Vector3;

Vector3 SineDeformer::EffectorPosition() const {
    return effector_ ? effector_->Position() : transform()->Position();
}

void SineDeformer::SetTargets(const std::vector<Renderer*>& targets) {
    // Null entries are dropped, so a list of nothing but nulls acts like an empty one and selects
    // the whole subtree.
    targets_.clear();
    for (Renderer* r : targets)
        if (r) targets_.emplace_back(r);
}

bool SineDeformer::Affects(const Renderer& r) const {
    if (targets_.empty()) return r.transform()->IsChildOf(transform());
    for (const auto& t : targets_)
        if (t.Get() == &r) return true;
    return false;
}

Vector3 SineDeformer::Displacement(Vector3 p) const {
    Vector3 d = p - EffectorPosition();
    float r = d.Magnitude();
    // At the centre there is no direction, and dividing by r would give NaN.
    if (r < 1e-5f) return {};
    // At r = radius_ the factor is exp(-1), about 0.37; at twice the radius it is about 0.02.
    float falloff = std::exp(-(r / radius_) * (r / radius_));
    return d / r * (amplitude_ * peakMultiplier_ * std::sin(frequency_ * r - phase_) * falloff);
}

void SineDeformer::Advance(float dt) {
    // kept within one period so float precision holds over long sessions
    phase_ = std::fmod(phase_ + animationSpeed_ * dt, engine::Mathf::PI * 2);
}

void SineDeformer::OnEnable() {
    RenderSystem::Get().Register(this);
}

void SineDeformer::OnDisable() {
    if (auto* rs = RenderSystem::Find()) rs->Unregister(this);
}

}  // namespace render
