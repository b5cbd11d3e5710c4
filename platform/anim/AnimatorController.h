#pragma once

// The state machine asset shared by every animator that plays it: states with their clips,
// transitions, parameters and state behaviours. One layer (layer 0).
//
// Controller files (content/.../<name>.json, loaded by resource name with
// AnimatorController::Load):
//
//   {
//     "name": "FighterDefault",          optional; defaults to the resource name
//     "defaultState": "idle",            optional; defaults to the first state
//     "parameters": [
//       { "name": "Speed", "type": "float", "default": 1.0 },
//       { "name": "Grounded", "type": "bool", "default": true },
//       { "name": "Open", "type": "trigger" }
//     ],
//     "states": [
//       { "name": "idle", "clip": "Fighter_idle" },
//       { "name": "punch_high_L", "clip": "Fighter_punch_high_L", "speed": 1.2 },
//       { "name": "GetUp.GetUpFromBelly", "clip": "Fighter_GetUpFromBelly",
//         "speedParameter": "Speed" },
//       { "name": "Attack00", "clip": { ...an inline clip, same format as a clip file... },
//         "behaviours": ["AttackStateBehaviour"] },
//       { "name": "Grounded" }
//     ],
//     "transitions": [
//       { "from": "punch_high_L", "to": "idle", "exitTime": 1.0, "duration": 0.2 },
//       { "from": "GetUp.GetUpFromBelly", "to": "idle", "exitTime": 0.95, "duration": 0.25 },
//       { "from": "*", "to": "Open", "duration": 0,
//         "conditions": [ { "parameter": "Open", "mode": "if" } ] },
//       { "from": "idle", "to": "run", "duration": 0.1,
//         "conditions": [ { "parameter": "Speed", "mode": "greater", "threshold": 0.5 } ] }
//     ]
//   }
//
// States: "clip" names a clip resource (or holds a clip inline); a state without a clip plays
// nothing for 1 s per pass. A dotted name puts the state in a sub-state machine:
// "GetUp.GetUpFromBelly" has the short name "GetUpFromBelly" and the full path
// "GetUp.GetUpFromBelly"; either hash finds it. "speed" scales the state's time (default 1,
// negative counts as 0), "speedParameter" names a float parameter that multiplies it.
// "behaviours" names state machine behaviours registered with StateMachineBehaviour::Register.
//
// Transitions: "from" is a state or "*" for any state (never into the state already playing
// unless "canTransitionToSelf" is true). "exitTime" (normalised time of the source; for a
// looping source below 1 it is met once per loop) and the "conditions" must all hold; a
// transition needs at least one of them. "duration" is the cross-fade in seconds, "offset" the
// normalised time at which the target starts. Condition modes: "if" / "ifNot" (bool, or
// trigger with "if"; a trigger is used up by the transition it fires), "greater" / "less"
// (float, against "threshold"). Any-state transitions are tried first, then the source's in
// file order; none starts while a cross-fade is running.
//
// A missing clip resource leaves its state empty with a warning; anything else malformed
// rejects the file with an exception naming the problem.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimationClip.h"
#include "platform/anim/StateMachineBehaviour.h"
#include "platform/engine/Json.h"

namespace anim {

enum class AnimatorControllerParameterType { Float, Bool, Trigger };

struct AnimatorControllerParameter {
    std::string name;
    int nameHash = 0;
    AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
    float defaultFloat = 0;
    bool defaultBool = false;
};

enum class AnimatorConditionMode { If, IfNot, Greater, Less };

struct AnimatorCondition {
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    int parameter = -1;  // index into the controller's parameters
    float threshold = 0;
};

struct AnimatorStateTransition {
    static constexpr int kAnyState = -1;
    int from = kAnyState;  // state index, or kAnyState
    int to = -1;
    bool hasExitTime = false;
    float exitTime = 1;
    float duration = 0;  // seconds
    float offset = 0;    // normalised start time of the target
    bool canTransitionToSelf = false;
    std::vector<AnimatorCondition> conditions;
};

struct AnimatorState {
    struct Behaviour {
        std::string name;  // registered name, when made from a file
        StateMachineBehaviour::Factory factory;
    };
    std::string name;  // the full dotted name
    int shortNameHash = 0;
    int fullPathHash = 0;
    std::shared_ptr<const AnimationClip> clip;
    float speed = 1;
    int speedParameter = -1;  // index of a float parameter, or -1
    std::vector<Behaviour> behaviours;

    float Length() const { return clip ? clip->Length() : 1.0f; }
    bool Loop() const { return clip && clip->Loop(); }
};

// A transition by names, for building controllers in code:
//   controller.AddTransition(TransitionDesc("punch_high_L", "idle").ExitTime(1).Duration(0.2f));
//   controller.AddTransition(TransitionDesc("*", "Open").When("Open"));
struct TransitionDesc {
    struct Condition {
        std::string parameter;
        AnimatorConditionMode mode;
        float threshold;
    };
    std::string from;  // "*": any state
    std::string to;
    std::optional<float> exitTime;
    float duration = 0;
    float offset = 0;
    bool canTransitionToSelf = false;
    std::vector<Condition> conditions;

    TransitionDesc(std::string from_, std::string to_)
        : from(std::move(from_)), to(std::move(to_)) {}
    TransitionDesc& ExitTime(float normalized) {
        exitTime = normalized;
        return *this;
    }
    TransitionDesc& Duration(float seconds) {
        duration = seconds;
        return *this;
    }
    TransitionDesc& Offset(float normalized) {
        offset = normalized;
        return *this;
    }
    TransitionDesc& CanTransitionToSelf(bool can = true) {
        canTransitionToSelf = can;
        return *this;
    }
    TransitionDesc& When(std::string parameter,
                         AnimatorConditionMode mode = AnimatorConditionMode::If,
                         float threshold = 0) {
        conditions.push_back({std::move(parameter), mode, threshold});
        return *this;
    }
};

class AnimatorController {
public:
    explicit AnimatorController(std::string name = "");

    // Loaded by resource name and cached for the life of the process; null (with a warning)
    // when the file is missing or malformed.
    static std::shared_ptr<const AnimatorController> Load(std::string_view resourceName);
    static void ClearCache();
    // Throws std::runtime_error on malformed input.
    static std::shared_ptr<AnimatorController> FromJson(const engine::Json& json,
                                                        std::string_view fallbackName = "");

    // --- building (names that do not resolve throw std::invalid_argument) ----------------
    int AddFloat(std::string name, float defaultValue = 0);
    int AddBool(std::string name, bool defaultValue = false);
    int AddTrigger(std::string name);
    int AddState(std::string fullName, std::shared_ptr<const AnimationClip> clip = nullptr,
                 float speed = 1);
    void SetSpeedParameter(std::string_view state, std::string_view floatParameter);
    void SetDefaultState(std::string_view state);
    void AddBehaviour(std::string_view state, StateMachineBehaviour::Factory factory);
    void AddBehaviour(std::string_view state, std::string registeredName);
    template <class T>
    void AddBehaviour(std::string_view state) {
        AddBehaviour(state, [] { return std::make_unique<T>(); });
    }
    int AddTransition(const TransitionDesc& desc);

    // --- reading ------------------------------------------------------------------------
    const std::string& Name() const { return name_; }
    const std::vector<AnimatorState>& States() const { return states_; }
    const std::vector<AnimatorStateTransition>& Transitions() const { return transitions_; }
    const std::vector<AnimatorControllerParameter>& Parameters() const { return parameters_; }
    int DefaultState() const { return states_.empty() ? -1 : defaultState_; }
    // By full-path hash first, then by short-name hash; -1 when there is none.
    int FindState(int hash) const;
    int FindState(std::string_view name) const { return FindState(StringToHash(name)); }
    int FindParameter(int nameHash) const;
    int FindParameter(std::string_view name) const { return FindParameter(StringToHash(name)); }
    // Rises with every change; animators that use the controller re-read it when it moves.
    unsigned Version() const { return version_; }

private:
    int AddParameter(AnimatorControllerParameter p);
    int RequireState(std::string_view name) const;

    std::string name_;
    std::vector<AnimatorState> states_;
    std::vector<AnimatorStateTransition> transitions_;
    std::vector<AnimatorControllerParameter> parameters_;
    int defaultState_ = 0;
    unsigned version_ = 1;
};

}  // namespace anim
