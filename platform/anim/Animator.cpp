/*
 * Runs a one-layer state machine over clips and writes the resulting pose to bones. Play, fades
 * and transitions change current_ and next_ at once and queue enter and exit callbacks, which
 * Update hands out between its phases. Callbacks and event receivers may step the animator again,
 * swap its controller or destroy it, so the code that calls them checks an alive token and the
 * counters adoptions_ or generation_ before going on. params_ and runtime_ are indexed like the
 * controller's parameters and states, and Adopt rebuilds both together.
 */
#include "platform/anim/Animator.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "platform/anim/AnimationSystem.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"

namespace anim {

using engine::Log;
using engine::Quaternion;
using engine::Vector3;

namespace {
// Behaviours that keep switching states from their callbacks would never let a step end.
constexpr size_t kMaxCallbacksPerStep = 256;

// Keeps the step depth right on every way out, unless the animator itself was destroyed.
class BusyScope {
public:
    // The flag is shared with the animator and outlives it, so the destructor can still read it
    // when depth_ no longer refers to anything.
    BusyScope(int& depth, std::shared_ptr<bool> alive) : depth_(depth), alive_(std::move(alive)) {
        ++depth_;
    }
    ~BusyScope() {
        if (*alive_) --depth_;
    }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;
    bool Alive() const { return *alive_; }

private:
    int& depth_;
    std::shared_ptr<bool> alive_;
};
}  // namespace

Animator::Animator() {
    // Room for sixteen queued callbacks up front; clearing the list keeps the capacity, so
    // ordinary state changes need not allocate.
    pending_.reserve(16);
}

Animator::~Animator() = default;

void Animator::OnEnable() {
    engine::Runtime::Current().EnsureSystem<AnimationSystem>()->Add(this);
}

void Animator::OnDisable() {
    // Without a system there is no list to leave, so a null lookup is simply skipped.
    if (auto* system = engine::Runtime::Current().GetSystem<AnimationSystem>())
        system->Remove(this);
}

// --- controller ----------------------------------------------------------------------------

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    // Setting the controller already in use does not restart anything. A change of version inside
    // the same controller is picked up by Update instead.
    if (controller == controller_) return;
    Adopt(std::move(controller));
}

// Installs a controller, or reinstalls the current one after its version changed. What carries
// over is read first, because the steps below overwrite the old slots, parameters and controller.
// A null controller leaves the animator empty.
void Animator::Adopt(std::shared_ptr<const AnimatorController> controller) {
    // What carries over: the playing state (the fade's target if one runs) and the parameters.
    int keepHash = 0;
    double keepNormalized = 0;
    if (controller_) {
        const Slot& playing = inTransition_ ? next_ : current_;
        // After a version change controller_ is still the same object but its state list may have
        // shrunk, so the old index is checked against it.
        if (playing.state >= 0 && playing.state < static_cast<int>(controller_->States().size())) {
            keepHash = controller_->States()[playing.state].fullPathHash;
            // Normalised time counts loops too: 3 s into a 2 s state is 1.5, and if the new state
            // lasts 4 s, StartState resumes it at 6 s.
            keepNormalized = playing.time / Length(playing.state);
        }
    }
    std::vector<ParamValue> params;
    if (controller) {
        const auto& decl = controller->Parameters();
        params.resize(decl.size());
        for (size_t i = 0; i < decl.size(); ++i) {
            // The declared default stands unless the old controller had a parameter of the same
            // name hash and the same type; a changed type falls back to the default.
            params[i] = {decl[i].defaultFloat, decl[i].defaultBool};
            if (!controller_) continue;
            const int old = controller_->FindParameter(decl[i].nameHash);
            if (old >= 0 && old < static_cast<int>(params_.size()) &&
                controller_->Parameters()[old].type == decl[i].type)
                params[i] = params_[old];
        }
    }

    // A behaviour callback may be the one swapping the controller. Moving the whole vector leaves
    // its elements where they are in memory, so the running callback keeps its instance and its
    // list until Update clears retired_.
    if (!runtime_.empty()) retired_.push_back(std::move(runtime_));
    runtime_.clear();
    // Queued entries hold state indices of the old controller, which would pick wrong behaviours
    // in the new runtime_, so they are dropped undelivered.
    pending_.clear();
    controller_ = std::move(controller);
    controllerVersion_ = controller_ ? controller_->Version() : 0;
    ++generation_;
    ++adoptions_;
    params_ = std::move(params);
    // Emptied before StartState runs below, which would otherwise queue exits using old state
    // indices.
    current_ = next_ = Slot{};
    inTransition_ = sourceFrozen_ = false;
    windowCount_ = 0;
    // Curve maps and bindings belong to the old clips; the next step binds again before it writes
    // a pose.
    bound_ = false;
    if (!controller_) {
        bindings_.clear();
        return;
    }

    const auto& states = controller_->States();
    runtime_.resize(states.size());
    for (size_t s = 0; s < states.size(); ++s) {
        for (const auto& b : states[s].behaviours) {
            // A factory given with the state wins over one registered under the behaviour's name.
            // With neither, the behaviour is skipped with a warning and the state still plays.
            StateMachineBehaviour::Factory make =
                b.factory ? b.factory : StateMachineBehaviour::Find(b.name);
            if (!make) {
                Log::Warning("Animator on " + gameObject()->Name() + ": state machine behaviour " +
                             b.name + " of state " + states[s].name + " is not registered");
                continue;
            }
            if (auto instance = make()) runtime_[s].behaviours.push_back(std::move(instance));
        }
    }
    // A hash of 0 stands for nothing to keep. Either start below queues an enter callback for the
    // new instances, to be delivered by a step rather than here.
    const int kept = keepHash ? controller_->FindState(keepHash) : -1;
    if (kept >= 0)
        StartState(kept, keepNormalized);
    else if (controller_->DefaultState() >= 0)
        StartState(controller_->DefaultState(), 0);
}

// --- playback ------------------------------------------------------------------------------

bool Animator::CheckLayer(int layer, const char* what) const {
    if (layer == 0 || layer == -1) return true;
    Log::Error(std::string("Animator.") + what + " on " + gameObject()->Name() + ": layer " +
               std::to_string(layer) + " does not exist (there is only layer 0)");
    return false;
}

// Returns the state's index, or -1 with a warning, which is also the result when there is no
// controller. The name serves the message alone; the lookup goes by hash.
int Animator::Resolve(int hash, std::string_view name, const char* what) const {
    const int state = controller_ ? controller_->FindState(hash) : -1;
    if (state < 0)
        Log::Warning(std::string("Animator.") + what + " on " + gameObject()->Name() +
                     ": no state " +
                     (name.empty() ? "with hash " + std::to_string(hash) : std::string(name)));
    return state;
}

void Animator::Play(int stateHash, int layer, float normalizedTime) {
    if (!CheckLayer(layer, "Play")) return;
    const int state = Resolve(stateHash, {}, "Play");
    if (state >= 0) StartState(state, normalizedTime);
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    if (!CheckLayer(layer, "Play")) return;
    const int state = Resolve(StringToHash(stateName), stateName, "Play");
    if (state >= 0) StartState(state, normalizedTime);
}

void Animator::CrossFadeInFixedTime(int stateHash, float seconds, int layer) {
    if (!CheckLayer(layer, "CrossFadeInFixedTime")) return;
    const int state = Resolve(stateHash, {}, "CrossFadeInFixedTime");
    if (state >= 0) StartFade(state, seconds, 0);
}

void Animator::CrossFadeInFixedTime(std::string_view stateName, float seconds, int layer) {
    if (!CheckLayer(layer, "CrossFadeInFixedTime")) return;
    const int state = Resolve(StringToHash(stateName), stateName, "CrossFadeInFixedTime");
    if (state >= 0) StartFade(state, seconds, 0);
}

void Animator::CrossFade(int stateHash, float normalizedDuration, int layer) {
    if (!CheckLayer(layer, "CrossFade")) return;
    const int state = Resolve(stateHash, {}, "CrossFade");
    if (state < 0) return;
    // The fraction refers to current_, which during a running fade is its source, not its target:
    // 0.25 of a 2 s state gives 0.5 s. With nothing playing the duration is 0, which StartFade
    // turns into an immediate start.
    const double source = current_.state >= 0 ? Length(current_.state) : 0;
    StartFade(state, static_cast<float>(normalizedDuration * source), 0);
}

void Animator::CrossFade(std::string_view stateName, float normalizedDuration, int layer) {
    // Going through the hash overload means that a warning about an unknown state shows the hash,
    // not the name.
    CrossFade(StringToHash(stateName), normalizedDuration, layer);
}

bool Animator::HasState(int layer, int stateHash) const {
    return (layer == 0 || layer == -1) && controller_ && controller_->FindState(stateHash) >= 0;
}

// Cuts to a state at once. During a fade both the source and the target get an exit, since both
// had been entered. Restarting the playing state also queues an exit and a new enter.
void Animator::StartState(int state, double normalizedTime) {
    // Exits are queued before the slots are overwritten, because Queue records the slot's time as
    // it stands.
    if (current_.state >= 0) Queue(false, current_);
    if (inTransition_) Queue(false, next_);
    inTransition_ = sourceFrozen_ = false;
    const double t = normalizedTime * Length(state);
    current_ = Slot{state, t, t};
    next_ = Slot{};
    Queue(true, current_);
    ++generation_;
}

// Begins a blend from the playing state to another one, which counts as entered from now on, while
// the source gets its exit when the fade ends or is interrupted.
void Animator::StartFade(int state, float seconds, float normalizedOffset) {
    // With no duration, or no state to blend from, the fade becomes a hard cut.
    if (seconds <= 0 || current_.state < 0) {
        StartState(state, normalizedOffset);
        return;
    }
    if (inTransition_ && next_.state == state) return;  // already on its way there
    if (inTransition_) {
        // Interrupted: blend on from what is shown now; the old source is gone.
        frozenRot_ = outRot_;
        frozenPos_ = outPos_;
        // The old source leaves now, since the snapshot stands in for its pose from here on.
        Queue(false, current_);
        // The former target becomes the current state. Its time and clip events keep running,
        // although the blend shows the snapshot in place of its pose.
        current_ = next_;
        sourceFrozen_ = true;
    } else {
        sourceFrozen_ = false;
    }
    const double t = normalizedOffset * Length(state);
    next_ = Slot{state, t, t};
    inTransition_ = true;
    fadeElapsed_ = 0;
    fadeDuration_ = seconds;
    Queue(true, next_);
    ++generation_;
}

// --- parameters ----------------------------------------------------------------------------

int Animator::ParamIndex(int nameHash, AnimatorControllerParameterType type,
                         std::string_view name) const {
    // Finds a parameter of the wanted type. A name that exists with another type fails like an
    // unknown one, and callers then drop the write or return 0 or false.
    const int i = controller_ ? controller_->FindParameter(nameHash) : -1;
    if (i >= 0 && controller_->Parameters()[i].type == type) return i;
    // Warnings are remembered by hash alone, so asking for the same name as a different type later
    // stays silent. FireEvents shares this list for its method names.
    if (std::find(warnedNames_.begin(), warnedNames_.end(), nameHash) == warnedNames_.end()) {
        warnedNames_.push_back(nameHash);
        const char* kind = type == AnimatorControllerParameterType::Float  ? "float"
                           : type == AnimatorControllerParameterType::Bool ? "bool"
                                                                           : "trigger";
        Log::Warning("Animator on " + gameObject()->Name() + ": no " + kind + " parameter " +
                     (name.empty() ? "with hash " + std::to_string(nameHash) : std::string(name)));
    }
    return -1;
}

void Animator::SetFloat(std::string_view name, float value) {
    const int i = ParamIndex(StringToHash(name), AnimatorControllerParameterType::Float, name);
    if (i >= 0) params_[i].f = value;
}
void Animator::SetFloat(int nameHash, float value) {
    const int i = ParamIndex(nameHash, AnimatorControllerParameterType::Float, {});
    if (i >= 0) params_[i].f = value;
}
float Animator::GetFloat(std::string_view name) const {
    const int i = ParamIndex(StringToHash(name), AnimatorControllerParameterType::Float, name);
    return i >= 0 ? params_[i].f : 0.0f;
}
float Animator::GetFloat(int nameHash) const {
    const int i = ParamIndex(nameHash, AnimatorControllerParameterType::Float, {});
    return i >= 0 ? params_[i].f : 0.0f;
}
void Animator::SetBool(std::string_view name, bool value) {
    const int i = ParamIndex(StringToHash(name), AnimatorControllerParameterType::Bool, name);
    if (i >= 0) params_[i].b = value;
}
void Animator::SetBool(int nameHash, bool value) {
    const int i = ParamIndex(nameHash, AnimatorControllerParameterType::Bool, {});
    if (i >= 0) params_[i].b = value;
}
bool Animator::GetBool(std::string_view name) const {
    const int i = ParamIndex(StringToHash(name), AnimatorControllerParameterType::Bool, name);
    return i >= 0 && params_[i].b;
}
bool Animator::GetBool(int nameHash) const {
    const int i = ParamIndex(nameHash, AnimatorControllerParameterType::Bool, {});
    return i >= 0 && params_[i].b;
}
void Animator::SetTrigger(std::string_view name) {
    const int i = ParamIndex(StringToHash(name), AnimatorControllerParameterType::Trigger, name);
    // A trigger lives in the bool field and stays set across steps until TryTransitions takes a
    // transition that names it, or ResetTrigger clears it.
    if (i >= 0) params_[i].b = true;
}
void Animator::SetTrigger(int nameHash) {
    const int i = ParamIndex(nameHash, AnimatorControllerParameterType::Trigger, {});
    if (i >= 0) params_[i].b = true;
}
void Animator::ResetTrigger(std::string_view name) {
    const int i = ParamIndex(StringToHash(name), AnimatorControllerParameterType::Trigger, name);
    if (i >= 0) params_[i].b = false;
}
void Animator::ResetTrigger(int nameHash) {
    const int i = ParamIndex(nameHash, AnimatorControllerParameterType::Trigger, {});
    if (i >= 0) params_[i].b = false;
}

// --- state info ----------------------------------------------------------------------------

double Animator::Length(int state) const {
    return controller_->States()[state].Length();
}

float Animator::StateSpeed(int state) const {
    const AnimatorState& s = controller_->States()[state];
    const float multiplier = s.speedParameter >= 0 ? params_[s.speedParameter].f : 1.0f;
    // The product is clamped, not its factors: 1.5 times a parameter of 0.5 plays at 0.75, while 1
    // times -2 gives 0 and holds the state still.
    return std::max(s.speed * multiplier, 0.0f);
}

AnimatorStateInfo Animator::Info(const Slot& slot) const {
    AnimatorStateInfo info;
    // An empty slot reports a default-built info.
    if (!controller_ || slot.state < 0) return info;
    const AnimatorState& s = controller_->States()[slot.state];
    const double length = s.Length();
    info.shortNameHash = s.shortNameHash;
    info.fullPathHash = s.fullPathHash;
    // Not wrapped to one loop: 5 s in a 2 s state reports 2.5, that is, the middle of the third
    // round.
    info.normalizedTime = static_cast<float>(slot.time / length);
    info.length = static_cast<float>(length);
    info.loop = s.Loop();
    info.speed = s.speed;
    // Reported as set, so a negative parameter shows here even though StateSpeed clamps the
    // resulting speed to 0.
    info.speedMultiplier = s.speedParameter >= 0 ? params_[s.speedParameter].f : 1.0f;
    return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    return layer == 0 || layer == -1 ? Info(current_) : AnimatorStateInfo{};
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
    return (layer == 0 || layer == -1) && inTransition_ ? Info(next_) : AnimatorStateInfo{};
}

bool Animator::IsInTransition(int layer) const {
    return (layer == 0 || layer == -1) && inTransition_;
}

// --- stepping ------------------------------------------------------------------------------

void Animator::Update(float deltaTime) {
    if (!controller_) return;
    // The controller was altered in place, so indices and instances made from it are stale.
    // Adopting it again rebuilds them and keeps the playing state where possible.
    if (controller_->Version() != controllerVersion_) Adopt(controller_);
    // Retired behaviours are freed only when no step or delivery is under way; in a nested step a
    // callback further up the stack may still be running on one of them.
    if (busy_ == 0 && !delivering_) retired_.clear();
    const auto controller = controller_;  // alive for this step even if a callback swaps it
    const unsigned adoptions = adoptions_;
    BusyScope busy(busy_, AliveToken());
    // The token is tested first because adoptions_ is a member and must not be read once the
    // animator is gone. After a controller swap the rest of this step would work with old
    // assumptions, so it ends.
    auto interrupted = [&] { return !busy.Alive() || adoptions_ != adoptions; };

    if (!bound_) Bind();
    DeliverStateCallbacks();
    if (interrupted()) return;

    // A negative delta or speed counts as 0, so time cannot run backwards. A frame of 0.02 s at
    // speed 1.5 makes a step of 0.03 s.
    const double step = static_cast<double>(std::max(deltaTime, 0.0f)) * std::max(speed_, 0.0f);
    windowCount_ = 0;
    Advance(current_, step);
    if (inTransition_) {
        Advance(next_, step);
        // Fade time follows the animator's speed but not the speeds of the two states. A 0.25 s
        // fade with steps of 0.1 ends in the third step, at 0.3.
        fadeElapsed_ += step;
        if (fadeElapsed_ >= fadeDuration_) {
            // Queued before current_ is replaced, so that the exit reports the source. The target
            // had its enter when the fade began.
            Queue(false, current_);
            current_ = next_;
            next_ = Slot{};
            inTransition_ = sourceFrozen_ = false;
        }
    }
    // Also runs in the step that has just ended a fade, so the new current state may leave at
    // once. A running fade is not interrupted by transitions, though Play and CrossFade calls
    // still can.
    if (!inTransition_) TryTransitions();
    DeliverStateCallbacks();
    if (interrupted()) return;

    // A callback may have asked for a rebind since the first check, and WritePose needs the
    // bindings and buffers to match.
    if (!bound_) Bind();
    // The pose comes before the events, so a receiver finds the bones where this step puts them.
    WritePose();
    FireEvents();
    if (interrupted()) return;
    UpdateBehaviours();
}

void Animator::Advance(Slot& slot, double step) {
    // Set even when the state does not move, so that a paused state shows ExitTimeReached an empty
    // interval and not the last one again.
    slot.prevTime = slot.time;
    if (slot.state < 0) return;
    const double d = step * StateSpeed(slot.state);
    if (d <= 0) return;
    slot.time += d;
    // At most one window for the source and one for the target. Each keeps its own state index, so
    // the source's last events still fire after the fade has replaced current_.
    if (windowCount_ < 2)
        windows_[windowCount_++] = EventWindow{slot.state, slot.prevTime, slot.time};
}

// Tells whether the state's time allows this transition; one without an exit time is always
// allowed.
bool Animator::ExitTimeReached(const AnimatorStateTransition& t) const {
    if (!t.hasExitTime) return true;
    const double length = Length(current_.state);
    const double now = current_.time / length;
    if (controller_->States()[current_.state].Loop() && t.exitTime < 1) {
        const double prev = current_.prevTime / length;
        // A looping state passes the exit time once per round, and this is true just in the step
        // that passes it. With exit time 0.75, going from 1.7 to 1.8 gives floor 1.05 over floor
        // 0.95, so 1 > 0 holds; from 1.8 to 1.9 both are 1. If the conditions fail in that step,
        // the transition waits for the next round.
        return std::floor(now - t.exitTime) > std::floor(prev - t.exitTime);
    }
    // For a state that does not loop, or an exit time of 1 or more, the test stays true once
    // reached, so the conditions may come true later.
    return now >= t.exitTime;
}

// All conditions must hold, and an empty list holds. The comparisons are strict, so a value equal
// to the threshold satisfies neither Greater nor Less.
bool Animator::ConditionsHold(const AnimatorStateTransition& t) const {
    for (const auto& c : t.conditions) {
        const ParamValue& v = params_[c.parameter];
        bool ok = false;
        switch (c.mode) {
            case AnimatorConditionMode::If:
                ok = v.b;
                break;
            case AnimatorConditionMode::IfNot:
                ok = !v.b;
                break;
            case AnimatorConditionMode::Greater:
                ok = v.f > c.threshold;
                break;
            case AnimatorConditionMode::Less:
                ok = v.f < c.threshold;
                break;
        }
        if (!ok) return false;
    }
    return true;
}

// Takes at most one transition per step: the first that qualifies, in the controller's order, with
// those from any state tried before those of the current state.
void Animator::TryTransitions() {
    if (current_.state < 0) return;
    const auto& transitions = controller_->Transitions();
    for (int pass = 0; pass < 2; ++pass) {
        for (const auto& t : transitions) {
            const bool any = t.from == AnimatorStateTransition::kAnyState;
            // The first pass skips transitions tied to a state; the second skips those that do not
            // start at the current one.
            if (pass == 0 ? !any : t.from != current_.state) continue;
            if (any && t.to == current_.state && !t.canTransitionToSelf) continue;
            if (!ExitTimeReached(t) || !ConditionsHold(t)) continue;
            // Triggers are used up once the whole transition has qualified. One that fails on
            // another condition leaves its triggers set for a later step.
            for (const auto& c : t.conditions)
                if (controller_->Parameters()[c.parameter].type ==
                    AnimatorControllerParameterType::Trigger)
                    params_[c.parameter].b = false;
            StartFade(t.to, t.duration, t.offset);
            return;
        }
    }
}

// Records a callback together with the state info as it is now, because the slot may hold another
// state by the time of delivery. States without behaviours queue nothing.
void Animator::Queue(bool enter, const Slot& slot) {
    if (slot.state < 0 || runtime_[slot.state].behaviours.empty()) return;
    pending_.push_back(Pending{enter, slot.state, Info(slot)});
}

void Animator::DeliverStateCallbacks() {
    // A callback may step the animator again. The inner call leaves at once, and the outer loop,
    // which reads the list's size afresh each round, delivers whatever was added.
    if (delivering_ || pending_.empty()) return;
    delivering_ = true;
    const unsigned adoptions = adoptions_;
    const auto alive = AliveToken();
    size_t i = 0;
    for (; i < pending_.size() && i < kMaxCallbacksPerStep; ++i) {
        const Pending p = pending_[i];              // a copy: callbacks may queue more
        auto& list = runtime_[p.state].behaviours;  // stays valid if a callback retires it
        for (size_t k = 0; k < list.size(); ++k) {
            try {
                if (p.enter)
                    list[k]->OnStateEnter(*this, p.info, 0);
                else
                    list[k]->OnStateExit(*this, p.info, 0);
            } catch (const std::exception& e) {
                // One failing behaviour is logged and the others still get their call.
                Log::Error("Exception in a state machine behaviour of " + gameObject()->Name() +
                           ": " + e.what());
            }
            // The animator is gone, so not even delivering_ may be reset.
            if (!*alive) return;
            if (adoptions_ != adoptions) {  // a new controller: its own callbacks are queued
                delivering_ = false;
                return;
            }
        }
    }
    // The cap was reached with entries left: of 300 queued, 256 are delivered and 44 dropped.
    // Exactly 256 pass without an error.
    if (i < pending_.size())
        Log::Error("Animator on " + gameObject()->Name() +
                   ": state machine behaviours keep switching states; callbacks dropped");
    pending_.clear();
    delivering_ = false;
}

void Animator::UpdateBehaviours() {
    // These point at the live slots, not at copies. If a callback for the first slot calls Play,
    // next_ becomes empty and the second round is skipped. A fade begun here gets its first update
    // in a later step.
    const Slot* slots[2] = {&current_, inTransition_ ? &next_ : nullptr};
    const unsigned adoptions = adoptions_;
    const auto alive = AliveToken();
    for (const Slot* slot : slots) {
        if (!slot || slot->state < 0) continue;
        auto& list = runtime_[slot->state].behaviours;
        if (list.empty()) continue;
        const AnimatorStateInfo info = Info(*slot);
        for (size_t k = 0; k < list.size(); ++k) {
            try {
                list[k]->OnStateUpdate(*this, info, 0);
            } catch (const std::exception& e) {
                Log::Error("Exception in a state machine behaviour of " + gameObject()->Name() +
                           ": " + e.what());
            }
            // After a controller swap the list belongs to retired behaviours, which should get no
            // further updates.
            if (!*alive || adoptions_ != adoptions) return;
        }
    }
}

// --- pose ----------------------------------------------------------------------------------

void Animator::Bind() {
    bound_ = true;
    bindings_.clear();
    // Views into the clips' own curve paths, which the controller keeps in place while this runs.
    std::vector<std::string_view> paths;  // parallel to bindings_
    std::vector<std::string_view> missing;
    const auto& states = controller_->States();
    for (size_t s = 0; s < states.size(); ++s) {
        auto& map = runtime_[s].curveBinding;
        map.clear();
        const auto& clip = states[s].clip;
        if (!clip) continue;
        for (const auto& curve : clip->Curves()) {
            // States share one binding per path, so a bone animated by three clips is looked up
            // and written once.
            auto found = std::find(paths.begin(), paths.end(), curve.path);
            int index = -1;
            if (found != paths.end()) {
                index = static_cast<int>(found - paths.begin());
            } else if (std::find(missing.begin(), missing.end(), curve.path) == missing.end()) {
                // An empty path means the animator's own transform.
                engine::Transform* bone =
                    curve.path.empty() ? transform() : transform()->Find(curve.path);
                if (bone) {
                    index = static_cast<int>(bindings_.size());
                    paths.push_back(curve.path);
                    bindings_.push_back(
                        Binding{bone, bone->LocalRotation(), bone->LocalPosition(), false, false});
                } else {
                    // Remembered so that a path used by many clips is searched for and reported
                    // once per bind.
                    missing.push_back(curve.path);
                    Log::Warning("Animator on " + gameObject()->Name() + ": clip " + clip->Name() +
                                 " animates " + curve.path + ", which is not below the animator");
                }
            }
            if (index >= 0) {
                // Gathered over all clips: a bone that has rotation keys but no position keys
                // anywhere keeps whatever position other code gives it.
                bindings_[index].rotation |= !curve.rotation.empty();
                bindings_[index].position |= !curve.position.empty();
            }
            // Unresolved curves are stored as -1 so that the map stays parallel to the clip's
            // curves.
            map.push_back(index);
        }
    }
    const size_t n = bindings_.size();
    outRot_.assign(n, Quaternion::Identity());
    outPos_.assign(n, Vector3::Zero());
    for (size_t i = 0; i < n; ++i) {
        // Starting from the rest pose gives a fade interrupted before the first written pose
        // something valid to freeze.
        outRot_[i] = bindings_[i].restRotation;
        outPos_[i] = bindings_[i].restPosition;
    }
    nextRot_ = outRot_;
    nextPos_ = outPos_;
    // The buffers all get the new size together, which WritePose relies on. A fade that was
    // blending from a snapshot goes on from the rest pose.
    frozenRot_ = outRot_;
    frozenPos_ = outPos_;
}

void Animator::SamplePose(const Slot& slot, std::vector<Quaternion>& rot,
                          std::vector<Vector3>& pos) const {
    // Rest values go in first, so a bone this clip does not animate does not keep values left over
    // from another state.
    for (size_t i = 0; i < bindings_.size(); ++i) {
        rot[i] = bindings_[i].restRotation;
        pos[i] = bindings_[i].restPosition;
    }
    if (slot.state < 0) return;
    const auto& clip = controller_->States()[slot.state].clip;
    if (!clip) return;
    const float t = clip->ClipTime(slot.time);
    const auto& curves = clip->Curves();
    const auto& map = runtime_[slot.state].curveBinding;
    for (size_t c = 0; c < curves.size() && c < map.size(); ++c) {
        const int b = map[c];
        if (b < 0) continue;
        AnimationClip::SampleRotation(curves[c], t, rot[b]);
        AnimationClip::SamplePosition(curves[c], t, pos[b]);
    }
}

void Animator::WritePose() {
    const size_t n = bindings_.size();
    if (n == 0) return;
    // After an interruption the blend starts from the snapshot, and current_ is not sampled until
    // the fade has ended.
    if (sourceFrozen_ && inTransition_) {
        outRot_ = frozenRot_;  // same size: no allocation
        outPos_ = frozenPos_;
    } else {
        SamplePose(current_, outRot_, outPos_);
    }
    if (inTransition_) {
        SamplePose(next_, nextRot_, nextPos_);
        // The elapsed share of the fade, so 0.1 s of 0.4 s gives 0.25. It is capped at 1 so the
        // blend cannot overshoot the target.
        const float w = static_cast<float>(
            fadeDuration_ > 0 ? std::min(fadeElapsed_ / fadeDuration_, 1.0) : 1.0);
        for (size_t i = 0; i < n; ++i) {
            // a normalised blend (the bone write normalises), along the short way round
            const Quaternion a = outRot_[i], b = nextRot_[i];
            // A quaternion and its negative are the same rotation, so a negative dot product flips
            // the target's sign. At w 0.25 the weights are then 0.75 and -0.25.
            const float wb = Quaternion::Dot(a, b) < 0 ? -w : w, wa = 1 - w;
            outRot_[i] = {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb,
                          a.w * wa + b.w * wb};
            outPos_[i] = Vector3::LerpUnclamped(outPos_[i], nextPos_[i], w);
        }
    }
    for (size_t i = 0; i < n; ++i) {
        engine::Transform* bone = bindings_[i].bone.Get();
        // A bone destroyed since binding is skipped; the others are still written.
        if (!bone) continue;
        if (bindings_[i].rotation) bone->SetLocalRotation(outRot_[i]);
        if (bindings_[i].position) bone->SetLocalPosition(outPos_[i]);
    }
}

// --- events --------------------------------------------------------------------------------

void Animator::FireEvents() {
    if (windowCount_ == 0) return;
    const unsigned generation = generation_;
    const auto alive = AliveToken();
    engine::GameObject* go = gameObject();
    // Copied because a receiver may step the animator, which refills windows_ while this loop is
    // still reading.
    const int count = windowCount_;
    const EventWindow windows[2] = {windows_[0], windows_[1]};

    // False when the step has to stop: the animator is gone or a receiver changed the state.
    auto fire = [&](const AnimationClip& clip, const AnimationEvent& e) {
        bool handled = false;
        try {
            handled = go->SendMessage(e.method, e.argument);
        } catch (const std::exception& ex) {
            Log::Error("Exception in animation event " + e.method + " of clip " + clip.Name() +
                       ": " + ex.what());
            // A receiver that throws does exist, so it must not also be reported as missing.
            handled = true;
        }
        // Checked before warnedNames_ or generation_ is touched, since both are members.
        if (!*alive) return false;
        if (!handled) {
            const int h = StringToHash(e.method);
            if (std::find(warnedNames_.begin(), warnedNames_.end(), h) == warnedNames_.end()) {
                warnedNames_.push_back(h);
                Log::Warning("Animation event " + e.method + " of clip " + clip.Name() +
                             " has no receiver on " + go->Name());
            }
        }
        // A play, fade or controller change by the receiver ends the firing, and the remaining
        // events of this step are dropped.
        return generation_ == generation;
    };

    for (int w = 0; w < count; ++w) {
        const EventWindow& win = windows[w];
        const auto clip = controller_->States()[win.state].clip;
        if (!clip || clip->Events().empty()) continue;
        const double length = clip->Length();
        // An event at the very end counts as just before it: it fires in the frame that
        // reaches the end, even when an exit-time transition leaves the state in that frame.
        auto timeOf = [length](const AnimationEvent& e) {
            // With a length of 2, an event at 2 counts as 1.999999, so a step from 1.98 to 2 still
            // includes it.
            return e.time >= length ? length - 1e-6 : static_cast<double>(e.time);
        };
        if (clip->Loop()) {
            const double first = std::floor(win.from / length);
            const double last = std::floor(win.to / length);
            // Goes through the rounds the window touches. With a length of 2 and a window from 3.9
            // to 4.1, k runs from 1 to 2: an event at 1.95 fires as 3.95, then one at 0.05 as
            // 4.05.
            for (double k = first; k <= last; k += 1) {
                for (const auto& e : clip->Events()) {
                    const double at = k * length + timeOf(e);
                    // The window includes its start and excludes its end, so an event exactly on
                    // the border of two steps fires once, in the later one.
                    if (at >= win.from && at < win.to && !fire(*clip, e)) return;
                }
            }
        } else {
            for (const auto& e : clip->Events()) {
                const double at = timeOf(e);
                // State time keeps growing past the end of a clip that does not loop, but event
                // times stay below its length, so nothing fires again.
                if (at >= win.from && at < win.to && !fire(*clip, e)) return;
            }
        }
    }
}

}  // namespace anim
