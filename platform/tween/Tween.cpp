/*
 * Builds tweens as closures over a shared start value and hands them to the TweenSystem, which
 * runs them. Make serves the getter and setter tweens, and the plain scale and position tweens
 * reach it through To; PunchScale and ShakePosition fill in a TweenState themselves, because their
 * value swings round the start instead of running to a target. onStart has to run before apply,
 * since it stores the start value that apply reads. The handle's methods write to the same
 * TweenState the system steps, so settings chained in the creating frame are in place before the
 * first step.
 */
#include "platform/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/engine/Mathf.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Random.h"
#include "platform/tween/TweenSystem.h"

namespace tween {

using engine::Color;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;

// --- the handle ----------------------------------------------------------------------------

Tween& Tween::OnComplete(std::function<void()> fn) {
    // A finished or killed tween drops the callback: Finish, which would call it, returns at once
    // when active is false.
    if (state_ && state_->active) state_->onComplete = std::move(fn);
    return *this;
}

Tween& Tween::SetEase(Ease ease) {
    // Changed in mid-run, the value jumps to the new curve at the next step, because progress is
    // kept as elapsed time and not as a value.
    if (state_) state_->ease = ease;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (state_) state_->delay = std::max(seconds, 0.0f);
    return *this;
}

Tween& Tween::SetUpdate(bool unscaledTime) {
    if (state_) state_->unscaled = unscaledTime;
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (state_) {
        // Any negative count becomes -1 and 0 becomes 1, so loops is never 0 and Step can tell
        // endless tweens by `loops > 0` alone.
        state_->loops = loops < 0 ? -1 : std::max(loops, 1);
        state_->loopType = type;
    }
    return *this;
}

Tween& Tween::SetTarget(engine::Object* target) {
    if (state_) {
        // A destroyed target leaves the reference empty, and only this flag tells that from a
        // tween that was never bound. Passing null unbinds the tween.
        state_->hasTarget = target != nullptr;
        state_->target = target;
    }
    return *this;
}

void Tween::Kill(bool complete) {
    // Finish only changes the state; the entry stays in the system's list until its next sweep.
    // Being paused does not prevent a kill.
    if (state_) TweenSystem::Finish(*state_, complete);
}

void Tween::Pause() {
    // Step returns before counting any time while this is set, so both delay and play resume where
    // they stopped.
    if (state_) state_->paused = true;
}

void Tween::Play() {
    if (state_) state_->paused = false;
}

// --- generic tweens ------------------------------------------------------------------------

namespace {
// Unclamped: the Back and Elastic eases overshoot.
float Mix(float a, float b, float t) {
    return a + (b - a) * t;
}
Vector2 Mix(Vector2 a, Vector2 b, float t) {
    return a + (b - a) * t;
}
Vector3 Mix(Vector3 a, Vector3 b, float t) {
    return Vector3::LerpUnclamped(a, b, t);
}
Color Mix(Color a, Color b, float t) {
    return {Mix(a.r, b.r, t), Mix(a.g, b.g, t), Mix(a.b, b.b, t), Mix(a.a, b.a, t)};
}

template <class T>
Tween Make(std::function<T()> getter, std::function<void(T)> setter, std::optional<T> from, T to,
           float duration) {
    // Checked up front because calling an empty std::function throws, which would otherwise
    // surface a frame or more later inside Step.
    if (!setter || (!getter && !from)) {
        engine::Log::Error("A tween needs a setter and a start value (or a getter)");
        return {};
    }
    auto state = std::make_shared<TweenState>();
    state->duration = std::max(duration, 0.0f);
    // On the heap because two closures share it: onStart writes it and apply reads it. Without
    // `from`, T{} only holds the place until the getter has run.
    auto start = std::make_shared<T>(from.value_or(T{}));
    if (!from) state->onStart = [getter = std::move(getter), start] { *start = getter(); };
    // Running from 10 to 20, an eased p of 0.5 writes 15 and an overshooting 1.1 writes 21.
    state->apply = [setter = std::move(setter), start, to](float p) { setter(Mix(*start, to, p)); };
    TweenSystem::Current().Add(state);
    return Tween(state);
}
}  // namespace

Tween To(std::function<float()> getter, std::function<void(float)> setter, float to,
         float duration) {
    return Make<float>(std::move(getter), std::move(setter), std::nullopt, to, duration);
}
Tween To(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 to,
         float duration) {
    return Make<Vector2>(std::move(getter), std::move(setter), std::nullopt, to, duration);
}
Tween To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 to,
         float duration) {
    return Make<Vector3>(std::move(getter), std::move(setter), std::nullopt, to, duration);
}
Tween To(std::function<Color()> getter, std::function<void(Color)> setter, Color to,
         float duration) {
    return Make<Color>(std::move(getter), std::move(setter), std::nullopt, to, duration);
}
// The null getter passes Make's check because `from` is given. No onStart is set, so the start
// value is fixed now and not when the delay ends.
Tween FromTo(std::function<void(float)> setter, float from, float to, float duration) {
    return Make<float>(nullptr, std::move(setter), from, to, duration);
}
Tween FromTo(std::function<void(Vector2)> setter, Vector2 from, Vector2 to, float duration) {
    return Make<Vector2>(nullptr, std::move(setter), from, to, duration);
}
Tween FromTo(std::function<void(Vector3)> setter, Vector3 from, Vector3 to, float duration) {
    return Make<Vector3>(nullptr, std::move(setter), from, to, duration);
}
Tween FromTo(std::function<void(Color)> setter, Color from, Color to, float duration) {
    return Make<Color>(nullptr, std::move(setter), from, to, duration);
}

// --- transforms ----------------------------------------------------------------------------

namespace {
bool CheckTransform(const Transform* t, const char* what) {
    if (t) return true;
    engine::Log::Error(std::string("tween::") + what + " was given no transform");
    return false;
}
}  // namespace

Tween Scale(Transform* transform, Vector3 to, float duration) {
    if (!CheckTransform(transform, "Scale")) return {};
    // Both closures dereference this without a check. The SetTarget below is what guards them:
    // Step and Finish test the target before calling them.
    engine::Ref<Transform> t(transform);
    return To([t] { return t->LocalScale(); }, [t](Vector3 v) { t->SetLocalScale(v); }, to,
              duration)
        .SetTarget(transform);
}

Tween Scale(Transform* transform, float to, float duration) {
    return Scale(transform, Vector3{to, to, to}, duration);
}

Tween LocalMove(Transform* transform, Vector3 to, float duration) {
    if (!CheckTransform(transform, "LocalMove")) return {};
    engine::Ref<Transform> t(transform);
    return To([t] { return t->LocalPosition(); }, [t](Vector3 v) { t->SetLocalPosition(v); }, to,
              duration)
        .SetTarget(transform);
}

Tween Move(Transform* transform, Vector3 to, float duration) {
    if (!CheckTransform(transform, "Move")) return {};
    engine::Ref<Transform> t(transform);
    return To([t] { return t->Position(); }, [t](Vector3 v) { t->SetPosition(v); }, to, duration)
        .SetTarget(transform);
}

Tween PunchScale(Transform* transform, Vector3 punch, float duration, int vibrato,
                 float elasticity) {
    if (!CheckTransform(transform, "PunchScale")) return {};
    duration = std::max(duration, 0.0f);
    // Counts half-waves: 10 a second for 0.3 s gives 3, so the scale goes out, in and out again.
    // At least one keeps a very short punch visible.
    const float swings = std::max(1.0f, std::max(vibrato, 0) * duration);
    const float decay = std::clamp(elasticity, 0.0f, 1.0f);
    engine::Ref<Transform> t(transform);
    auto start = std::make_shared<Vector3>();
    auto state = std::make_shared<TweenState>();
    state->duration = duration;
    state->ease = Ease::Linear;
    state->onStart = [t, start] { *start = t->LocalScale(); };
    state->apply = [t, start, punch, swings, decay](float progress) {
        const float p = std::clamp(progress, 0.0f, 1.0f);
        // a sine that swings `swings` half-waves, its amplitude fading to nothing by the end
        // and, with low elasticity, faster after the first swing
        const float wave = std::sin(p * swings * engine::Mathf::PI);
        const float swing = std::floor(p * swings);
        // `swing` numbers the current half-wave from 0. With 3 swings and elasticity 0.5, the
        // first peak (p = 1/6) reaches 0.83 of the punch and the second (p = 1/2) 0.5 * 0.5 = 0.25
        // of it, inwards. The factor 1 - p makes the scale end exactly at the start whatever the
        // elasticity.
        const float fade = (1.0f - p) * std::pow(std::max(decay, 0.05f), swing);
        t->SetLocalScale(*start + punch * (wave * fade));
    };
    TweenSystem::Current().Add(state);
    return Tween(state).SetTarget(transform);
}

int Kill(engine::Object* target, bool complete) {
    return TweenSystem::Current().KillTarget(target, complete);
}

Tween ShakePosition(Transform* transform, float duration, Vector3 strength, int vibrato,
                    float randomness, bool snapping, bool fadeOut) {
    if (!CheckTransform(transform, "ShakePosition")) return {};
    strength = {std::fabs(strength.x), std::fabs(strength.y), std::fabs(strength.z)};
    duration = std::max(duration, 0.0f);

    // The offsets the shake passes through, the last one back at the start.
    const int moves = std::max(2, static_cast<int>(std::lround(std::max(vibrato, 0) * duration)));
    // A vibrato of 10 over 0.5 s gives 5 points. The loop below leaves the last one at zero, which
    // brings the shake home, so at least 2 are needed. The path is drawn once, here, and looping
    // the tween repeats it.
    auto path = std::make_shared<std::vector<Vector3>>(moves, Vector3::Zero());
    Vector3 dir = engine::Random::OnUnitSphere();
    for (int i = 0; i < moves - 1; ++i) {
        if (i > 0) {
            // The next direction is the reverse of the last, turned about an axis at right angles
            // to it, so the turn angle is the full deviation from straight back. The cross product
            // gives such an axis from a random vector.
            const Vector3 back = -dir;
            Vector3 axis = Vector3::Cross(back, engine::Random::OnUnitSphere());
            // A random vector nearly parallel to `back` gives an axis too short to use. Up
            // replaces it, or Right when `back` itself is close to vertical.
            if (axis.SqrMagnitude() < 1e-6f)
                axis = Vector3::Cross(back,
                                      std::fabs(back.y) < 0.9f ? Vector3::Up() : Vector3::Right());
            const float turn = engine::Random::Range(-randomness, randomness);
            dir = (engine::Quaternion::AngleAxis(turn, axis) * back).Normalized();
        }
        // With 5 points the factors are 1, 0.75, 0.5 and 0.25. The divisor cannot be zero, as
        // there are at least 2 points.
        const float fade = fadeOut ? 1.0f - static_cast<float>(i) / (moves - 1) : 1.0f;
        (*path)[i] = Vector3::Scale(dir, strength) * fade;
    }

    engine::Ref<Transform> t(transform);
    auto start = std::make_shared<Vector3>();
    auto state = std::make_shared<TweenState>();
    state->duration = duration;
    state->ease = Ease::Linear;
    state->onStart = [t, start] { *start = t->LocalPosition(); };
    state->apply = [t, start, path, snapping](float progress) {
        const auto& points = *path;
        const int n = static_cast<int>(points.size());
        const float x = std::clamp(progress, 0.0f, 1.0f) * n;
        // The whole part of x picks the leg and the rest is the way along it: progress 0.5 over 5
        // points gives x = 2.5, halfway from points[1] to points[2]. At progress 1, x is 5, and
        // the limit to n - 1 keeps the index in range with the last leg fully travelled.
        const int leg = std::min(static_cast<int>(x), n - 1);
        const Vector3 from = leg == 0 ? Vector3::Zero() : points[leg - 1];
        Vector3 p = *start + Vector3::LerpUnclamped(from, points[leg], x - leg);
        if (snapping) p = {std::round(p.x), std::round(p.y), std::round(p.z)};
        t->SetLocalPosition(p);
    };
    TweenSystem::Current().Add(state);
    return Tween(state).SetTarget(transform);
}

Tween ShakePosition(Transform* transform, float duration, float strength, int vibrato,
                    float randomness, bool snapping, bool fadeOut) {
    return ShakePosition(transform, duration, Vector3{strength, strength, strength}, vibrato,
                         randomness, snapping, fadeOut);
}

}  // namespace tween
