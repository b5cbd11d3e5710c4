#pragma once

#include <memory>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"

namespace TavrikBattle {

// Drives one named float property of a mesh renderer's and a body renderer's materials between
// two limits, over a fixed time. Each renderer gets a private copy of its material, so animating
// one object never changes another that shares the asset. The dissolve and speed-line effects
// are built on it.
class MaterialValueAnimator : public engine::Component {
public:
    // designer fields; either renderer may be empty
    engine::Ref<render::Renderer> _meshRenderer;
    engine::Ref<render::Renderer> _skinnedMeshRenderer;
    float _initFloat = 0.0f;
    float _upperLimit = 1.0f;
    float _lowerLimit = 0.0f;
    float AnimationTime = 0.5f;  // seconds
    bool IsIncrease = false;     // the direction PlayAnimation takes

    // The current value; setting it holds it within the limits and writes it to every copy
    // whose shader has the property.
    float SetValue() const { return _setValue; }
    void SetValue(float value);

    void InitDiplay() { SetValue(_initFloat); }
    void PlayAnimation() { StartAnimation(IsIncrease); }
    // Stops a running animation and moves from the current value to the upper (or lower)
    // limit over AnimationTime, so a reversal half-way still takes the whole time.
    void StartAnimation(bool isIncrease);

    float Progress() const { return _progress; }  // 0 … 1 through the running animation
    const std::shared_ptr<render::Material>& MeshMaterial() const { return _mat; }
    const std::shared_ptr<render::Material>& SkinnedMeshMaterial() const { return _skinnnedMat; }

protected:
    // The material property this component drives.
    virtual const std::string& PropertyName() const = 0;
    // Gives each renderer that is present and has a material its own copy.
    void MakePrivateCopies();

private:
    engine::Routine Animate(bool isIncrease);

    std::shared_ptr<render::Material> _mat;
    std::shared_ptr<render::Material> _skinnnedMat;
    float _setValue = 0.0f;
    float _progress = 0.0f;
    float _deltaTime = 0.0f;  // seconds into the running animation
    engine::RoutineId m_Routine = 0;
};

}  // namespace TavrikBattle
