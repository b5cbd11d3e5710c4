#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "platform/engine/System.h"
#include "platform/tween/TweenState.h"

namespace tween {

// Advances every running tween once per frame (OnPostUpdate), with the scaled frame time or,
// for tweens set to unscaled time, the real one. A tween starts moving in the frame after the
// one it was made in. A scene load kills the tweens not bound to a surviving object: their
// setters may point into the scene that is gone.
class TweenSystem : public engine::System {
public:
    static TweenSystem& Current();  // of the current runtime, added on first use

    void Add(std::shared_ptr<TweenState> tween);
    size_t ActiveCount() const;
    void KillAll(bool complete = false);
    // The tweens bound to `target`, or to a component of it when it is an object.
    int KillTarget(const engine::Object* target, bool complete = false);

    // One step of one tween (the system calls it every frame). Public for the handle's Kill.
    static void Step(TweenState& tween, float deltaTime);
    static void Finish(TweenState& tween, bool complete);

    void OnPostUpdate() override;
    void OnSceneUnloaded() override;

private:
    std::vector<std::shared_ptr<TweenState>> tweens_;
};

}  // namespace tween
