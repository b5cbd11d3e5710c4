#pragma once

#include <cstddef>
#include <vector>

#include "platform/engine/System.h"

namespace anim {

class Animator;

// Steps every enabled animator once per frame (OnPostUpdate: after Update and the timed
// routines, before LateUpdate), with the scaled or the unscaled frame time as each animator
// asks. Animators join when enabled and leave when disabled; one enabled during the pass is
// first stepped next frame.
class AnimationSystem : public engine::System {
public:
    void Add(Animator* animator);
    void Remove(Animator* animator);
    size_t Count() const;

    void OnPostUpdate() override;

private:
    std::vector<Animator*> animators_;
    bool stepping_ = false;
    bool holes_ = false;
};

}  // namespace anim
