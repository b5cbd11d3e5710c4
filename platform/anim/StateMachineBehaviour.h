#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/anim/AnimatorStateInfo.h"

namespace anim {

class Animator;

// Game code attached to a state of an animator controller. Every animator that uses the
// controller makes its own instances (see Animator::GetBehaviours). The callbacks run during
// the animator's update: enter and exit when the state starts or stops playing (a cross-fade
// enters its target when it begins and exits its source when it ends), update once per frame
// while the state plays.
class StateMachineBehaviour {
public:
    using Factory = std::function<std::unique_ptr<StateMachineBehaviour>()>;

    virtual ~StateMachineBehaviour() = default;

    virtual void OnStateEnter(Animator& animator, const AnimatorStateInfo& stateInfo,
                              int layerIndex) {
        (void)animator, (void)stateInfo, (void)layerIndex;
    }
    virtual void OnStateUpdate(Animator& animator, const AnimatorStateInfo& stateInfo,
                               int layerIndex) {
        (void)animator, (void)stateInfo, (void)layerIndex;
    }
    virtual void OnStateExit(Animator& animator, const AnimatorStateInfo& stateInfo,
                             int layerIndex) {
        (void)animator, (void)stateInfo, (void)layerIndex;
    }

    // Behaviours named in controller files are made by the factory registered under that name.
    static void Register(std::string name, Factory factory);
    template <class T>
    static void Register(std::string name) {
        Register(std::move(name), [] { return std::make_unique<T>(); });
    }
    static Factory Find(std::string_view name);  // empty when none is registered
};

}  // namespace anim
