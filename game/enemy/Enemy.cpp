/*
 * Runs an enemy fighter as a chain of timed patterns. Update steps the current pattern until it
 * returns false, then ChangeAction draws the next from the level's settings, by the distance to
 * the target and a random roll. Attacks set the knock-back force and start an animator state,
 * while the colliders that deal the blow are switched separately, by messages that arrive in
 * OnMessage. Leaving an attack state or taking damage switches them all off. Movement is done by
 * forces handed to Player, so without a Player the enemy stays where it is.
 */
#include "game/enemy/Enemy.h"

#include <cmath>
#include <cstdio>
#include <limits>

#include "game/core/PlayerManager.h"
#include "game/data/Data.h"
#include "game/data/OptionSetting.h"
#include "game/enemy/EnemyActionSetting.h"
#include "game/enemy/EnemyAction_A_ApproachAttack.h"
#include "game/enemy/EnemyAction_B_JumpApproachAttack.h"
#include "game/enemy/EnemyAction_C_Approach.h"
#include "game/enemy/EnemyAction_D_ChohatuFeint.h"
#include "game/enemy/EnemyAction_E_ShortApproachAttack.h"
#include "game/enemy/EnemyAction_F_Attack.h"
#include "game/enemy/EnemyAction_G_Back.h"
#include "game/enemy/EnemyAction_H_BackFeint.h"
#include "game/enemy/EnemyAction_I_JumpAvoid.h"
#include "game/enemy/EnemyAction_J_ShortBackAttack.h"
#include "game/enemy/EnemyAction_K_Jump.h"
#include "game/enemy/EnemyAction_L_Stop.h"
#include "game/enemy/EnemyAction_M_RoundTrip.h"
#include "game/enemy/EnemyAction_N_Approach.h"
#include "game/enemy/EnemyAction_O_JumpApproach.h"
#include "game/enemy/EnemyAttackSetting.h"
#include "game/enemy/EnemyDebugText.h"
#include "game/fighters/AttackStateBehaviour.h"
#include "game/fighters/CharacterAtkHit.h"
#include "game/fighters/Player.h"
#include "game/tables/StageSetting.h"
#include "game/tables/UpgradeSetting.h"
#include "platform/anim/Animator.h"
#include "platform/anim/StringToHash.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Collider.h"

namespace TavrikBattle {

using engine::Vector3;
using GameLib::GameEvent;
using GameLib::GameEventType;
using HyperCasualTemplate::Data;
using ThirdParty::OptionSetting;

namespace {

using ActionFactory = std::unique_ptr<EnemyAction> (*)(Enemy&, float, float, float);

// A constructor has no address to put in a table, so each pattern class gets a plain function with
// one shared signature.
template <class T>
std::unique_ptr<EnemyAction> Make(Enemy& enemy, float time, float param1, float param2) {
    return std::make_unique<T>(enemy, time, param1, param2);
}

// The family of patterns by letter.
constexpr ActionFactory kActions[] = {
    Make<EnemyAction_A_ApproachAttack>,
    Make<EnemyAction_B_JumpApproachAttack>,
    Make<EnemyAction_C_Approach>,
    Make<EnemyAction_D_ChohatuFeint>,
    Make<EnemyAction_E_ShortApproachAttack>,
    Make<EnemyAction_F_Attack>,
    Make<EnemyAction_G_Back>,
    Make<EnemyAction_H_BackFeint>,
    Make<EnemyAction_I_JumpAvoid>,
    Make<EnemyAction_J_ShortBackAttack>,
    Make<EnemyAction_K_Jump>,
    Make<EnemyAction_L_Stop>,
    Make<EnemyAction_M_RoundTrip>,
    Make<EnemyAction_N_Approach>,
    Make<EnemyAction_O_JumpApproach>,
};
// Counted from the table, so a pattern added at the end takes the next letter by itself. The order
// of the entries matters: IndexOf turns a letter straight into a position.
constexpr int kActionCount = static_cast<int>(sizeof(kActions) / sizeof(kActions[0]));

// The pattern a letter makes: A to O; any other letter, or none, makes A.
int IndexOf(std::string_view letter) {
    // "C" gives 2. "P" gives 15, one past the last entry, and so falls back to 0, as do lower-case
    // letters and longer names.
    if (letter.size() == 1) {
        const int i = letter[0] - 'A';
        if (i >= 0 && i < kActionCount) return i;
    }
    return 0;
}

ActionFactory FactoryOf(std::string_view letter) {
    return kActions[IndexOf(letter)];
}

// The collider named on the hit is preferred to one found on its object; a hit with neither is
// left alone.
void SetColliderEnabled(CharacterAtkHit* hit, bool on) {
    if (!hit) return;
    if (physics::Collider* c =
            hit->Collider ? hit->Collider : hit->GetComponent<physics::Collider>())
        c->SetEnabled(on);
}

}  // namespace

Enemy::Enemy() = default;
Enemy::~Enemy() = default;

// Pads to two digits: 3 gives "Attack03" and 12 gives "Attack12". The animator's states must carry
// these names, since both Play and the hashes built in Awake depend on them.
std::string Enemy::AttackStateName(int index) {
    char name[16];
    std::snprintf(name, sizeof(name), "Attack%02d", index);
    return name;
}

// --- lifecycle -------------------------------------------------------------------------------

void Enemy::Awake() {
    BaseGameObject::Awake();
    m_AttackStateHaskList.clear();
    for (int i = 0; i < ATTACK_STATE_COUNT; ++i)
        m_AttackStateHaskList.push_back(anim::StringToHash(AttackStateName(i)));
    AppendEventHandle(GameEventType::NotificationInitLevel, &Enemy::OnNotificationInitLevel);
    AppendEventHandle(GameEventType::NotificationStartLevel, &Enemy::OnNotificationStartLevel);
    AppendEventHandle(GameEventType::NotificationDamageEnemy, &Enemy::OnNotificationDamageEnemy);
    AppendEventHandle(GameEventType::NotificationBreakShield, &Enemy::OnNotificationBreakShield);
    m_Animator = GetComponentInChildren<anim::Animator>(true);
    HandOutToBehaviours();
}

void Enemy::Start() {
    // The body may have swapped its controller (the shield) since this woke, which makes the
    // state behaviours anew.
    HandOutToBehaviours();
    DisableAtkHit();
    if (OptionSetting::ShowEnemyActionInfo)
        ShowDebugText();
    else
        HideDebugText();
    FindTarget();
    AtkHit = nullptr;
    if (Player && Player->WeaponRoot)
        AtkHit = Player->WeaponRoot->gameObject()->GetComponentInChildren<CharacterAtkHit>(true);
    // The first pattern is drawn at the level set-up, once both fighters stand where the
    // level puts them: here they may still be where the scene built them.
}

// A Target that is already set is kept, so this can be called again at each level set-up.
void Enemy::FindTarget() {
    if (!Target)
        if (TavrikBattle::Player* player = PlayerManager::GetPlayer()) Target = player->transform();
}

void Enemy::HandOutToBehaviours() {
    if (!m_Animator) return;
    for (AttackStateBehaviour* b : m_Animator->GetBehaviours<AttackStateBehaviour>())
        b->Enemy = this;
}

void Enemy::Update() {
    // While the body is down or getting up the pattern is held: it gets no Update and no new one
    // is drawn.
    if (Player && (Player->IsRagdoll() || Player->IsGetup())) return;
    // Without a level set-up (a bare scene) the first pattern is drawn on the first free
    // frame, and runs from the next, as every new pattern does.
    if (!m_CurrentAction) {
        ChangeAction();
        return;
    }
    if (!m_CurrentAction->Update()) ChangeAction();
    WriteDebugText();
}

// --- patterns --------------------------------------------------------------------------------

void Enemy::ChangeAction() {
    const EnemyActionSettingItem entry =
        EnemyActionSetting::Instance()->GetEnemyActionSetting(Data::CurrentLevel());
    // With no target the distance is infinite, which is below no range, so the long-range slots
    // are used.
    const float distance = Target ? Vector3::Distance(transform()->Position(), Target->Position())
                                  : std::numeric_limits<float>::infinity();
    const float range = OptionSetting::EnemyActionChangeRange();
    const float roll = RandomValue() * 100.0f;

    struct Slot {
        const std::string& pat;
        int rate;
        float time, param1, param2;
    };
    // A distance exactly equal to the range counts as long.
    const bool shortRange = distance < range;
    const Slot slot1 = shortRange ? Slot{entry.short1_pat, entry.short1_rate, entry.short1_time,
                                         entry.short1_param1, entry.short1_param2}
                                  : Slot{entry.long1_pat, entry.long1_rate, entry.long1_time,
                                         entry.long1_param1, entry.long1_param2};
    const Slot slot2 = shortRange ? Slot{entry.short2_pat, entry.short2_rate, entry.short2_time,
                                         entry.short2_param1, entry.short2_param2}
                                  : Slot{entry.long2_pat, entry.long2_rate, entry.long2_time,
                                         entry.long2_param1, entry.long2_param2};

    std::string pat = FALLBACK_ACTION;
    float time = FALLBACK_ACTION_TIME, param1 = 0, param2 = 0;
    // The rates are percentages taken in turn. With 30 and 50, a roll of 20 takes slot 1; a roll
    // of 60 leaves 30, below 50, and takes slot 2; a roll of 85 leaves 55 and keeps the fallback.
    // A rate of 0 is never drawn, because the comparisons are strict.
    if (roll < static_cast<float>(slot1.rate)) {
        pat = slot1.pat, time = slot1.time, param1 = slot1.param1, param2 = slot1.param2;
    } else if (roll - static_cast<float>(slot1.rate) < static_cast<float>(slot2.rate)) {
        pat = slot2.pat, time = slot2.time, param1 = slot2.param1, param2 = slot2.param2;
    }

    // A forced pattern overrides the draw at any distance. The roll has already been made by then,
    // so forcing does not change how many random values are used here.
    if (!OptionSetting::ForceEnemyAction.empty()) {
        pat = OptionSetting::ForceEnemyAction;
        time = FALLBACK_ACTION_TIME;
        param1 = OptionSetting::ForceEnemyActionParam1;
        param2 = OptionSetting::ForceEnemyActionParam2;
    }
    SetAction(pat, time, param1, param2);
    // The letter goes through IndexOf again, so an unknown name is reported as "A", the pattern
    // that was really made. The message is built only when somebody listens.
    if (ActionChanged().HasObservers())
        ActionChanged().OnNext(
            {std::string(1, static_cast<char>('A' + IndexOf(pat))), shortRange, time});
}

rx::Subject<Enemy::ActionChange>& Enemy::ActionChanged() {
    // One subject shared by all enemies, built on the first call.
    static rx::Subject<ActionChange> subject;
    return subject;
}

void Enemy::SetAction(const std::string& patname, float time, float param1, float param2) {
    // The assignment lets go of the previous pattern, so this must not be reached from inside that
    // pattern's own Update; Enemy::Update calls ChangeAction only after the pattern has returned.
    m_CurrentAction = FactoryOf(patname)(*this, time, param1, param2);
    m_CurrentAction->ActionTime = time;
    m_CurrentActionName = patname;
    WriteDebugText();
}

// --- attacks ---------------------------------------------------------------------------------

void Enemy::Attack() {
    const int bank = UpgradeSetting::Instance()->GetEnemyAttackTypeBank(Data::CurrentLevel());
    const std::vector<float>& weights =
        EnemyAttackSetting::Instance()->GetEnemyAttackSetting(bank).AttackTypeRateList;
    float v = RandomValue();
    int index = 0;
    // Each weight takes its share off the draw until one covers what is left. With weights 50, 30
    // and 20, a draw of 0.6 fails the first, leaves 0.1, and stops at index 1.
    for (float w : weights) {
        if (v <= w / 100.0f) break;
        v -= w / 100.0f;
        ++index;
    }
    // A draw of 1 can run past the last weight by a rounding error; it belongs to the last.
    const int last = static_cast<int>(weights.size()) - 1;
    // Weights that add up to less than 100 also leave their remainder to the last attack. An empty
    // list makes last -1, and the index becomes 0 rather than negative.
    if (index > last) index = last < 0 ? 0 : last;
    Attack(index);
}

void Enemy::Attack(int index) {
    // Index 0 means the weapon when the stage gives one; a negative weapon id means bare hands,
    // and 0 is then an ordinary volume.
    if (index == 0 && WeaponId() >= 0) {
        AttackWeapon();
        return;
    }
    // Checked before anything is changed, so a missing volume leaves the state, the forces and the
    // animation as they were.
    if (index < 0 || index >= static_cast<int>(AtkHitList.size()) || !AtkHitList[index]) {
        engine::Log::Warning("Enemy " + gameObject()->Name() + " has no attack volume for " +
                             AttackStateName(index));
        return;
    }
    m_State = State::Attack;
    const Vector3 force{ATTACK_FORCE * SideSign(), 0, 0};
    // The weapon gets the force too, since a message may switch it on during the same swing.
    if (AtkHit) AtkHit->Force = force;
    AtkHitList[index]->Force = force;
    if (m_Animator) m_Animator->Play(AttackStateName(index), 0, 0.0f);
}

void Enemy::AttackWeapon() {
    m_State = State::Attack;
    const Vector3 force{ATTACK_FORCE * SideSign(), 0, 0};
    if (AtkHit) AtkHit->Force = force;
    // The offset moves weapon ids to their own attack states. Unlike in Attack(int), a missing
    // volume at this index does not stop the swing, as the weapon has its own collider in AtkHit.
    const int index = WeaponId() + WEAPON_ATTACK_OFFSET;
    // The swing also arms the hand that holds the weapon; its blow knocks the same way.
    if (index >= 0 && index < static_cast<int>(AtkHitList.size()) && AtkHitList[index])
        AtkHitList[index]->Force = force;
    if (m_Animator) m_Animator->Play(AttackStateName(index), 0, 0.0f);
}

float Enemy::SideSign() const {
    const TavrikBattle::Player* player = PlayerManager::GetPlayer();
    // The player's position is preferred to Target's. Equal x counts as the positive side, so the
    // force never comes out as zero for want of a direction.
    const float x = player ? player->transform()->Position().x : TargetPosition().x;
    return x - transform()->Position().x >= 0 ? 1.0f : -1.0f;
}

int Enemy::WeaponId() const {
    return StageSetting::Instance()->GetStageSetting(Data::CurrentLevel()).EnemyWeaponId;
}

// Height alone decides; no contact with the floor is tested.
bool Enemy::IsGround() const {
    return transform()->Position().y <= GROUND_HEIGHT;
}

bool Enemy::IsAttackState(const anim::AnimatorStateInfo& stateInfo) const {
    // Until Awake has filled the list, no state matches.
    for (int hash : m_AttackStateHaskList)
        if (hash == stateInfo.shortNameHash) return true;
    return false;
}

void Enemy::OnStateExit_Attack() {
    engine::Log::Info("Attack State Exit");
    // A swing that ends before its own switch-off message would otherwise leave a volume dealing
    // blows.
    DisableAtkHit();
    m_State = State::Idle;
}

void Enemy::EnableAtkHit(int index) {
    // Only the index is checked here; an empty entry within the list passes and is ignored by
    // SetColliderEnabled.
    if (index < 0 || index >= static_cast<int>(AtkHitList.size())) {
        engine::Log::Warning("Enemy " + gameObject()->Name() + ": EnableAtkHit " +
                             std::to_string(index) + " has no attack volume");
        return;
    }
    SetColliderEnabled(AtkHitList[index], true);
}

void Enemy::EnableWeaponAtkHit() {
    SetColliderEnabled(AtkHit, true);
}

void Enemy::InvalidWeaponAtkHit() {
    SetColliderEnabled(AtkHit, false);
}

void Enemy::DisableAtkHit() {
    SetColliderEnabled(AtkHit, false);
    for (CharacterAtkHit* hit : AtkHitList)
        SetColliderEnabled(hit, false);
}

// --- movement --------------------------------------------------------------------------------

Vector3 Enemy::TargetPosition() const {
    // Without a target the enemy's own position is returned, so the difference is zero and
    // Approach and Backward push only upwards.
    return Target ? Target->Position() : transform()->Position();
}

void Enemy::Push(Vector3 force) {
    if (Player) Player->AddForce(force, true);
}

void Enemy::Jump() {
    m_State = State::Approach;
    Push({0, JUMP_FORCE, 0});
}

void Enemy::Approach(bool jump) {
    m_State = State::Approach;
    const float h = jump ? MOVE_JUMP_HEIGHT : MOVE_HOP_HEIGHT;
    // The push grows with the distance: a target 3 units away pulls three times as hard as one at
    // 1 unit. The height is added on top and does not scale.
    Push((TargetPosition() - transform()->Position()) * MOVE_FORCE_PER_UNIT + Vector3{0, h, 0});
}

void Enemy::Backward(bool jump) {
    m_State = State::Approach;
    const Vector3 e = transform()->Position();
    // Tested on either side of the stage centre line x = 0. Beyond the limit no force is given,
    // though the state has already changed.
    if (std::fabs(e.x) > BACKWARD_LIMIT_X) return;
    const float h = jump ? MOVE_JUMP_HEIGHT : MOVE_HOP_HEIGHT;
    Push((e - TargetPosition()) * MOVE_FORCE_PER_UNIT + Vector3{0, h, 0});
}

// --- debug label -----------------------------------------------------------------------------

void Enemy::ShowDebugText() {
    if (DebugText) DebugText->gameObject()->SetActive(true);
}

void Enemy::HideDebugText() {
    if (DebugText) DebugText->gameObject()->SetActive(false);
}

void Enemy::UpdateDebugText(const std::string& text) {
    if (DebugText) DebugText->Text = text;
}

void Enemy::WriteDebugText() {
    // The label is a debug switch, off in play: no text is made for a hidden label.
    if (!m_CurrentAction || !DebugText || !DebugText->gameObject()->ActiveInHierarchy()) return;
    char time[32];
    // Shows the time left: a pattern of 2 seconds with 0.75 used reads 1.25.
    std::snprintf(time, sizeof(time), "%.2f",
                  m_CurrentAction->ActionTime - m_CurrentAction->ActionTimeCount());
    UpdateDebugText(m_CurrentAction->Desc() + " Time:" + time);
}

// --- time and chance -------------------------------------------------------------------------

float Enemy::DeltaTime() const {
    // A clock set on the enemy replaces the engine's frame time, so its timing can be driven from
    // outside.
    return m_Clock ? m_Clock() : engine::Time::DeltaTime();
}

float Enemy::RandomValue() const {
    // A replacement source must stay within 0 to 1: ChangeAction scales the value to percent and
    // Attack compares it with weights divided by 100.
    return m_Random ? m_Random() : engine::Random::Value();
}

// --- messages and bus ------------------------------------------------------------------------

bool Enemy::OnMessage(std::string_view method, const std::any& arg) {
    if (method == "EnableAtkHit") {
        // The pointer form of any_cast gives null for an empty or differently typed argument
        // instead of throwing, so such a message switches volume 0.
        const int* index = std::any_cast<int>(&arg);
        EnableAtkHit(index ? *index : 0);
    } else if (method == "DisableAtkHit") {
        DisableAtkHit();
    } else if (method == "EnableWeaponAtkHit") {
        EnableWeaponAtkHit();
    } else if (method == "InvalidWeaponAtkHit") {
        InvalidWeaponAtkHit();
    } else {
        // Tells the caller that the name is not one handled here.
        return false;
    }
    return true;
}

void Enemy::OnNotificationInitLevel(GameEvent&) {
    m_State = State::Wait;
    // Comes before ChangeAction, which needs Target to choose between the short and long slots.
    FindTarget();
    ChangeAction();
}

void Enemy::OnNotificationStartLevel(GameEvent&) {
    m_State = State::Idle;
}

void Enemy::OnNotificationDamageEnemy(GameEvent&) {
    // An enemy that is hit loses the blow it was dealing; m_State is left as it is.
    DisableAtkHit();
}

void Enemy::OnNotificationBreakShield(GameEvent&) {}

}  // namespace TavrikBattle
