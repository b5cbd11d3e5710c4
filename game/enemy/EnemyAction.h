#pragma once

#include <string>

#include "platform/engine/Vector3.h"

namespace TavrikBattle {

class Enemy;

// One action pattern of the enemy: a small state machine that moves the enemy fighter for a
// fixed time. The controller (Enemy) makes one from a letter, steps it once a frame and drops
// it when its time is over. Patterns move the body only by single pushes and attack only by
// asking the controller; every pattern of the family shares the frame step and the helpers
// below and adds its own states and moves (UpdateState).
//
// Between moves a pattern waits: most waits end when the state has lasted longer than the
// pattern's wait and the enemy stands on the ground (IsReady). A state that moves or attacks
// acts in the first frame step after it was entered and changes state in that same step.
class EnemyAction {
public:
    // Within this distance of its target the enemy counts as close enough to strike.
    static constexpr float ATTACK_RANGE = 1.5f;
    // The wait before each move when the controller gives none.
    static constexpr float DEFAULT_STATE_WAIT_TIME = 3.0f;
    // The upward part of a push towards the player that is not a jump, and of every push away.
    static constexpr float HOP_HEIGHT = 10.0f;
    // The upward part of a jumping push towards the player.
    static constexpr float JUMP_HOP_HEIGHT = 30.0f;

    EnemyAction(TavrikBattle::Enemy& enemy, float actionTime);
    virtual ~EnemyAction() = default;
    EnemyAction(const EnemyAction&) = delete;
    EnemyAction& operator=(const EnemyAction&) = delete;

    TavrikBattle::Enemy& Enemy;  // the controller that runs the pattern
    float ActionTime = 0;        // seconds the pattern runs

    // One frame: true while the pattern runs, false once its time is over (nothing else
    // happens in that frame).
    virtual bool Update();
    // The one-line description on the enemy's debug label.
    virtual std::string Desc() const { return {}; }

    float ActionTimeCount() const { return m_ActionTimeCount; }
    float StateTime() const { return m_StateTime; }
    // The pattern's own state as its number (0 is every pattern's Wait).
    virtual int StateIndex() const { return 0; }

protected:
    // What the current state does this frame; the timers have already advanced.
    virtual void UpdateState() {}

    // A parameter of the controller replaces a pattern default unless it is 0.
    static float ParamOr(float param, float fallback) { return param != 0 ? param : fallback; }

    // The state has lasted longer than `waitTime` and the enemy stands on the ground.
    bool IsReady(float waitTime) const;
    // The target is nearer than ATTACK_RANGE.
    bool IsClose() const;
    // Pushes towards the target with `speed`, plus `up` upwards.
    void PushToward(float speed, float up);
    // Pushes away from the target with `speed`, plus HOP_HEIGHT upwards.
    void PushAway(float speed);
    // Pushes straight up with `speed`.
    void Jump(float speed);
    // Has the controller pick and start an attack.
    void Attack();

    float m_ActionTimeCount = 0;
    float m_StateTime = 0;

private:
    engine::Vector3 TargetDirection() const;
};

// A pattern with states of its own. `StateT` is the pattern's enum class; its first value is
// Wait (0), the state every pattern starts in. Changing state starts the state's clock over.
template <class StateT>
class EnemyActionStateMachine : public EnemyAction {
public:
    using State = StateT;
    using EnemyAction::EnemyAction;

    State GetState() const { return m_State; }
    int StateIndex() const override { return static_cast<int>(m_State); }

protected:
    void ChangeState(State state) {
        m_State = state;
        m_StateTime = 0;
    }

    // Waits `waitTime` until ready, then strikes when the target is close and otherwise hops
    // towards it with `speed` and `up` upwards; back to Wait after each move. For patterns
    // with the states Wait, Approach and Attack.
    void ApproachOrAttack(float waitTime, float speed, float up) {
        switch (m_State) {
            case State::Wait:
                if (IsReady(waitTime)) ChangeState(IsClose() ? State::Attack : State::Approach);
                break;
            case State::Approach:
                PushToward(speed, up);
                ChangeState(State::Wait);
                break;
            case State::Attack:
                Attack();
                ChangeState(State::Wait);
                break;
        }
    }

    // Waits `waitTime` until ready, then hops towards the target with `speed` and `up`
    // upwards, and waits again. For patterns with the states Wait and Approach.
    void ApproachWhenReady(float waitTime, float speed, float up) {
        switch (m_State) {
            case State::Wait:
                if (IsReady(waitTime)) ChangeState(State::Approach);
                break;
            case State::Approach:
                PushToward(speed, up);
                ChangeState(State::Wait);
                break;
        }
    }

    State m_State = State::Wait;
};

}  // namespace TavrikBattle
