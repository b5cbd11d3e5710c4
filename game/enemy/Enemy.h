#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/BaseGameObject.h"
#include "platform/engine/Vector3.h"
#include "platform/rx/Subject.h"

namespace anim {
class Animator;
struct AnimatorStateInfo;
}  // namespace anim
namespace engine {
class Transform;
}

namespace TavrikBattle {

class CharacterAtkHit;
class EnemyAction;
class EnemyDebugText;
class Player;

// The enemy's controller, on the root of the enemy fighter. It never steers the body
// continuously: it runs one action pattern (EnemyAction) at a time for that pattern's time and,
// when the time is up, draws the next one from the level's behaviour table — a short-range or
// a long-range pair of candidates, by the distance to the player's fighter. Patterns push the
// body and ask for attacks; an attack plays one of the body's "AttackNN" states, whose clip
// events arm the attack volume of that state (EnableAtkHit and friends, below).
//
// The per-frame step holds still while the body is a ragdoll or its character controller is on
// (getting up, or waiting for the fight): the running pattern then neither acts nor counts time.
//
// Time and chance come through DeltaTime() and RandomValue(), the engine's by default; tests
// replace them with SetClock and SetRandom.
class Enemy : public GameLib::BaseGameObject {
public:
    enum class State { Wait = 0, Idle = 1, Attack = 2, Approach = 3, Dead = 4, Dive = 5 };

    // Below this height the enemy stands on the ground.
    static constexpr float GROUND_HEIGHT = 0.05f;
    // The knock-back of every enemy blow, along x towards the player's fighter.
    static constexpr float ATTACK_FORCE = 20.0f;
    // Weapon n swings in "Attack{n + WEAPON_ATTACK_OFFSET}".
    static constexpr int WEAPON_ATTACK_OFFSET = 4;
    static constexpr int ATTACK_STATE_COUNT = 11;
    // What the draw falls back to when the two candidates' rates leave room.
    static constexpr const char* FALLBACK_ACTION = "A";
    static constexpr float FALLBACK_ACTION_TIME = 10.0f;
    // The direct movement commands.
    static constexpr float JUMP_FORCE = 30.0f;
    static constexpr float MOVE_FORCE_PER_UNIT = 5.0f;
    static constexpr float MOVE_JUMP_HEIGHT = 30.0f;
    static constexpr float MOVE_HOP_HEIGHT = 10.0f;
    static constexpr float BACKWARD_LIMIT_X = 8.0f;  // no backing off from further out

    // --- scene references (set by the fighter template) ---------------------------------
    TavrikBattle::Player* Player = nullptr;  // the enemy's own body
    // The opposing fighter's body; the player's fighter of the registry when left unset.
    engine::Transform* Target = nullptr;
    // The body's unarmed attack volumes: entry i belongs to the state "Attack{i:00}".
    std::vector<CharacterAtkHit*> AtkHitList;
    EnemyDebugText* DebugText = nullptr;  // the label over the enemy; may be absent

    // --- run-time -----------------------------------------------------------------------
    // The attack volume of the weapon the enemy holds, or none; found before the first frame.
    CharacterAtkHit* AtkHit = nullptr;

    Enemy();
    ~Enemy() override;

    // The state name of attack number `index`: "Attack00" ... "Attack10".
    static std::string AttackStateName(int index);

    // Draws the next pattern from the level's behaviour table and starts it.
    void ChangeAction();
    // Every pattern a draw starts: the letter of the pattern that runs, whether the player's
    // fighter stood within the change range, and the seconds it runs. For traces and tools;
    // nothing in the game listens.
    struct ActionChange {
        std::string letter;
        bool shortRange = false;
        float time = 0;
    };
    static rx::Subject<ActionChange>& ActionChanged();
    // Starts the pattern of letter `patname` ("A" ... "O"; any other letter, or none, makes
    // pattern A) for `time` seconds with its two parameters (0 keeps a pattern default).
    void SetAction(const std::string& patname, float time, float param1, float param2);

    // An attack chosen by the level's attack weights.
    void Attack();
    // Unarmed attack `index`; index 0 is the weapon attack when the enemy is armed.
    void Attack(int index);
    void AttackWeapon();

    bool IsGround() const;
    bool IsAttackState(const anim::AnimatorStateInfo& stateInfo) const;
    // The body has left an attack state.
    void OnStateExit_Attack();

    // Hooks of the attack clips, at the frames where a blow is live.
    void EnableAtkHit(int index);
    void EnableWeaponAtkHit();
    void InvalidWeaponAtkHit();
    // Every attack volume of the enemy off.
    void DisableAtkHit();

    // Direct movement commands: one push each.
    void Jump();
    void Approach(bool jump);
    void Backward(bool jump);
    // Pushes the body once (rotation kept frozen); what the patterns move it with.
    void Push(engine::Vector3 force);

    void ShowDebugText();
    void HideDebugText();
    void UpdateDebugText(const std::string& text);

    State GetState() const { return m_State; }
    EnemyAction* CurrentAction() const { return m_CurrentAction.get(); }
    const std::string& CurrentActionName() const { return m_CurrentActionName; }
    // Where the target stands; the enemy's own position when there is none.
    engine::Vector3 TargetPosition() const;

    // --- time and chance ----------------------------------------------------------------
    // Seconds of the current frame (the engine's scaled frame time unless a clock is set).
    float DeltaTime() const;
    // Uniform in [0, 1] (the shared random generator unless a source is set).
    float RandomValue() const;
    void SetClock(std::function<float()> clock) { m_Clock = std::move(clock); }
    void SetRandom(std::function<float()> random) { m_Random = std::move(random); }

    bool OnMessage(std::string_view method, const std::any& arg) override;
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void HandOutToBehaviours();
    void FindTarget();
    void WriteDebugText();
    // The sign of the player's fighter's x relative to the enemy: the way blows knock.
    float SideSign() const;
    int WeaponId() const;

    void OnNotificationInitLevel(GameLib::GameEvent& e);
    void OnNotificationStartLevel(GameLib::GameEvent& e);
    void OnNotificationDamageEnemy(GameLib::GameEvent& e);
    void OnNotificationBreakShield(GameLib::GameEvent& e);

    State m_State = State::Wait;
    std::unique_ptr<EnemyAction> m_CurrentAction;
    std::string m_CurrentActionName;
    std::vector<int> m_AttackStateHaskList;
    anim::Animator* m_Animator = nullptr;
    std::function<float()> m_Clock;
    std::function<float()> m_Random;
};

}  // namespace TavrikBattle
