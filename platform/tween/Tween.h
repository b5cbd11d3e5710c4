#pragma once

#include <functional>
#include <memory>

#include "platform/engine/Color.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"
#include "platform/tween/Easing.h"
#include "platform/tween/TweenState.h"

namespace tween {

// A handle on a running tween. Copies share the tween; an empty handle (default-constructed,
// or from a call that could not make a tween) ignores every call and is never active.
//
//   tween::Scale(gauge, 1.0f, 0.2f).SetEase(Ease::OutBack).OnComplete([&] { Next(); });
//
// Defaults: ease OutQuad, no delay, one loop, scaled game time. A tween starts in the frame
// after it was made and reads its start value then (after its delay).
class Tween {
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<TweenState> state) : state_(std::move(state)) {}

    // Called once, when the last loop ends or on Kill(true); never for an endless tween.
    Tween& OnComplete(std::function<void()> fn);
    Tween& SetEase(Ease ease);
    Tween& SetDelay(float seconds);
    Tween& SetUpdate(bool unscaledTime);
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);  // -1: for ever
    // The tween stops silently, without completing, once `target` is destroyed.
    Tween& SetTarget(engine::Object* target);

    // Stops the tween; with `complete` it first jumps to its end value and calls OnComplete.
    void Kill(bool complete = false);
    void Pause();
    void Play();

    bool IsActive() const { return state_ && state_->active; }  // not finished nor killed
    bool IsPlaying() const { return IsActive() && !state_->paused; }
    float Duration() const { return state_ ? state_->duration : 0.0f; }

private:
    std::shared_ptr<TweenState> state_;
};

// --- generic tweens: getter read when the tween starts, setter written every frame -------
Tween To(std::function<float()> getter, std::function<void(float)> setter, float to,
         float duration);
Tween To(std::function<engine::Vector2()> getter, std::function<void(engine::Vector2)> setter,
         engine::Vector2 to, float duration);
Tween To(std::function<engine::Vector3()> getter, std::function<void(engine::Vector3)> setter,
         engine::Vector3 to, float duration);
Tween To(std::function<engine::Color()> getter, std::function<void(engine::Color)> setter,
         engine::Color to, float duration);
// From a given start value instead of the current one.
Tween FromTo(std::function<void(float)> setter, float from, float to, float duration);
Tween FromTo(std::function<void(engine::Vector2)> setter, engine::Vector2 from, engine::Vector2 to,
             float duration);
Tween FromTo(std::function<void(engine::Vector3)> setter, engine::Vector3 from, engine::Vector3 to,
             float duration);
Tween FromTo(std::function<void(engine::Color)> setter, engine::Color from, engine::Color to,
             float duration);

// --- transforms (bound to the transform's object: they stop when it is destroyed) ---------
Tween Scale(engine::Transform* transform, engine::Vector3 to, float duration);  // local scale
Tween Scale(engine::Transform* transform, float to, float duration);
Tween LocalMove(engine::Transform* transform, engine::Vector3 to, float duration);
Tween Move(engine::Transform* transform, engine::Vector3 to, float duration);  // world position

// A springy pop of the local scale: it swings out by `punch` and back round the scale it
// had when the tween started, `vibrato` times a second with each swing `elasticity` (0..1)
// of the one before, and ends exactly there (a button's bump, a counter's tick).
Tween PunchScale(engine::Transform* transform, engine::Vector3 punch, float duration,
                 int vibrato = 10, float elasticity = 1);

// Stops every tween bound to `target` (SetTarget, and the widget and transform tweens), so a
// new animation of a widget never fights an old one; with `complete` each first jumps to its
// end and completes. Returns how many were stopped.
int Kill(engine::Object* target, bool complete = false);

// Shakes the local position around where it was when the shake started, and ends there.
// `vibrato` is the number of changes of direction per second; each new direction turns back
// from the last one, off by up to `randomness` degrees; the offset never exceeds `strength`
// on any axis; `fadeOut` shrinks the strength linearly to nothing over the duration;
// `snapping` rounds the position to whole units. The path is followed at constant speed
// (ease Linear unless set otherwise) and is drawn from the shared engine::Random generator.
Tween ShakePosition(engine::Transform* transform, float duration, engine::Vector3 strength,
                    int vibrato = 10, float randomness = 90, bool snapping = false,
                    bool fadeOut = true);
Tween ShakePosition(engine::Transform* transform, float duration, float strength = 1,
                    int vibrato = 10, float randomness = 90, bool snapping = false,
                    bool fadeOut = true);

}  // namespace tween
