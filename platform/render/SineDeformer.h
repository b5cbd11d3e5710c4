#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector3.h"

namespace render {

class Renderer;

// The rubber wobble: while enabled it bends the vertices of its renderers with a radial sine
// wave around the effector's position that fades with distance,
//
//   offset(p) = dir(p - e) * Amplitude * PeakMultiplier * sin(Frequency * r - Phase)
//               * exp(-(r / Radius)^2),        r = |p - e|,
//
// where Phase grows by AnimationSpeed every second of game time. The window backend applies
// it on the GPU (meshes themselves are never changed); headless it only keeps the values.
class SineDeformer : public engine::Component {
public:
    engine::Transform* Effector() const { return effector_.Get(); }
    void SetEffector(engine::Transform* t) { effector_ = t; }
    // The effector's position, or the object's own when there is no effector.
    engine::Vector3 EffectorPosition() const;

    float PeakMultiplier() const { return peakMultiplier_; }
    void SetPeakMultiplier(float v) { peakMultiplier_ = v; }
    float Frequency() const { return frequency_; }  // radians per world unit
    void SetFrequency(float v) { frequency_ = v; }
    float AnimationSpeed() const { return animationSpeed_; }  // radians per second
    void SetAnimationSpeed(float v) { animationSpeed_ = v; }
    float Amplitude() const { return amplitude_; }  // world units at peak multiplier 1
    void SetAmplitude(float v) { amplitude_ = v; }
    float Radius() const { return radius_; }  // falloff distance
    void SetRadius(float v) { radius_ = v > 1e-4f ? v : 1e-4f; }
    float Phase() const { return phase_; }

    // Renderers to bend. With none set it bends every renderer on its object and below.
    void SetTargets(const std::vector<Renderer*>& targets);
    bool Affects(const Renderer& r) const;

    engine::Vector3 Displacement(engine::Vector3 worldPoint) const;
    void Advance(float dt);  // the render system calls it once a frame

    bool WantsFrameCallbacks() const override { return false; }
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Ref<engine::Transform> effector_;
    std::vector<engine::Ref<Renderer>> targets_;
    float peakMultiplier_ = 0.2f;
    float frequency_ = 4.0f;
    float animationSpeed_ = 10.0f;
    float amplitude_ = 0.1f;
    float radius_ = 1.0f;
    float phase_ = 0;
};

}  // namespace render
