/*
 * Holds raw animator pointers and steps them by index, in the order they were added. A removal
 * during the pass just blanks its entry, so later indices keep their meaning, and the blanks are
 * swept out after the loop.
 */
#include "platform/anim/AnimationSystem.h"

#include <algorithm>

#include "platform/anim/Animator.h"
#include "platform/engine/Time.h"

namespace anim {

void AnimationSystem::Add(Animator* animator) {
    // Adding an animator that is already listed does nothing, so it cannot be stepped twice in a
    // frame.
    if (std::find(animators_.begin(), animators_.end(), animator) == animators_.end())
        animators_.push_back(animator);
}

void AnimationSystem::Remove(Animator* animator) {
    auto it = std::find(animators_.begin(), animators_.end(), animator);
    if (it == animators_.end()) return;
    if (stepping_) {
        *it = nullptr;  // the pass walks by index; compacted when it ends
        holes_ = true;
    } else {
        animators_.erase(it);
    }
}

// Skips the blanks that a running pass may have left, so the count can be below the vector's size.
size_t AnimationSystem::Count() const {
    return static_cast<size_t>(
        std::count_if(animators_.begin(), animators_.end(), [](Animator* a) { return a; }));
}

void AnimationSystem::OnPostUpdate() {
    const float scaled = engine::Time::DeltaTime();
    const float unscaled = engine::Time::UnscaledDeltaTime();
    stepping_ = true;
    const size_t n = animators_.size();  // animators added now wait for the next frame
    for (size_t i = 0; i < n; ++i) {
        Animator* a = animators_[i];
        // Null marks an animator removed earlier in this pass.
        if (!a || !a->IsActiveAndEnabled()) continue;
        a->Update(a->UpdateMode() == AnimatorUpdateMode::UnscaledTime ? unscaled : scaled);
    }
    stepping_ = false;
    if (holes_) {
        animators_.erase(std::remove(animators_.begin(), animators_.end(), nullptr),
                         animators_.end());
        holes_ = false;
    }
}

}  // namespace anim
