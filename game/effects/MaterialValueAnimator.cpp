/*
 * Moves a material property towards one of two limits with a coroutine that takes one step per
 * frame. SetValue writes only to the copies stored by MakePrivateCopies, so that call must come
 * first; without it the value is tracked but shows nowhere. StartAnimation replaces the running
 * routine, and each step of Animate goes through SetValue, which keeps the limits.
 */
#include "game/effects/MaterialValueAnimator.h"

#include <algorithm>

#include "platform/engine/Time.h"

namespace TavrikBattle {

namespace {

// The renderer's own copy of its material; none when it has no material to copy.
std::shared_ptr<render::Material> PrivateCopy(render::Renderer* renderer) {
    if (!renderer || !renderer->sharedMaterial()) return nullptr;
    return renderer->material();
}

void Apply(render::Material* material, const std::string& property, float value) {
    if (material && material->HasProperty(property)) material->SetFloat(property, value);
}

}  // namespace

void MaterialValueAnimator::MakePrivateCopies() {
    _mat = PrivateCopy(_meshRenderer.Get());
    _skinnnedMat = PrivateCopy(_skinnedMeshRenderer.Get());
}

void MaterialValueAnimator::SetValue(float value) {
    _setValue = value < _lowerLimit ? _lowerLimit : value > _upperLimit ? _upperLimit : value;
    Apply(_mat.get(), PropertyName(), _setValue);
    Apply(_skinnnedMat.get(), PropertyName(), _setValue);
}

void MaterialValueAnimator::StartAnimation(bool isIncrease) {
    // Two routines at once would both push _setValue, so the old one goes first.
    if (m_Routine != 0) StopCoroutine(m_Routine);
    m_Routine = StartCoroutine(Animate(isIncrease));
}

engine::Routine MaterialValueAnimator::Animate(bool isIncrease) {
    const float time = AnimationTime;
    _progress = 0.0f;
    _deltaTime = 0.0f;
    // A zero time jumps to the limit on the next frame instead of dividing by zero.
    const float distance = isIncrease ? _upperLimit - _setValue : _setValue - _lowerLimit;
    // From 0.25 up to a limit of 1 in 0.5 s, the rate is 1.5 per second.
    const float rate = time > 0.0f ? distance / time : 0.0f;
    // This wait lets StartAnimation store the new id before the end of the routine clears it.
    co_await engine::NextFrame{};
    for (;;) {
        const float dt = engine::Time::DeltaTime();
        _deltaTime = std::min(_deltaTime + dt, std::max(time, 0.0f));
        _progress = time > 0.0f ? _deltaTime / time : 1.0f;
        // The last step writes the limit itself, so rounding in the summed steps leaves no gap.
        if (_progress >= 1.0f)
            SetValue(isIncrease ? _upperLimit : _lowerLimit);
        else
            SetValue(_setValue + (isIncrease ? rate * dt : -rate * dt));
        if (_progress >= 1.0f) break;
        co_await engine::NextFrame{};
    }
    m_Routine = 0;
}

}  // namespace TavrikBattle
