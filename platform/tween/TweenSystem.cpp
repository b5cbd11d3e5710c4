/*
 * Steps the listed tweens once a frame and ends them. OnPostUpdate picks the clock for each tween
 * and calls Step, which serves the delay, runs onStart once, then turns elapsed time into a loop
 * and an eased progress for apply. Natural ends and kills both go through Finish, which writes the
 * final value and runs the callback. Step and Finish only clear the active flag; entries leave the
 * list in the sweep after the loop or on a scene unload, so indices hold while callbacks run.
 */
#include "platform/tween/TweenSystem.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"

namespace tween {

namespace {
// Frame times are float sums: 6 frames of 1/60 s end a 0.1 s tween, not 7.
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

TweenSystem& TweenSystem::Current() {
    return *engine::Runtime::Current().EnsureSystem<TweenSystem>();
}

void TweenSystem::Add(std::shared_ptr<TweenState> tween) {
    tween->createdFrame = engine::Time::FrameCount();
    tweens_.push_back(std::move(tween));
}

// Killed tweens stay listed until the next sweep, so the flags are counted and not the list's
// size.
size_t TweenSystem::ActiveCount() const {
    return static_cast<size_t>(
        std::count_if(tweens_.begin(), tweens_.end(), [](const auto& t) { return t->active; }));
}

void TweenSystem::KillAll(bool complete) {
    auto all = tweens_;  // a completion callback may start new tweens
    for (auto& t : all)
        Finish(*t, complete);
}

int TweenSystem::KillTarget(const engine::Object* target, bool complete) {
    if (!target) return 0;
    auto all = tweens_;  // a completion callback may start new tweens
    int n = 0;
    // A tween bound to a Transform is also found through the game object that holds it. Given a
    // component, only tweens bound to that very component match.
    auto boundTo = [target](const TweenState& t) {
        const engine::Object* o = t.target.Get();
        if (o == target) return true;
        const auto* c = dynamic_cast<const engine::Component*>(o);
        return c && static_cast<const engine::Object*>(c->gameObject()) == target;
    };
    for (auto& t : all)
        if (t->active && t->hasTarget && boundTo(*t)) {
            Finish(*t, complete);
            ++n;
        }
    return n;
}

void TweenSystem::Step(TweenState& tw, float deltaTime) {
    if (!tw.active || tw.paused) return;
    if (tw.TargetLost()) {
        tw.active = false;
        return;
    }
    double dt = std::max(deltaTime, 0.0f);
    if (tw.waited < tw.delay) {
        tw.waited += dt;
        if (tw.waited + kTimeEpsilon < tw.delay) return;
        // Time beyond the delay counts as play: with a delay of 0.1, 0.09 waited and a 0.02 step,
        // 0.01 goes into elapsed in this same frame.
        dt = std::max(tw.waited - tw.delay, 0.0);
        tw.waited = tw.delay;
    }
    if (!tw.started) {
        tw.started = true;
        if (tw.onStart) tw.onStart();
        // onStart is foreign code and may have killed the tween or destroyed its target; apply
        // must not run then.
        if (!tw.active || tw.TargetLost()) return;
    }
    tw.elapsed += dt;
    const double duration = tw.duration;
    // Ends here before the divisions below, even when the loop count is endless.
    if (duration <= 0) {
        Finish(tw, true);
        return;
    }
    const double loopsDone = std::floor((tw.elapsed + kTimeEpsilon) / duration);
    if (tw.loops > 0 && loopsDone >= tw.loops) {
        Finish(tw, true);
        return;
    }
    // With duration 0.5 and elapsed 0.7, one loop is done and local is 0.4; a Yoyo tween is then
    // on its way back, at progress 0.6. The clamp catches the slightly negative value that arises
    // when the epsilon counts a loop as done just before its end.
    const double local = std::clamp((tw.elapsed - loopsDone * duration) / duration, 0.0, 1.0);
    const bool backwards =
        tw.loopType == LoopType::Yoyo && static_cast<long long>(loopsDone) % 2 == 1;
    const float progress = static_cast<float>(backwards ? 1 - local : local);
    if (tw.apply) tw.apply(Easing::Evaluate(tw.ease, progress));
}

void TweenSystem::Finish(TweenState& tw, bool complete) {
    if (!tw.active) return;
    // Cleared before any callback runs, so a callback that kills this tween again returns at the
    // check above.
    tw.active = false;
    if (!complete || tw.TargetLost()) return;
    // A tween completed during its delay has no start value yet, and apply needs one: a punch or a
    // shake ends at its start.
    if (!tw.started) {
        tw.started = true;
        if (tw.onStart) tw.onStart();
    }
    if (tw.apply) tw.apply(Easing::Evaluate(tw.ease, tw.FinalProgress()));
    if (tw.onComplete) {
        auto done = std::move(tw.onComplete);  // once, whatever the callback does
        tw.onComplete = nullptr;
        done();
    }
}

void TweenSystem::OnPostUpdate() {
    const int64_t frame = engine::Time::FrameCount();
    const float scaled = engine::Time::DeltaTime();
    const float unscaled = engine::Time::UnscaledDeltaTime();
    // Fixed before the loop, so tweens added by callbacks wait for the next frame.
    const size_t n = tweens_.size();
    for (size_t i = 0; i < n; ++i) {
        std::shared_ptr<TweenState> tw = tweens_[i];  // the list may grow from a callback
        if (!tw->active || tw->createdFrame >= frame) continue;
        try {
            Step(*tw, tw->unscaled ? unscaled : scaled);
        } catch (const std::exception& e) {
            engine::Log::Error(std::string("Exception in a tween, which was stopped: ") + e.what());
            // Only the tween that threw is stopped, without its completion callback; the others
            // still get their step.
            tw->active = false;
        }
    }
    tweens_.erase(
        std::remove_if(tweens_.begin(), tweens_.end(), [](const auto& t) { return !t->active; }),
        tweens_.end());
}

void TweenSystem::OnSceneUnloaded() {
    // These end silently, with no final value written and no callback run. Tweens whose target
    // survived the unload carry on.
    for (auto& t : tweens_)
        if (!t->hasTarget || t->TargetLost()) t->active = false;
    tweens_.erase(
        std::remove_if(tweens_.begin(), tweens_.end(), [](const auto& t) { return !t->active; }),
        tweens_.end());
}

}  // namespace tween
