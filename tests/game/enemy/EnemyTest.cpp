/*
 * Drives the enemy controller through fixed draws and a hand-fed clock, and checks what it picks
 * and does. A test sets the options or the settings table first, then builds the enemy, places the
 * two fighters, sets the roll and calls the controller, because the draw reads all of these when
 * it is made. The first group covers the choice of a pattern by distance and rate, the next how a
 * pattern's time is counted and when it is replaced. The rest follow an attack from the draw to
 * the arming and disarming of its volume, then the direct movement pushes and the debug label.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/enemy/EnemyAction_A_ApproachAttack.h"
#include "game/enemy/EnemyAction_C_Approach.h"
#include "game/enemy/EnemyAction_D_ChohatuFeint.h"
#include "game/enemy/EnemyAction_G_Back.h"
#include "game/enemy/EnemyAction_H_BackFeint.h"
#include "game/enemy/EnemyAction_K_Jump.h"
#include "game/enemy/EnemyAction_N_Approach.h"
#include "game/enemy/EnemyDebugText.h"
#include "game/fighters/AttackStateBehaviour.h"
#include "game/fighters/CharacterAtkHit.h"
#include "platform/physics/Collider.h"
#include "tests/game/GameBoot.h"
#include "tests/game/enemy/EnemyFixture.h"

using engine::Vector3;
using GameLib::GameEventType;
using TavrikBattle::AttackStateBehaviour;
using TavrikBattle::CharacterAtkHit;
using TavrikBattle::Enemy;
using ThirdParty::Config;
using ThirdParty::OptionSetting;

namespace {

class EnemyTest : public EnemyFixture {
protected:
    // A missing volume counts as disarmed, so an unarmed enemy's null weapon can be passed in.
    // Armed means nothing more than that the collider is enabled.
    static bool Armed(const CharacterAtkHit* hit) { return hit && hit->Collider->Enabled(); }
    // The weapon's volume is held apart from the list, so it has to be asked for separately before
    // the loop.
    bool AnyArmed() const {
        bool any = Armed(ai->AtkHit);
        for (const CharacterAtkHit* hit : ai->AtkHitList)
            any = any || Armed(hit);
        return any;
    }
    // Counts down from the pattern's full time: with a time of 3 and 2 seconds counted, 1 is left.
    float Remaining() const {
        return ai->CurrentAction()->ActionTime - ai->CurrentAction()->ActionTimeCount();
    }
};

// --- the draw ----------------------------------------------------------------------------------

// Level 1's four candidates: C and D at short range, G and H at long range, each with its own
// time and parameters, at the rates of the case.
std::string DrawTable(int rate1, int rate2) {
    const std::string r1 = std::to_string(rate1), r2 = std::to_string(rate2);
    // The rates are spliced between raw string pieces, rate1 into the first slot of both ranges
    // and rate2 into the second. The times 4 to 7 differ from slot to slot, so the time alone
    // tells which slot was drawn, and none of them equals the 10 seconds of the fallback A.
    return R"({"SettingList":[{"level":1,
        "short1_pat":"C","short1_rate":)" +
           r1 + R"(,"short1_time":4,"short1_param1":1,"short1_param2":11,
        "short2_pat":"D","short2_rate":)" +
           r2 + R"(,"short2_time":5,"short2_param1":2,"short2_param2":12,
        "long1_pat":"G","long1_rate":)" +
           r1 + R"(,"long1_time":6,"long1_param1":3,"long1_param2":13,
        "long2_pat":"H","long2_rate":)" +
           r2 + R"(,"long2_time":7,"long2_param1":4,"long2_param2":14}]})";
}

// One draw and its expected result. The rates are in percent while the roll runs from 0 to 1, so a
// roll of 0.29 stands for 29 when it is held against the rates.
struct DrawCase {
    int rate1, rate2;
    float distance;
    float roll;
    const char* letter;
    float time;
};

const DrawCase kDraws[] = {
    {50, 50, 2, 0.0f, "C", 4},
    {50, 50, 2, 0.4999f, "C", 4},
    {50, 50, 2, 0.5f, "D", 5},
    {50, 50, 2, 0.9999f, "D", 5},
    {50, 50, 2, 1.0f, "A", 10},  // only a roll of exactly 100 falls
                                 // back
    {30, 30, 2, 0.29f, "C", 4},
    {30, 30, 2, 0.3f, "D", 5},
    {30, 30, 2, 0.5999f, "D", 5},
    {30, 30, 2, 0.6f, "A", 10},
    {30, 30, 2, 0.95f, "A", 10},
    {50, 50, 5.99f, 0.2f, "C", 4},
    {50, 50, 6.0f, 0.2f, "G", 6},  // exactly at the change range: long range
    {50, 50, 6.0f, 0.7f, "H", 7},
    {50, 50, 9, 1.0f, "A", 10},
};

TEST_F(EnemyTest, ChangeActionDrawsByDistanceAndRateAndFallsBackToA) {
    for (const DrawCase& c : kDraws) {
        // Names the case in a failure, since all the draws share the same two expectations.
        const std::string at = std::to_string(c.rate1) + "/" + std::to_string(c.rate2) + " at " +
                               std::to_string(c.distance) + " roll " + std::to_string(c.roll);
        // The table has to be in place before the enemy is built, because the level set-up already
        // makes a draw. The draw under test is the later ChangeAction, after the distance and the
        // roll of the case are set.
        Set(Config::EnemyActionSetting, DrawTable(c.rate1, c.rate2));
        BuildEnemy(1);
        Place(0, c.distance);
        roll = c.roll;
        ai->ChangeAction();
        EXPECT_EQ(ai->CurrentActionName(), c.letter) << at;
        EXPECT_FLOAT_EQ(ai->CurrentAction()->ActionTime, c.time) << at;
    }
}

TEST_F(EnemyTest, TheDrawnSlotGivesItsParametersAndTheFallbackKeepsTheDefaults) {
    // Rates of 30 and 30 leave the rolls from 0.6 up without a slot, so one table serves both the
    // drawn slots and the fallback.
    Set(Config::EnemyActionSetting, DrawTable(30, 30));
    BuildEnemy(1);
    Place(0, 2);
    roll = 0.1f;
    ai->ChangeAction();
    // The cast shows that the letter in the table led to the matching class. The pointer is read
    // only before the next ChangeAction, which puts another pattern in its place.
    auto* c = dynamic_cast<TavrikBattle::EnemyAction_C_Approach*>(ai->CurrentAction());
    ASSERT_NE(c, nullptr);
    EXPECT_FLOAT_EQ(c->STATE_WAIT_TIME, 1);
    EXPECT_FLOAT_EQ(c->MOVE_SPEED, 11);
    // 40 lies between 30 and 60, so this is the second short-range slot.
    roll = 0.4f;
    ai->ChangeAction();
    auto* d = dynamic_cast<TavrikBattle::EnemyAction_D_ChohatuFeint*>(ai->CurrentAction());
    ASSERT_NE(d, nullptr);
    EXPECT_FLOAT_EQ(d->STATE_WAIT_TIME, 2);
    EXPECT_FLOAT_EQ(d->MOVE_SPEED, 12);
    // A distance of 8 is past the change range of 6, so the same kind of roll now chooses among
    // the long-range slots.
    Place(0, 8);
    roll = 0.2f;
    ai->ChangeAction();
    auto* g = dynamic_cast<TavrikBattle::EnemyAction_G_Back*>(ai->CurrentAction());
    ASSERT_NE(g, nullptr);
    EXPECT_FLOAT_EQ(g->STATE_WAIT_TIME, 3);
    EXPECT_FLOAT_EQ(g->MOVE_SPEED, 13);
    roll = 0.4f;
    ai->ChangeAction();
    auto* h = dynamic_cast<TavrikBattle::EnemyAction_H_BackFeint*>(ai->CurrentAction());
    ASSERT_NE(h, nullptr);
    EXPECT_FLOAT_EQ(h->STATE_WAIT_TIME, 4);
    EXPECT_FLOAT_EQ(h->MOVE_SPEED, 14);
    // 80 is past the sum of the rates, 60. The expected 3 and 10 are the pattern's own defaults;
    // as a pair they match no slot, so parameters left over from an earlier draw would show.
    roll = 0.8f;
    ai->ChangeAction();
    auto* a = dynamic_cast<TavrikBattle::EnemyAction_A_ApproachAttack*>(ai->CurrentAction());
    ASSERT_NE(a, nullptr);
    EXPECT_FLOAT_EQ(a->STATE_WAIT_TIME, 3);
    EXPECT_FLOAT_EQ(a->MOVE_SPEED, 10);
}

TEST_F(EnemyTest, ForcedActionReplacesEveryDrawForTenSeconds) {
    // The forced letter and its two parameters are set before the build, so the draw made at the
    // level set-up is under their rule as well.
    OptionSetting::ForceEnemyAction = "K";
    OptionSetting::ForceEnemyActionParam1 = 2;
    OptionSetting::ForceEnemyActionParam2 = 40;
    BuildEnemy(2);
    // Three distances with three rolls each give nine draws, including the full roll of 1 that
    // would otherwise end in the fallback. Each must give K with the forced parameters.
    for (float distance : {1.0f, 3.0f, 12.0f}) {
        Place(0, distance);
        for (float r : {0.0f, 0.6f, 1.0f}) {
            roll = r;
            ai->ChangeAction();
            auto* k = dynamic_cast<TavrikBattle::EnemyAction_K_Jump*>(ai->CurrentAction());
            ASSERT_NE(k, nullptr) << distance << " " << r;
            EXPECT_FLOAT_EQ(k->ActionTime, 10);
            EXPECT_FLOAT_EQ(k->STATE_WAIT_TIME, 2);
            EXPECT_FLOAT_EQ(k->JUMP_SPEED, 40);
        }
    }
}

// The first pattern is drawn at the level set-up, before the first frame: level 1 of the
// built-in table only approaches, with the parameters of the drawn slot.
TEST_F(EnemyTest, TheFirstPatternOfLevelOneApproaches) {
    // The two rolls fall on either side of 0.5 and reach the two slots. They are set before
    // BuildEnemy, since the draw under test happens inside it and no ChangeAction follows.
    for (float r : {0.2f, 0.7f}) {
        roll = r;
        BuildEnemy(1);
        auto* n = dynamic_cast<TavrikBattle::EnemyAction_N_Approach*>(ai->CurrentAction());
        ASSERT_NE(n, nullptr) << r;
        EXPECT_FLOAT_EQ(n->ActionTime, 3);
        EXPECT_FLOAT_EQ(n->STATE_WAIT_TIME, r < 0.5f ? 1.0f : 1.5f);
        EXPECT_FLOAT_EQ(n->MOVE_SPEED, r < 0.5f ? 15.0f : 20.0f);
    }
}

// In the main scene the fighters are built 2.0 apart and the level set-up then stands the enemy
// at its level's start (0.7 on level 1, 1.7 apart). The first pattern is drawn from there: with
// the change range between the two, the short-range candidate.
TEST(EnemyLevelStartTest, TheFirstPatternIsDrawnWhereTheLevelStandsTheFighters) {
    auto rt = gameboot::BootGame(1, 0);  // "Loading" built, no frame run yet
    std::string why;
    // A range of 1.85 lies between the two distances: a draw at 1.7 is short and gives K, while
    // one made at 2.0, before the enemy is moved, would be long and give L.
    ASSERT_TRUE(ThirdParty::ConfigData::SetRunOverride(Config::EnemyActionChangeRange, 1.85f, &why))
        << why;
    // With one slot of rate 100 at each range, the distance and not the roll decides between K and
    // L.
    ASSERT_TRUE(ThirdParty::ConfigData::SetRunOverride(
        Config::EnemyActionSetting,
        std::string(R"({"SettingList":[{"level":1,"short1_pat":"K","short1_rate":100,)"
                    R"("long1_pat":"L","long1_rate":100}]})"),
        &why))
        << why;
    // Drops the shared table so that the next use takes the override. It must happen before the
    // frames run, as the first pattern is drawn during them.
    TavrikBattle::EnemyActionSetting::DestroyInstance();
    rt->Frames(3);
    TavrikBattle::Player* enemy = TavrikBattle::PlayerManager::GetEnemy();
    TavrikBattle::Player* player = TavrikBattle::PlayerManager::GetPlayer();
    ASSERT_NE(enemy, nullptr);
    // Makes sure the fighters really stand within the short range; without this the letter checked
    // next would prove nothing about the place of the draw.
    ASSERT_LT(Vector3::Distance(enemy->transform()->Position(), player->transform()->Position()),
              1.85f);
    EXPECT_EQ(enemy->GetComponent<Enemy>()->CurrentActionName(), "K");
    // The table is shared by the whole process, so it is dropped again to keep this test's K and L
    // out of later tests.
    TavrikBattle::EnemyActionSetting::DestroyInstance();
    gameboot::EndGame(rt);
}

// --- the frame step ---------------------------------------------------------------------------

TEST_F(EnemyTest, APatternKeepsItsRemainingTimeWhileTheBodyIsDownOrGettingUp) {
    BuildEnemy(1);
    // Each step of the test clock is a quarter of a second, so the eight updates below count 2 of
    // the 3 seconds.
    ai->SetAction("L", 3, 0, 0);
    for (int i = 0; i < 8; ++i)
        ai->Update();
    EXPECT_FLOAT_EQ(Remaining(), 1.0f);

    enemy->ToRagdoll();
    for (int i = 0; i < 8; ++i)  // two seconds down
        ai->Update();
    EXPECT_FLOAT_EQ(Remaining(), 1.0f);
    enemy->ToAniamtor();  // animated again, but still getting up
    ai->Update();
    EXPECT_FLOAT_EQ(Remaining(), 1.0f);
    // The get-up has to end before time counts again; the single step after it takes 1.0 down to
    // 0.75.
    enemy->GetupClean();
    ai->Update();
    EXPECT_FLOAT_EQ(Remaining(), 0.75f);
}

TEST_F(EnemyTest, NothingRunsOnTheStartScreen) {
    // The set-up is written out here so that the start event can be held back until the waiting
    // state has been checked.
    Build(2);
    ai = enemy->GetComponent<Enemy>();
    // The clock reads dt anew at each call, so a test that changes the member changes the length
    // of the steps that follow.
    ai->SetClock([this] { return dt; });
    Send(GameEventType::NotificationInitLevel);
    Frames(120);
    ASSERT_NE(ai->CurrentAction(), nullptr);
    EXPECT_FLOAT_EQ(ai->CurrentAction()->ActionTimeCount(), 0);
    EXPECT_EQ(ai->GetState(), Enemy::State::Wait);
    Send(GameEventType::NotificationStartLevel);
    EXPECT_EQ(ai->GetState(), Enemy::State::Idle);
    // One frame counts 0.25 seconds, the step of the test clock, and not the sixtieth of a second
    // the frame itself takes.
    Frames(1);
    EXPECT_FLOAT_EQ(ai->CurrentAction()->ActionTimeCount(), 0.25f);
}

TEST_F(EnemyTest, AFinishedPatternIsReplacedAtOnceAndTheNewOneRunsFromTheNextStep) {
    BuildEnemy(1);
    ai->SetAction("L", 0.5f, 0, 0);
    ai->Update();
    ai->Update();
    // After two steps the count is exactly 0.5, which is not yet over: only going past the time
    // ends a pattern. The old pointer is kept for comparison and is not followed after the third
    // step.
    const auto* first = ai->CurrentAction();
    ai->Update();  // 0.75 s: over
    ASSERT_NE(ai->CurrentAction(), first);
    EXPECT_EQ(ai->CurrentActionName(), "N");
    // The step that ended the old pattern is not counted for the new one.
    EXPECT_FLOAT_EQ(ai->CurrentAction()->ActionTimeCount(), 0);
}

// --- attacks ----------------------------------------------------------------------------------

// Level 1 uses bank 4: 20, 10, 10, 8, 8, 8, 8, 8, 8, 6, 6 (cumulative 0.2, 0.3, 0.4, 0.48, 0.56,
// 0.64, 0.72, 0.8, 0.88, 0.94, 1).
TEST_F(EnemyTest, AttackWalksTheBanksWeights) {
    // Here the upper edge belongs to the attack itself: 0.2 is still attack 0, unlike the pattern
    // draw, where a roll on the edge goes to the next slot. A roll of 0.45 passes 0.2, 0.3 and 0.4
    // and stops at 0.48, which is attack 3.
    const std::pair<float, int> kWalks[] = {
        {0.0f, 0},  {0.1f, 0}, {0.2f, 0},   {0.25f, 1}, {0.35f, 2},
        {0.45f, 3}, {0.5f, 4}, {0.6f, 5},   {0.7f, 6},  {0.75f, 7},
        {0.85f, 8}, {0.9f, 9}, {0.97f, 10}, {1.0f, 10},  // a draw of 1 is the last attack, never
                                                         // past it
    };
    BuildEnemy(1);
    ASSERT_EQ(ai->AtkHit, nullptr);  // unarmed
    for (const auto& [v, index] : kWalks) {
        roll = v;
        ai->Attack();
        EXPECT_TRUE(Playing(Enemy::AttackStateName(index))) << v << " -> " << index;
        EXPECT_EQ(ai->GetState(), Enemy::State::Attack);
        // The player's fighter stands on the -x side.
        EXPECT_EQ(ai->AtkHitList[static_cast<size_t>(index)]->Force, Vector3(-20, 0, 0)) << v;
    }
}

TEST_F(EnemyTest, TheFirstSlotOfAnArmedEnemyIsItsWeapon) {
    // Weapon n swings in attack state n + 4, so weapon 0 must play Attack04 and weapon 2 Attack06
    // where an unarmed enemy would play Attack00.
    for (int weapon : {0, 2}) {
        const int level = LevelWithWeapon(weapon);
        ASSERT_GT(level, 0);
        BuildEnemy(level);
        Place(-1, 1);  // the player's fighter on the +x side this time
        ASSERT_NE(ai->AtkHit, nullptr) << level;
        EXPECT_EQ(ai->AtkHit->Player, enemy);
        roll = 0.1f;
        ai->Attack();
        EXPECT_TRUE(Playing(Enemy::AttackStateName(weapon + 4))) << weapon;
        EXPECT_FALSE(Playing("Attack00"));
        // The hit pushes towards the player's side, now +x. The weapon and the volume of the
        // body's attack are both given the force, since either of them may land the hit.
        EXPECT_EQ(ai->AtkHit->Force, Vector3(20, 0, 0));
        EXPECT_EQ(ai->AtkHitList[static_cast<size_t>(weapon + 4)]->Force, Vector3(20, 0, 0));
        ai->Attack(3);  // only the first slot is the weapon
        EXPECT_TRUE(Playing("Attack03"));
    }
}

// The clip arms its volume at the live frames; leaving the state disarms it, through the
// attack-state behaviour, and the controller is idle again.
TEST_F(EnemyTest, AnAttackArmsItsVolumeAndLeavingTheStateDisarmsIt) {
    for (int level : {1, 10}) {  // level 10's enemy carries a shield: the other controller
        BuildEnemy(level);
        dt = 0;  // the pattern holds still
        const auto behaviours = enemy->Animator->GetBehaviours<AttackStateBehaviour>();
        // One behaviour for each of the eleven attack states. Each must point back to this
        // controller, because that is how leaving a state reaches the code that disarms.
        EXPECT_EQ(behaviours.size(), 11u) << level;
        for (const AttackStateBehaviour* b : behaviours)
            EXPECT_EQ(b->Enemy, ai) << level;

        // Capturing starts before the attack so that the line logged on leaving the state is not
        // missed.
        engine::LogCapture log;
        ai->Attack(3);
        int armedFrames = 0, frames = 0;
        // The limit of 120 frames turns a state that never ends into a failed check and not an
        // endless loop.
        while (Playing("Attack03") && frames < 120) {
            Frames(1);
            ++frames;
            armedFrames += Armed(ai->AtkHitList[3]);
            // Attack 3 must not arm the volume of another attack; volume 1 stands in for the
            // others.
            EXPECT_FALSE(Armed(ai->AtkHitList[1])) << level;
        }
        EXPECT_GT(armedFrames, 3) << level;
        for (int i = 0; i < 30 && ai->GetState() == Enemy::State::Attack; ++i)
            Frames(1);  // the fade back to idle
        EXPECT_EQ(ai->GetState(), Enemy::State::Idle) << level;
        EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Attack State Exit")) << level;
        EXPECT_FALSE(AnyArmed()) << level;
    }
}

TEST_F(EnemyTest, AHitOnTheEnemyDisarmsItsAttack) {
    BuildEnemy(LevelWithWeapon(0));
    // The clip hooks are called directly, which arms both kinds of volume without waiting for a
    // clip to reach its live frames.
    ai->EnableAtkHit(5);
    ai->EnableWeaponAtkHit();
    ASSERT_TRUE(Armed(ai->AtkHitList[5]));
    ASSERT_TRUE(Armed(ai->AtkHit));
    Send(GameEventType::NotificationDamageEnemy, false);
    EXPECT_FALSE(AnyArmed());
    // Armed once more to show that the weapon's own hook disarms it without any hit.
    ai->EnableWeaponAtkHit();
    ai->InvalidWeaponAtkHit();
    EXPECT_FALSE(Armed(ai->AtkHit));
}

TEST_F(EnemyTest, ClipHooksWithoutAVolumeOrWeaponDoNothing) {
    BuildEnemy(1);
    engine::LogCapture log;
    ai->EnableWeaponAtkHit();  // unarmed
    // The valid attack indices run from 0 to 10, so 11 and -1 are the nearest values outside on
    // either side.
    ai->EnableAtkHit(11);
    ai->EnableAtkHit(-1);
    ai->Attack(12);
    EXPECT_FALSE(AnyArmed());
    // Four calls were made and three warnings are expected, so one of them is turned away
    // silently.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 3);
    EXPECT_NE(ai->GetState(), Enemy::State::Attack);
}

// --- movement and the label -------------------------------------------------------------------

TEST_F(EnemyTest, DirectMovementCommandsPushOnce) {
    // The expected push for a placing of the two fighters. The x sign follows the player:
    // approaching goes +10 when the player is at 2 and -5 when at -1, while backing away turns the
    // sign round. Jumping trades sideways push for height, 5 and 30 in place of 10 and 10.
    struct MoveCase {
        const char* name;
        float enemyX, playerX;
        Vector3 force;
    };
    const MoveCase kMoves[] = {
        {"jump", 0, 2, {0, 30, 0}},
        {"approach", 0, 2, {10, 10, 0}},
        {"approach jumping", 0, -1, {-5, 30, 0}},
        {"backward", 0, 2, {-10, 10, 0}},
        {"backward jumping", 1, 0, {5, 30, 0}},
        {"backward beyond 8", 8.5f, 6, {0, 0, 0}},
    };
    BuildEnemy(1);
    for (const MoveCase& m : kMoves) {
        Place(m.enemyX, m.playerX);
        // Velocity reports the last force given, so it is cleared before each case. Otherwise the
        // case beyond 8, which expects no push, would see the push of the case before it.
        enemy->AddForce(Vector3::Zero(), true);
        const std::string name = m.name;
        if (name == "jump") ai->Jump();
        if (name == "approach") ai->Approach(false);
        if (name == "approach jumping") ai->Approach(true);
        if (name == "backward") ai->Backward(false);
        if (name == "backward jumping") ai->Backward(true);
        if (name == "backward beyond 8") ai->Backward(false);
        EXPECT_EQ(enemy->Velocity(), m.force) << m.name;
        // The state changes to Approach for each of these commands, even for a jump, a step back
        // or one that pushes nothing.
        EXPECT_EQ(ai->GetState(), Enemy::State::Approach) << m.name;
    }
}

TEST_F(EnemyTest, TheLabelShowsThePatternAndItsRemainingTimeWhenAsked) {
    BuildEnemy(1);
    ASSERT_NE(ai->DebugText, nullptr);
    EXPECT_FALSE(ai->DebugText->gameObject()->ActiveSelf());

    // The enemy is built again after the switch is set; the label of the first build was already
    // made hidden.
    OptionSetting::ShowEnemyActionInfo = true;
    BuildEnemy(1);
    EXPECT_TRUE(ai->DebugText->gameObject()->ActiveSelf());
    ai->SetAction("N", 3, 1, 15);
    EXPECT_EQ(ai->DebugText->Text, "N:接近 Time:3.00");
    ai->Update();
    EXPECT_EQ(ai->DebugText->Text, "N:接近 Time:2.75");
    // The label follows the counted time, so it stands still at 2.75 while the body is down.
    enemy->ToRagdoll();
    ai->Update();
    EXPECT_EQ(ai->DebugText->Text, "N:接近 Time:2.75");
}

}  // namespace
