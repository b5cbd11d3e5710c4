#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "platform/anim/AnimatorController.h"
#include "platform/anim/AnimatorStateInfo.h"
#include "platform/anim/StateMachineBehaviour.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector3.h"

namespace anim {

enum class AnimatorUpdateMode {
    Normal,        // scaled game time: slows with the time scale, stops at 0
    UnscaledTime,  // real time
};

// Plays an AnimatorController on the bones below its object. The AnimationSystem steps every
// enabled animator once per frame, after the updates and routines and before LateUpdate:
//
//   1. behaviour enter/exit callbacks still owed by Play / CrossFade calls since the last step
//   2. time advances by delta × speed × the state's speed (× its speed parameter)
//   3. a finished cross-fade ends; otherwise the controller's transitions are tried
//   4. enter/exit callbacks of what step 3 changed
//   5. the pose is written: local rotations and positions of every bone that some clip of the
//      controller animates (a bone the playing clip leaves alone gets its rest pose, the one
//      it had when the animator first bound its bones); during a cross-fade the source and
//      target poses are blended by the elapsed fraction of the fade
//   6. clip events whose time was crossed in step 2 go to the object's components
//      (GameObject::SendMessage), each once, loop wraps included; none at speed 0
//   7. OnStateUpdate of the playing states' behaviours
//
// Play / CrossFade switch the reported state at once (state info reflects them immediately);
// bones follow at the next step. Only layer 0 exists; layer -1 means layer 0 as well.
//
// A disabled animator (or one on an inactive object) is not stepped: its bones are left to
// whoever moves them (the ragdoll) and it resumes where it stopped when enabled again.
//
// Swapping the controller keeps the values of parameters whose name and type exist in both,
// and keeps the playing state (by full path, at the same normalised time) when the new
// controller has it, else starts the new default state; a running cross-fade lands on its
// target at once. Behaviour instances belong to one controller and are made anew.
class Animator : public engine::Component {
public:
    Animator();
    ~Animator() override;
    using engine::Component::Update;

    // --- controller ---------------------------------------------------------------------
    const std::shared_ptr<const AnimatorController>& Controller() const { return controller_; }
    void SetController(std::shared_ptr<const AnimatorController> controller);

    // --- playback -----------------------------------------------------------------------
    // `hash` is a full-path or a short-name hash; names may be dotted full paths.
    void Play(int stateHash, int layer = 0, float normalizedTime = 0);
    void Play(std::string_view stateName, int layer = 0, float normalizedTime = 0);
    // Cross-fade over `seconds` of animation time (scaled by the animator's speed).
    void CrossFadeInFixedTime(int stateHash, float seconds, int layer = 0);
    void CrossFadeInFixedTime(std::string_view stateName, float seconds, int layer = 0);
    // Cross-fade over a fraction of the playing state's length.
    void CrossFade(int stateHash, float normalizedDuration, int layer = 0);
    void CrossFade(std::string_view stateName, float normalizedDuration, int layer = 0);
    bool HasState(int layer, int stateHash) const;

    float Speed() const { return speed_; }
    void SetSpeed(float speed) { speed_ = speed; }  // below 0 counts as 0
    AnimatorUpdateMode UpdateMode() const { return updateMode_; }
    void SetUpdateMode(AnimatorUpdateMode mode) { updateMode_ = mode; }

    // --- parameters (an unknown name warns once per animator and name) ------------------
    void SetFloat(std::string_view name, float value);
    void SetFloat(int nameHash, float value);
    float GetFloat(std::string_view name) const;
    float GetFloat(int nameHash) const;
    void SetBool(std::string_view name, bool value);
    void SetBool(int nameHash, bool value);
    bool GetBool(std::string_view name) const;
    bool GetBool(int nameHash) const;
    void SetTrigger(std::string_view name);
    void SetTrigger(int nameHash);
    void ResetTrigger(std::string_view name);
    void ResetTrigger(int nameHash);

    // --- state ---------------------------------------------------------------------------
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    // The target of the running cross-fade; zeroed when there is none.
    AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;
    bool IsInTransition(int layer) const;

    // This animator's instances of behaviours of type T, over all states.
    template <class T>
    std::vector<T*> GetBehaviours() const {
        std::vector<T*> out;
        for (const auto& s : runtime_)
            for (const auto& b : s.behaviours)
                if (auto* t = dynamic_cast<T*>(b.get())) out.push_back(t);
        return out;
    }

    // --- stepping -----------------------------------------------------------------------
    // One step of `deltaTime` seconds now, whether or not the animator is enabled (the system
    // does this every frame for enabled animators).
    void Update(float deltaTime);
    // Looks the bones up again (after the hierarchy below the animator changed).
    void Rebind() { bound_ = false; }

    void OnEnable() override;
    void OnDisable() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    struct Slot {
        int state = -1;
        double time = 0;  // seconds of state time; unbounded
        double prevTime = 0;
    };
    struct Binding {
        engine::Ref<engine::Transform> bone;
        engine::Quaternion restRotation;
        engine::Vector3 restPosition;
        bool rotation = false;
        bool position = false;
    };
    struct StateRuntime {
        std::vector<int> curveBinding;  // per curve of the clip: binding index or -1
        std::vector<std::unique_ptr<StateMachineBehaviour>> behaviours;
    };
    struct Pending {
        bool enter;
        int state;
        AnimatorStateInfo info;
    };
    struct EventWindow {
        int state;
        double from, to;
    };
    struct ParamValue {
        float f = 0;
        bool b = false;
    };

    bool CheckLayer(int layer, const char* what) const;
    int Resolve(int hash, std::string_view name, const char* what) const;
    int ParamIndex(int nameHash, AnimatorControllerParameterType type, std::string_view name) const;
    void Adopt(std::shared_ptr<const AnimatorController> controller);
    void Bind();
    AnimatorStateInfo Info(const Slot& slot) const;
    double Length(int state) const;
    float StateSpeed(int state) const;
    void Queue(bool enter, const Slot& slot);
    void StartState(int state, double normalizedTime);
    void StartFade(int state, float seconds, float normalizedOffset);
    void Advance(Slot& slot, double step);
    void TryTransitions();
    bool ExitTimeReached(const AnimatorStateTransition& t) const;
    bool ConditionsHold(const AnimatorStateTransition& t) const;
    void DeliverStateCallbacks();
    void SamplePose(const Slot& slot, std::vector<engine::Quaternion>& rot,
                    std::vector<engine::Vector3>& pos) const;
    void WritePose();
    void FireEvents();
    void UpdateBehaviours();

    std::shared_ptr<const AnimatorController> controller_;
    unsigned controllerVersion_ = 0;
    unsigned generation_ = 0;  // rises on every play, fade and controller change
    unsigned adoptions_ = 0;   // rises on every controller change
    std::vector<StateRuntime> runtime_;
    std::vector<std::vector<StateRuntime>> retired_;  // kept alive until no callback runs
    std::vector<ParamValue> params_;
    mutable std::vector<int> warnedNames_;

    Slot current_;
    Slot next_;
    bool inTransition_ = false;
    bool sourceFrozen_ = false;  // an interrupted fade blends from a snapshot of the pose
    double fadeElapsed_ = 0;
    double fadeDuration_ = 0;

    bool bound_ = false;
    std::vector<Binding> bindings_;
    std::vector<engine::Quaternion> outRot_, nextRot_, frozenRot_;
    std::vector<engine::Vector3> outPos_, nextPos_, frozenPos_;

    std::vector<Pending> pending_;
    EventWindow windows_[2] = {};
    int windowCount_ = 0;
    int busy_ = 0;  // depth of steps in progress (a callback may step the animator again)
    bool delivering_ = false;

    float speed_ = 1;
    AnimatorUpdateMode updateMode_ = AnimatorUpdateMode::Normal;
};

}  // namespace anim
