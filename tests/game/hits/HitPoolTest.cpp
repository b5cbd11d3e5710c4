/*
 * Tests how a contact between an attack volume and a defence volume becomes a blow, and what that
 * blow does to both fighters. Contacts gather in the defender's HitPoolList, CheckHitPool lets a
 * single one count and empties the list, and Damage applies a blow as knock-back, ragdoll, wobble,
 * haptics and notifications. The tests enter that path at different points: some place volumes and
 * run frames, some push entries by hand, some call Damage directly. Every test builds a fresh
 * fight first, and results are read from recorded events and from the fighters' state.
 */
#include <cmath>
#include <string>

#include "game/core/GameManager.h"
#include "game/data/OptionSetting.h"
#include "game/fighters/ActionPlayer.h"
#include "game/fighters/FollowTarget.h"
#include "game/fighters/ShieldController.h"
#include "game/fighters/SpringMove.h"
#include "game/fighters/TavrikEffect.h"
#include "platform/engine/Mathf.h"
#include "platform/engine/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/SineDeformer.h"
#include "platform/sdk/HapticTypes.h"
#include "tests/game/hits/HitsFixture.h"

using namespace TavrikBattle;
using engine::Vector3;
using GameLib::ActionType;
using GameLib::GameEventType;
using HyperCasualTemplate::Data;
using sdk::HapticTypes;
using ThirdParty::Config;
using ThirdParty::ConfigData;

namespace {

// An eps of 0 asks for exact equality on each axis, which is how the tests state that nothing
// moved.
void ExpectNear(Vector3 a, Vector3 b, float eps, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, eps) << what;
    EXPECT_NEAR(a.y, b.y, eps) << what;
    EXPECT_NEAR(a.z, b.z, eps) << what;
}

class HitPoolTest : public HitsFixture {
protected:
    // The fight on, both fighters at attack and defence level 1.
    void Fight(int level = 1) {
        // Build and StartFight run first, so the levels set here are the ones that count; equal
        // levels give the knock-back factor of 0.1 that many expected numbers rest on. Events are
        // cleared last so that a test counts only its own.
        Build(level);
        StartFight();
        for (Player* p : {player, enemy})
            p->AtkLevel = p->DefLevel = 1;
        ClearEvents();
    }
};

// --- the knock-back factor -------------------------------------------------------------------

TEST_F(HitPoolTest, TheKnockBackFactorGrowsWithTheAttackersLeadOnly) {
    // The factor is 0.1 + 2.4 x lead / ParamLevelMax, with a negative lead counted as 0. With a
    // cap of 30, 6 over 1 gives 0.1 + 2.4 x 5 / 30 = 0.5, and 61 over 1 gives 0.1 + 2.4 x 2 = 4.9,
    // so the top is not clamped.
    struct Case {
        int level, enemyLevel;
        float factor;
    };
    const Case cases[] = {
        {1, 1, 0.1f},  {5, 9, 0.1f},   // no lead, or behind
        {6, 1, 0.5f},  {31, 1, 2.5f},  // a lead of ParamLevelMax gives AtkForceMax
        {61, 1, 4.9f},                 // and on beyond it
    };
    Fight();
    for (const Case& c : cases)
        EXPECT_NEAR(Player::GetAtkForce(c.level, c.enemyLevel), c.factor, 1e-5f)
            << c.level << " over " << c.enemyLevel;
}

// A cap of 0 must count as 1 instead of dividing by zero: a lead of 2 then gives 0.1 + 2.4 x 2 =
// 4.9.
TEST_F(HitPoolTest, ALevelCapOfZeroNeverGivesAnEndlessForce) {
    Fight();
    ConfigData::SetLocalValue(Config::ParamLevelMax, 0);
    const float f = Player::GetAtkForce(3, 1);
    EXPECT_TRUE(std::isfinite(f));
    EXPECT_NEAR(f, 0.1f + 2.4f * 2, 1e-4f);
}

// --- choosing the blow of a frame ------------------------------------------------------------

TEST_F(HitPoolTest, OneBlowAFrameTheShieldFirstThenTheWeakPointThenTheFirstContact) {
    struct Case {
        const char* name;
        // contacts in arrival order: defence volume and weak-point flag
        std::vector<std::pair<const char*, bool>> contacts;
        int dealt;  // index of the contact whose blow lands; -1: blocked by the shield
    };
    const Case cases[] = {
        {"two plain contacts: the first", {{"DefShin_L", false}, {"DefThigh_R", false}}, 0},
        {"the weak point wins", {{"DefShin_L", false}, {"DefChest", true}}, 1},
        {"the first weak point", {{"DefChest", true}, {"DefHead", true}}, 0},
        {"body and shield: blocked", {{"DefChest", true}, {"DefShield", false}}, -1},
    };
    const char* volumes[] = {"AtkHand_L", "AtkHand_R", "AtkFoot_L"};
    for (const Case& c : cases) {
        Fight();
        // The shield is up in every case, yet it blocks only where its own volume is among the
        // contacts.
        enemy->SetShield(true);
        Frames(1);
        ClearEvents();
        std::vector<CharacterAtkHit*> atks;
        for (size_t i = 0; i < c.contacts.size(); ++i) {
            CharacterAtkHit* atk = Atk(player, volumes[i]);
            Arm(atk, {25, 10, 0});
            atks.push_back(atk);
            // Entries go straight into the pool, so the weak-point flag is the one the case names
            // and not one worked out from positions.
            enemy->HitPoolList.push_back(
                Entry(atk, Def(enemy, c.contacts[i].first), c.contacts[i].second));
        }
        enemy->CheckHitPool();

        EXPECT_TRUE(enemy->HitPoolList.empty()) << c.name;
        // In the blocked case only the contact on DefShield is disarmed; the chest contact before
        // it stays armed although its blow does nothing. Elsewhere just the volume at index dealt
        // is disarmed.
        for (size_t i = 0; i < atks.size(); ++i)
            EXPECT_EQ(Armed(atks[i]),
                      static_cast<int>(i) != c.dealt &&
                          !(c.dealt < 0 && std::string(c.contacts[i].first) == "DefShield"))
                << c.name << ": only the blow that counts is spent, contact " << i;
        const auto damage = Params<bool>(GameEventType::NotificationDamageEnemy);
        if (c.dealt < 0) {
            EXPECT_TRUE(damage.empty()) << c.name;
            EXPECT_FALSE(enemy->IsRagdoll()) << c.name;
            EXPECT_EQ(enemy->ShieldController->_shieldLife, 2) << c.name;
        } else {
            ASSERT_EQ(damage.size(), 1u) << c.name;
            EXPECT_EQ(damage[0], c.contacts[static_cast<size_t>(c.dealt)].second) << c.name;
        }
    }
}

TEST_F(HitPoolTest, AnEmptyPoolDoesNothing) {
    Fight();
    enemy->CheckHitPool();
    EXPECT_TRUE(events.empty());
}

TEST_F(HitPoolTest, ABlockedBlowSpringsTheLimbBackAndStaggersTheShieldBearer) {
    Fight();
    enemy->SetShield(true);
    Frames(1);
    // The right hand let go 2.5 to the left of its root, as its handle releases it, and flown
    // past the centre of its out-leg: armed, not yet at full reach.
    JointAnchor* hand = player->GetJointPoint(JointAnchor::JointId::HandR);
    // FollowTarget would pull the hand towards its target, so it is off while the spring moves the
    // hand.
    hand->GetComponent<GameLib::FollowTarget>()->SetEnabled(false);
    hand->SetEnabled(true);
    hand->transform()->SetPosition(hand->LinkRootTransform->Position() + Vector3{-2.5f, 0, 0});
    auto* spring = hand->GetComponent<SpringMove>();
    spring->SetEnabled(true);
    spring->SpringTime = 0.2f;
    // After eight frames the hand must still be on its way out. Nothing here calls Arm: the flight
    // itself has armed the volume.
    Frames(8);
    ASSERT_EQ(spring->GetState(), SpringMove::State::SpringFront);
    CharacterAtkHit* atk = Atk(player, "AtkHand_R");
    ASSERT_TRUE(Armed(atk));

    const Vector3 before = enemy->transform()->Position();
    const Vector3 blocked = hand->transform()->Position();
    enemy->HitPoolList.push_back(Entry(atk, Def(enemy, "DefShield")));
    enemy->CheckHitPool();
    EXPECT_EQ(spring->GetState(), SpringMove::State::SpringBack) << "sent back at once";
    EXPECT_EQ(spring->SpringStartPos(), blocked) << "from where it was stopped";
    EXPECT_FALSE(Armed(atk));
    ExpectNear(enemy->Velocity(), Vector3::Zero(), 0, "no knock-back");
    float moved = 0;
    // The largest offset over the frames is kept, because the shake may have died down by the last
    // one. The frames also give the hand time to get home.
    for (int i = 0; i < 20; ++i) {
        Frames(1);
        // The shake goes a random way each time, so its whole offset counts, not one axis.
        moved = std::max(moved, (enemy->transform()->Position() - before).Magnitude());
    }
    EXPECT_GT(moved, 0.02f);  // the shake shows
    EXPECT_LE(moved, 0.2f + 0.05f);
    EXPECT_EQ(spring->GetState(), SpringMove::State::Idle) << "the hand came home";
    ExpectNear(player->Velocity(), Vector3::Zero(), 0, "the blocked limb never lunged");
    EXPECT_EQ(Params<HapticTypes>(GameEventType::CommandHaptic),
              std::vector<HapticTypes>{HapticTypes::LightImpact});
}

// --- what a blow does ------------------------------------------------------------------------

TEST_F(HitPoolTest, WhereTheWeakPointCountsAndWhatAWeakPointHitDoes) {
    // For these ordinary attacks on a standing fighter, the enemy goes down only on a weak-point
    // hit. The player goes down on any hit unless EnablePlayerWeekPoint is on, and then follows
    // the same rule as the enemy.
    struct Case {
        const char* name;
        bool onEnemy;
        bool weekHit;
        bool playerWeekPointSetting;
        bool knockedDown;
    };
    const Case cases[] = {
        {"enemy, off the weak point", true, false, false, false},
        {"enemy, on the weak point", true, true, false, true},
        {"player, anywhere, weak point not required", false, false, false, true},
        {"player, off the weak point, required", false, false, true, false},
        {"player, on the weak point, required", false, true, true, true},
    };
    for (const Case& c : cases) {
        Fight();
        ConfigData::SetLocalValue(Config::EnablePlayerWeekPoint, c.playerWeekPointSetting);
        Player* attacker = c.onEnemy ? player : enemy;
        Player* defender = c.onEnemy ? enemy : player;
        CharacterAtkHit* atk = Atk(attacker, "AtkHand_R");
        Arm(atk, {c.onEnemy ? 25.0f : -25.0f, 10, 0});
        defender->Damage(0, Entry(atk, Def(defender, "DefShin_L"), c.weekHit));

        EXPECT_EQ(defender->IsRagdoll(), c.knockedDown) << c.name;
        const auto damage = Params<bool>(c.onEnemy ? GameEventType::NotificationDamageEnemy
                                                   : GameEventType::NotificationDamagePlayer);
        ASSERT_EQ(damage.size(), 1u) << c.name;
        EXPECT_EQ(damage[0], c.knockedDown) << c.name << ": a weak-point hit is hard";
        const auto haptics = Params<HapticTypes>(GameEventType::CommandHaptic);
        if (c.knockedDown)
            EXPECT_EQ(haptics, std::vector<HapticTypes>{HapticTypes::HeavyImpact}) << c.name;
        else
            EXPECT_TRUE(haptics.empty()) << c.name << ": an ordinary hit has no haptic";
        EXPECT_EQ(Params<float>(GameEventType::CommandShakeCamera), std::vector<float>{2.0f})
            << c.name;
        EXPECT_EQ(defender->Life, defender->LifeMax) << c.name;
    }
}

TEST_F(HitPoolTest, KnockBackFollowsTheBlowAndNeverPushesDown) {
    struct Case {
        const char* name;
        Vector3 force;
        bool weak, down;
        bool ragdoll;
        Vector3 push;  // the root's force, or each ragdoll body's
    };
    // At equal levels the base is 0.1 x force, with z dropped and a negative y cut to 0. A weak
    // point multiplies by 1.5, a knock-down attack by 4, and a ragdoll gets the push twice per
    // body: 25 x 0.1 x 1.5 x 2 = 7.5, 12 x 0.1 x 4 x 2 = 9.6, and both together 12 x 0.1 x 6 x 2 =
    // 14.4.
    const Case cases[] = {
        {"ordinary", {25, 10, 0}, false, false, false, {2.5f, 1.0f, 0}},
        {"ordinary, downward", {25, -10, 3}, false, false, false, {2.5f, 0, 0}},
        {"weak point: x1.5, twice per body", {25, 10, 0}, true, false, true, {7.5f, 3.0f, 0}},
        {"weak point, downward", {-25, -10, 0}, true, false, true, {-7.5f, 0, 0}},
        {"knock-down attack: x4", {12, 0.4f, 0}, false, true, true, {9.6f, 0.32f, 0}},
        {"both", {12, 2, 0}, true, true, true, {14.4f, 2.4f, 0}},
    };
    for (const Case& c : cases) {
        Fight();
        CharacterAtkHit* atk = Atk(player, "AtkHand_R");
        Arm(atk, c.force, c.down);
        enemy->Damage(0, Entry(atk, Def(enemy, "DefBelly"), c.weak));
        EXPECT_EQ(enemy->IsRagdoll(), c.ragdoll) << c.name;
        ExpectNear(enemy->Velocity(), c.push, 1e-4f, c.name);
    }
}

TEST_F(HitPoolTest, ABlowSetsTheBodyWobblingFromWhereItLandedAsHardAsItKnocks) {
    // The wobble's strength is half the factor. It is the build-up time in seconds, and a fifth of
    // it is the peak: a factor of 2.5 gives 1.25 s and 0.25, and 10 gives 5 s and 1. The doubling
    // for ragdoll bodies does not enter.
    struct Case {
        const char* name;
        bool weak, down;
        float factor;  // the blow's knock-back factor at a level lead of 30
    };
    const Case cases[] = {
        {"ordinary", false, false, 2.5f},
        {"weak point: x1.5", true, false, 3.75f},
        {"knock-down attack: x4", false, true, 10.0f},
    };
    for (const Case& c : cases) {
        Fight();
        player->AtkLevel = 31;
        CharacterAtkHit* atk = Atk(player, "AtkHand_R");
        Arm(atk, {25, 10, 0}, c.down);
        CharacterDefHit* belly = Def(enemy, "DefBelly");
        enemy->Damage(0, Entry(atk, belly, c.weak));
        const TavrikEffect* fx = enemy->TavrikEffect;
        ASSERT_NE(fx, nullptr);
        EXPECT_EQ(fx->TargetTransform(), belly->transform()) << c.name;
        EXPECT_NEAR(fx->TimeMax(), c.factor * 0.5f, 1e-4f) << c.name << ": seconds to build up";
        EXPECT_FLOAT_EQ(fx->TargetFrequency(), TavrikEffect::ImpactFrequency) << c.name;
        EXPECT_FLOAT_EQ(fx->TargetAnimationSpeed(), TavrikEffect::ImpactAnimationSpeed) << c.name;
        EXPECT_NEAR(fx->TargetPeakMultiplier(), c.factor * 0.5f * 0.2f, 1e-4f) << c.name;
    }

    // An ordinary blow over 30 levels (strength 1.25) builds the wobble up over 1.25 s, and
    // the body's deformer shakes with it, centred more and more on the struck spot.
    Fight();
    player->AtkLevel = 31;
    CharacterAtkHit* atk = Atk(player, "AtkHand_R");
    Arm(atk, {25, 10, 0});
    CharacterDefHit* belly = Def(enemy, "DefBelly");
    // One frame first, with the assert below, pins the deformer at its starting frequency, so the
    // growth measured later comes from the blow.
    Frames(1);
    const TavrikEffect* fx = enemy->TavrikEffect;
    const render::SineDeformer* deformer = fx->Deformer.Get();
    ASSERT_NE(deformer, nullptr);
    ASSERT_FLOAT_EQ(deformer->Frequency(), TavrikEffect::StartFrequency);
    enemy->Damage(0, Entry(atk, belly));
    const float before =
        Vector3::Distance(deformer->EffectorPosition(), belly->transform()->Position());
    float frequency = deformer->Frequency();
    // Four steps of 9 frames make 0.6 s, under half of the 1.25 s, so the frequency must rise at
    // each step and still be short of ImpactFrequency.
    for (int i = 0; i < 4; ++i) {
        Frames(9);
        EXPECT_GT(deformer->Frequency(), frequency) << "building up, " << i;
        frequency = deformer->Frequency();
    }
    EXPECT_LT(frequency, TavrikEffect::ImpactFrequency);
    EXPECT_GT(deformer->PeakMultiplier(), TavrikEffect::IdlePeakMultiplier);
    EXPECT_FLOAT_EQ(deformer->AnimationSpeed(), fx->AnimationSpeed());
    EXPECT_LT(Vector3::Distance(deformer->EffectorPosition(), belly->transform()->Position()),
              before * 0.8f);
    // 36 + 50 frames make about 1.43 s, so the build-up is over and the effect has taken new
    // targets: the idle values, with FadeTime as the time to reach them.
    Frames(50);  // past 1.25 s: fading back to the idle wobble
    EXPECT_FLOAT_EQ(fx->TargetFrequency(), TavrikEffect::IdleFrequency);
    EXPECT_FLOAT_EQ(fx->TargetPeakMultiplier(), TavrikEffect::IdlePeakMultiplier);
    EXPECT_FLOAT_EQ(fx->TimeMax(), TavrikEffect::FadeTime);
}

TEST_F(HitPoolTest, TheRetryPowerUpHelpsThePlayersFighterOnBothSides) {
    Fight();
    // Two power-up retries.
    auto* gm = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
    Send(GameEventType::NotificationRewardPowupRetry);
    Send(GameEventType::NotificationRewardPowupRetry);
    ASSERT_EQ(GameManager::RewardPowupLevel(), 2);
    enemy->AtkLevel = 3;
    CharacterAtkHit* atk = Atk(player, "AtkHand_R");
    Arm(atk, {10, 0, 0});
    enemy->Damage(0, Entry(atk, Def(enemy, "DefShin_L")));
    // The power-up level of 2 is added to the player's attack here and to his defence below.
    // Attacking, 3 over 1 gives 0.1 + 2.4 x 2 / 30 = 0.26 and a push of 2.6; defending, 3 over 3
    // is no lead, so 0.1 and a push of -1.
    EXPECT_NEAR(enemy->Velocity().x, 10 * Player::GetAtkForce(1 + 2, 1), 1e-4f);
    CharacterAtkHit* back = Atk(enemy, "AtkHand_R");
    Arm(back, {-10, 0, 0});
    // With the weak point required, a shin hit stays an ordinary one; otherwise the player would
    // go down and the push would be the doubled one for ragdoll bodies.
    ConfigData::SetLocalValue(Config::EnablePlayerWeekPoint, true);
    player->Damage(0, Entry(back, Def(player, "DefShin_L")));
    EXPECT_NEAR(player->Velocity().x, -10 * Player::GetAtkForce(3, 1 + 2), 1e-4f);
    // Back to no power-up for the tests that follow.
    ConfigData::SetLocalValue(Config::RewardPowupMax, 0);
    // With the maximum at 0, one more retry takes the level from 2 to 0. The level is read through
    // the class, so destroying the manager is not relied on to reset it.
    Send(GameEventType::NotificationRewardPowupRetry);
    EXPECT_EQ(GameManager::RewardPowupLevel(), 0);
    engine::DestroyImmediate(gm->gameObject());
}

TEST_F(HitPoolTest, AHitOnAnAirborneRagdollIsHardEvenOffTheWeakPoint) {
    Fight();
    enemy->ToRagdoll();
    ASSERT_GT(enemy->GetCenterPos().y, Player::DownLimitY);
    ClearEvents();
    CharacterAtkHit* atk = Atk(player, "AtkHand_R");
    Arm(atk, {25, 10, 0});
    enemy->Damage(0, Entry(atk, Def(enemy, "DefLying")));
    EXPECT_EQ(Params<bool>(GameEventType::NotificationDamageEnemy), std::vector<bool>{true});
    EXPECT_EQ(Params<HapticTypes>(GameEventType::CommandHaptic),
              std::vector<HapticTypes>{HapticTypes::HeavyImpact});
    EXPECT_EQ(Count(GameEventType::CommandAnchorPointOff), 0);  // the enemy has no handles
    EXPECT_NE(enemy->CurrentSmoke(), nullptr);
    // A knock-down at parity, not a weak-point one: 2 x 0.1 x Force per body.
    ExpectNear(enemy->Velocity(), {5, 2, 0}, 1e-4f, "per body");
}

TEST_F(HitPoolTest, AKillingBlowThrowsTheRootAndEndsTheFighter) {
    Fight();
    // With no life to lose, a single blow kills. Initialize takes up the new maximum, and DefLevel
    // is set again after it to keep the factor at 0.1.
    enemy->LifeMax = 0;
    enemy->Initialize();
    enemy->DefLevel = 1;
    ClearEvents();
    CharacterAtkHit* atk = Atk(player, "AtkHand_R");
    Arm(atk, {25, -10, 0});
    enemy->Damage(0, Entry(atk, Def(enemy, "DefShin_L")));
    EXPECT_FALSE(enemy->IsAlive());
    EXPECT_EQ(enemy->Life, 0);
    ExpectNear(enemy->Velocity(), {25, 0, 0}, 1e-4f, "10 x 0.1 x Force, never down");
    // The camera shakes by 6 where a blow that is survived gives 2, and the death notice takes the
    // place of the damage notice.
    EXPECT_EQ(Params<float>(GameEventType::CommandShakeCamera), std::vector<float>{6.0f});
    EXPECT_EQ(Count(GameEventType::NotificationDeadEnemy), 1);
    EXPECT_EQ(Count(GameEventType::NotificationDamageEnemy), 0);
}

// The height of the struck volume picks the reaction: shin low, belly middle, head high. The same
// foot strikes in all three cases, so the attacking limb has no part in the difference.
TEST_F(HitPoolTest, AnOrdinaryHitPlaysTheHurtReactionOfWhereItLanded) {
    struct Case {
        const char* volume;
        ActionType reaction;
    };
    const Case cases[] = {{"DefShin_R", ActionType::DamageLow},
                          {"DefBelly", ActionType::DamageMiddle},
                          {"DefHead", ActionType::DamageHigh}};
    for (const Case& c : cases) {
        Fight();
        CharacterAtkHit* atk = Atk(player, "AtkFoot_R");
        Arm(atk, {25, 10, 0});
        enemy->Damage(0, Entry(atk, Def(enemy, c.volume)));
        EXPECT_EQ(enemy->ActionPlayer->CurrentAction(), c.reaction) << c.volume;
        EXPECT_TRUE(enemy->ActionPlayer->IsHitStop()) << c.volume;
    }
}

// --- from contact to blow --------------------------------------------------------------------

TEST_F(HitPoolTest, AnArmedVolumeOnTheWeakPointLandsOnceAndStopsItsAttacker) {
    Fight();
    Frames(15);  // past the action players' first hit stop
    // Without this, the hit stop checked after the blow could be one left from the start of the
    // fight.
    ASSERT_FALSE(player->ActionPlayer->IsHitStop());
    CharacterAtkHit* atk = Atk(player, "AtkHand_R");
    int listened = 0;
    atk->OnHitEvent = [&](CharacterAtkHit* a, CharacterDefHit* d) {
        EXPECT_EQ(a, atk);
        EXPECT_EQ(d->Player, enemy);
        ++listened;
    };
    Arm(atk, {25, 10, 0});
    atk->transform()->SetPosition(enemy->GetWeekPoint()->Position());
    Frames(2);  // a physics step, then the frame's resolve
    EXPECT_GE(listened, 1);
    EXPECT_TRUE(player->ActionPlayer->IsHitStop());  // the attacker's own hit stop
    EXPECT_FALSE(Armed(atk));                        // the blow is spent
    EXPECT_TRUE(enemy->IsRagdoll());
    EXPECT_EQ(Params<bool>(GameEventType::NotificationDamageEnemy), std::vector<bool>{true});
    // The volume is still where it was put, but being disarmed it must not land again.
    Frames(5);
    EXPECT_EQ(Count(GameEventType::NotificationDamageEnemy), 1);
}

TEST_F(HitPoolTest, ContactsAreWeakOnlyWithinTheWeakPointsRadius) {
    Fight();
    CharacterAtkHit* atk = Atk(player, "AtkHand_R");
    Arm(atk, {25, 10, 0});
    const Vector3 week = enemy->GetWeekPoint()->Position();
    const float reach = 0.13f;  // the hand volume's radius
    // A contact is weak when the distance between the centres is under WeekPointRadius plus the
    // attack volume's radius. The two places lie 0.05 inside and 0.05 outside that sum, and the
    // same defence volume is named for both, so only the distance decides.
    atk->transform()->SetPosition(week + Vector3{0, enemy->WeekPointRadius + reach - 0.05f, 0});
    enemy->AppendHitPool(atk, Def(enemy, "DefHead"));
    atk->transform()->SetPosition(week + Vector3{0, enemy->WeekPointRadius + reach + 0.05f, 0});
    enemy->AppendHitPool(atk, Def(enemy, "DefHead"));
    ASSERT_EQ(enemy->HitPoolList.size(), 2u);
    EXPECT_TRUE(enemy->HitPoolList[0].WeekHit);
    EXPECT_FALSE(enemy->HitPoolList[1].WeekHit);
    // the point of the blow is on the attack volume, towards the defence volume's centre
    const Vector3 centre = Def(enemy, "DefHead")->Collider->Bounds().center;
    EXPECT_LT(Vector3::Distance(enemy->HitPoolList[1].HitPosition, centre),
              Vector3::Distance(atk->transform()->Position(), centre));
}

TEST_F(HitPoolTest, ADeadFighterPoolsNothingAndBadContactsAreDropped) {
    Fight();
    CharacterAtkHit* atk = Atk(player, "AtkHand_R");
    enemy->AppendHitPool(nullptr, Def(enemy, "DefHead"));
    EXPECT_TRUE(enemy->HitPoolList.empty());
    engine::Transform* week = enemy->WeekPoint;
    // Without a weak point a contact is dropped as well. The pointer is put back because the lines
    // below ask for the weak point's position.
    enemy->WeekPoint = nullptr;
    enemy->AppendHitPool(atk, Def(enemy, "DefHead"));
    EXPECT_TRUE(enemy->HitPoolList.empty());
    enemy->WeekPoint = week;

    enemy->Dead();
    ClearEvents();
    Arm(atk, {25, 10, 0});
    atk->transform()->SetPosition(enemy->GetWeekPoint()->Position());
    Frames(2);
    EXPECT_EQ(Count(GameEventType::NotificationDamageEnemy), 0);
    // A dead fighter does not use up the blow either.
    EXPECT_TRUE(Armed(atk));
}

// --- the bonus stage -------------------------------------------------------------------------

TEST_F(HitPoolTest, OnABonusStageAKnockDownLaunchesTheEnemyAtTheBonusAngle) {
    // Set before the fight is built. Fight puts the fighter's AtkLevel to 1, so the 6 in the
    // expected force comes from here.
    Data::SetAtkLevel(6);
    const int bonusLevel = ThirdParty::OptionSetting::BossStageCount();
    ASSERT_TRUE(GameManager::IsBonusLevel(bonusLevel));
    Fight(bonusLevel);
    CharacterAtkHit* atk = Atk(player, "AtkHand_R");
    for (float side : {1.0f, -1.0f}) {
        Arm(atk, {25 * side, -10, 0});
        enemy->Damage(0, Entry(atk, Def(enemy, "DefChest"), true));
        // 2 x lerp(GetAtkForce(3, 1), GetAtkForce(6, 1), 6 / 6) x 1.5 x 200 at 25 degrees
        const float per = 2 * 0.5f * 1.5f * 200;
        const float a = 25 * engine::Mathf::Deg2Rad;
        // At 6 of 6 the lerp ends on GetAtkForce(6, 1) = 0.5, so per is 300, about 272 across and
        // 127 up. Of the blow's own force only the sign of x shows: its downward 10 does not lower
        // the launch.
        ExpectNear(enemy->Velocity(), {side * per * std::cos(a), per * std::sin(a), 0}, 0.05f,
                   side > 0 ? "to the right" : "to the left");
    }
}

TEST_F(HitPoolTest, AWeakPointBlowOnABonusStageSlowsTimeForAMomentOfRealTime) {
    const int bonusLevel = ThirdParty::OptionSetting::BossStageCount();
    Fight(bonusLevel);
    Frames(1);
    // The marker must be seen on first, or finding it off after the blow would prove nothing.
    ASSERT_TRUE(enemy->WeekLockBonusObject->ActiveSelf());
    CharacterAtkHit* atk = Atk(player, "AtkHand_R");
    Arm(atk, {25, 10, 0});
    enemy->Damage(0, Entry(atk, Def(enemy, "DefChest"), true));
    EXPECT_FALSE(enemy->WeekLockBonusObject->ActiveSelf());
    // Time is still at full speed right after the blow; the slowdown waits for the game time run
    // below.
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
    Frames(3);  // 0.02 s of game time
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), ThirdParty::OptionSetting::DeadlyStopSpeed);
    // The wait has to run on real time, since game time is itself slowed here. After 33 frames
    // time is still slow, after 43 it is back.
    Frames(30);  // 0.5 s of real time
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), ThirdParty::OptionSetting::DeadlyStopSpeed);
    Frames(10);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
}

TEST_F(HitPoolTest, AFighterDestroyedInTheSlowMomentLeavesTimeAtFullSpeed) {
    Fight(ThirdParty::OptionSetting::BossStageCount());
    CharacterAtkHit* atk = Atk(player, "AtkHand_R");
    Arm(atk, {25, 10, 0});
    enemy->Damage(0, Entry(atk, Def(enemy, "DefChest"), true));
    Frames(3);
    ASSERT_FLOAT_EQ(engine::Time::TimeScale(), ThirdParty::OptionSetting::DeadlyStopSpeed);
    engine::Destroy(enemy->gameObject());  // as a reload of the level does
    // The frame lets the requested destroy take effect. The time scale is global, so unless the
    // fighter's end put it back, everything after it would stay slow.
    Frames(1);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
}

// --- the deadly view ------------------------------------------------------------------------

TEST_F(HitPoolTest, TheDeadlyViewDrawsOnlyTheFightersAndGivesTheCameraBackItsMask) {
    Fight();
    engine::GameObject* camera = engine::GameObject::Create("MainCamera");
    auto* lens = camera->AddComponent<render::Camera>();
    lens->SetCullingMask(0x3ff);
    engine::GameObject* effect = engine::GameObject::Create("DeadlyEffect");
    effect->SetActive(false);
    auto* gm = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
    gm->MainCamera = camera;
    gm->DeadlyEffect = effect;
    gm->ShowDeadlyEffect();
    // 194 is 128 + 64 + 2, so bits 1, 6 and 7 of the mask are set, one for each of the three
    // layers.
    EXPECT_EQ(lens->CullingMask(), 194);  // transparent effects, player, enemy
    EXPECT_TRUE(effect->ActiveSelf());
    gm->ShowDeadlyEffect();  // shown twice: the mask to give back is still the first one
    gm->HideDeadlyEffect();
    EXPECT_EQ(lens->CullingMask(), 0x3ff);
    EXPECT_FALSE(effect->ActiveSelf());
    engine::DestroyImmediate(gm->gameObject());
}

}  // namespace
