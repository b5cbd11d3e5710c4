/*
 * Checks how a shield wears down block by block and how an EX attack turns one release into a
 * flurry of jabs. The shield tests mostly drive a bare shield built by hand, calling its methods
 * directly and reading back looks, collider and events; one puts the shield on a real fighter and
 * feeds that fighter's hit pool. The EX tests build both fighters, start the fight, place a hand
 * anchor, send the event and step frames until the attack ends. Event checks read the log kept by
 * the fixture, so ClearEvents has to come just before the action being measured.
 */
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "game/enemy/Enemy.h"
#include "game/fighters/ShieldController.h"
#include "platform/engine/Random.h"
#include "platform/render/ParticleSystem.h"
#include "platform/sdk/HapticTypes.h"
#include "tests/game/hits/HitsFixture.h"

using namespace TavrikBattle;
using engine::GameObject;
using engine::Vector3;
using GameLib::GameEventType;
using sdk::HapticTypes;
using ThirdParty::Config;
using ThirdParty::ConfigData;
using JointId = JointAnchor::JointId;

namespace {

using ShieldTest = HitsFixture;
using ExAttackTest = HitsFixture;

// A bare shield with `models` looks, a broken look and its defence volume.
ShieldController* MakeShield(int models) {
    // The parts are attached after AddComponent but before a frame has run, so they are in place
    // when Init comes before the first frame. A test that needs the initial look must therefore
    // call Frames(1) itself.
    GameObject* go = GameObject::Create("Shield");
    auto* shield = go->AddComponent<ShieldController>();
    for (int i = 0; i < models; ++i)
        shield->_shieldModels.push_back(
            GameObject::Create("Look" + std::to_string(i), go->transform()));
    shield->_breakedWallObj = GameObject::Create("Broken", go->transform());
    shield->_breakedWallObj->SetActive(false);
    GameObject* def = GameObject::Create("DefShield", go->transform());
    auto* volume = def->AddComponent<CharacterDefHit>();
    volume->Site = CharacterDefHit::HitSite::Shield;
    // Breaking the shield switches this collider off, which the life test reads back through the
    // volume.
    volume->Collider = def->AddComponent<physics::BoxCollider>();
    return shield;
}

// Gives the index of the active look, or -1 when none is active. With several active it fails the
// expectation but still returns the highest index, so the caller's comparison also runs.
int Showing(const ShieldController& shield) {
    int shown = -1, count = 0;
    for (size_t i = 0; i < shield._shieldModels.size(); ++i)
        if (shield._shieldModels[i]->ActiveSelf()) {
            shown = static_cast<int>(i);
            ++count;
        }
    EXPECT_LE(count, 1) << "one look at a time";
    return shown;
}

// --- the shield ------------------------------------------------------------------------------

TEST_F(ShieldTest, EachBlockShowsTheNextMoreWornLook) {
    // The look shown is min(life, models - 1) - 1. With 4 looks, life 3 gives min(3, 3) - 1 = 2;
    // with 3 looks, lives 3 and 2 both give 1; with a single look the result is -1 from the start.
    struct Case {
        int models;
        std::vector<int> shown;  // after Init, then after each block; -1: none
    };
    const Case cases[] = {
        {4, {2, 1, 0, -1}},
        {3, {1, 1, 0, -1}},  // fewer looks than life: the first block still shows look 1
        {1, {-1, -1, -1, -1}},
    };
    for (const Case& c : cases) {
        ShieldController* shield = MakeShield(c.models);
        Frames(1);  // Init before the first frame
        // The four entries of each case rest on a life of 3: one state after Init and one after
        // each of three blocks. Another starting life would make the lists meaningless, hence the
        // ASSERT.
        ASSERT_EQ(shield->_shieldLife, 3);
        EXPECT_EQ(Showing(*shield), c.shown[0]) << c.models << " looks";
        for (size_t hit = 1; hit < c.shown.size(); ++hit) {
            shield->HitShield();
            EXPECT_EQ(Showing(*shield), c.shown[hit]) << c.models << " looks, block " << hit;
        }
        // Removes this case's shield at once, so that the next case starts without it in the
        // scene.
        engine::DestroyImmediate(shield->gameObject());
    }
}

TEST_F(ShieldTest, LooksAreSetBackOnTheShield) {
    ShieldController* shield = MakeShield(4);
    shield->_shieldModels[1]->transform()->SetLocalPosition({1, 2, 3});
    // Called directly with life 2, which picks look 1, the one moved out of place above.
    shield->UpdateShieldModel(2);
    EXPECT_EQ(shield->_shieldModels[1]->transform()->LocalPosition(), Vector3::Zero());
    EXPECT_TRUE(shield->_shieldModels[1]->ActiveSelf());
}

TEST_F(ShieldTest, LifeComesFromTheSettingAndTheLastBlockBreaksIt) {
    // Set before the shield's first frame, because Init takes the life from it.
    ConfigData::SetLocalValue(Config::ShieldLife, 2);
    ShieldController* shield = MakeShield(4);
    Frames(1);
    ASSERT_EQ(shield->_shieldLife, 2);
    auto* volume = shield->GetComponentInChildren<CharacterDefHit>();
    ClearEvents();
    shield->HitShield();
    EXPECT_EQ(Params<HapticTypes>(GameEventType::CommandHaptic),
              std::vector<HapticTypes>{HapticTypes::LightImpact});
    EXPECT_FALSE(shield->_breakedWallObj->ActiveSelf());
    EXPECT_TRUE(volume->Collider->Enabled());

    // Dropping the first block's light haptic lets the list below hold the breaking block's haptic
    // alone.
    ClearEvents();
    shield->HitShield();
    EXPECT_TRUE(shield->IsBroken());
    EXPECT_TRUE(shield->_breakedWallObj->ActiveSelf());
    EXPECT_EQ(Params<HapticTypes>(GameEventType::CommandHaptic),
              std::vector<HapticTypes>{HapticTypes::HeavyImpact});
    // Params keeps only arguments whose stored type matches exactly, so the event has to carry an
    // engine::Component pointer; a ShieldController pointer would be left out and the size check
    // would fail.
    const auto broken = Params<engine::Component*>(GameEventType::NotificationBreakShield);
    ASSERT_EQ(broken.size(), 1u);
    EXPECT_EQ(broken[0], shield);
    EXPECT_FALSE(volume->Collider->Enabled()) << "blows reach the body behind a broken shield";

    // A blow on a broken shield gives the break feedback again and stays at 0.
    shield->HitShield();
    EXPECT_EQ(shield->_shieldLife, 0);
    // Two, because the log has not been cleared since before the breaking block: one event from
    // that block and one from the extra blow.
    EXPECT_EQ(Count(GameEventType::NotificationBreakShield), 2);
}

TEST_F(ShieldTest, TheFightersShieldTakesEveryBlowUntilItBreaks) {
    Build();
    StartFight();
    enemy->SetShield(true);
    Frames(1);
    ClearEvents();
    CharacterAtkHit* atk = Atk(player, "AtkHand_R");
    CharacterDefHit* shieldVolume = Def(enemy, "DefShield");
    // Each round rearms the hand and offers the same blow to both the shield and the chest, then
    // resolves the pool without running a frame. Three rounds use up the shield, and even the one
    // that breaks it must not pass damage to the chest.
    for (int block = 0; block < 3; ++block) {
        Arm(atk, {25, 10, 0});
        enemy->HitPoolList.push_back(Entry(atk, shieldVolume));
        enemy->HitPoolList.push_back(Entry(atk, Def(enemy, "DefChest"), true));
        enemy->CheckHitPool();
    }
    EXPECT_EQ(Count(GameEventType::NotificationDamageEnemy), 0);
    EXPECT_EQ(Count(GameEventType::NotificationBreakShield), 1);
    EXPECT_FALSE(shieldVolume->Collider->Enabled());
}

// --- the EX attack ---------------------------------------------------------------------------

// The jabs of one flurry as the attack volume sees them: each new arming is one jab.
struct Jab {
    Vector3 force;
    bool down;
};

TEST_F(ExAttackTest, TenJabsGoThroughTheRootAwayFromTheReleasePoint) {
    Build();
    StartFight();
    Frames(1);
    // A fixed seed makes the scatter of the jabs the same on every run.
    engine::Random::InitState(7);
    JointAnchor* hand = player->GetJointPoint(JointId::HandR);
    CharacterAtkHit* atk = Atk(player, "AtkHand_R");
    const Vector3 root = hand->LinkRootTransform->Position();
    // released 2.8 units to the left of the root
    hand->transform()->SetPosition(root + Vector3{-2.8f, 0, 0});
    ClearEvents();

    std::vector<Jab> jabs;
    // Notes a jab when the volume is armed with a force unlike the last one noted, so a jab that
    // stays armed over several frames counts once. It is also called right after Send, before any
    // frame, to catch a jab armed by the event itself.
    auto watch = [&] {
        if (Armed(atk) && (jabs.empty() || jabs.back().force != atk->Force))
            jabs.push_back({atk->Force, atk->AttrDown});
    };
    Send(GameEventType::NotificationExAttackPlayer, JointId::HandR);
    EXPECT_TRUE(player->IsExAttack());
    EXPECT_FALSE(enemy->IsExAttack());
    watch();
    int frames = 0;
    // The cap of 300 frames keeps a flurry that never ends from hanging the test; the bounds below
    // then report it. At 60 frames a second they allow about 2 to 2.4 seconds.
    while (player->IsExAttack() && frames < 300) {
        // a jab that lands switches the volume off; the next jab arms it again
        if (frames % 7 == 3) atk->Collider->SetEnabled(false);
        Frames(1);
        ++frames;
        watch();
    }
    EXPECT_GE(frames, 120);
    EXPECT_LE(frames, 142);
    ASSERT_EQ(jabs.size(), 10u);
    const float exPow = ConfigData::GetValue<float>(Config::ExAtkForcePow);
    for (const Jab& j : jabs) {
        // Undoes the scaling of the force: a force of exPow times (3, 0, 0) gives a target 3 units
        // right of the root. The jabs may scatter half a unit around that point in x and y, and
        // the extra 1e-3 absorbs float rounding.
        const Vector3 target = root + j.force / exPow;
        EXPECT_TRUE(j.down);
        EXPECT_NEAR(target.x, root.x + 3, 0.5f + 1e-3f);
        EXPECT_NEAR(target.y, root.y, 0.5f + 1e-3f);
        EXPECT_EQ(j.force.z, 0.0f);
    }
    EXPECT_EQ(Count(GameEventType::CommandAnchorPointHide), 1);
    EXPECT_EQ(Params<JointId>(GameEventType::NotificationExAttackEndPlayer),
              std::vector<JointId>{JointId::HandR});
    EXPECT_EQ(Count(GameEventType::CommandAnchorPointOn), 1);
    // The flurry must not also announce itself as an ordinary attack.
    EXPECT_EQ(Count(GameEventType::NotificationAttackPlayer), 0);
}

TEST_F(ExAttackTest, TheChargeFlashesAtTheLimbEndOnThePlayersFighterOnly) {
    Build();
    StartFight();
    ClearEvents();
    auto effects = [] {
        // Counts particle systems in the whole scene, so a rise of exactly one also rules out a
        // second flash on the enemy.
        return static_cast<int>(
            engine::Runtime::Current().FindObjectsOfType<render::ParticleSystem>().size());
    };
    const int before = effects();
    Send(GameEventType::NotificationChargeMax, JointId::FootR);
    EXPECT_EQ(effects(), before + 1);
    // no argument, a bad one: nothing
    Send(GameEventType::NotificationChargeMax);
    // The 9 travels as an int and the name below as a string, so neither argument holds a JointId.
    Send(GameEventType::NotificationChargeMax, 9);
    Send(GameEventType::NotificationExAttackPlayer, std::string("HandR"));
    EXPECT_EQ(effects(), before + 1);
    EXPECT_FALSE(player->IsExAttack());
}

TEST_F(ExAttackTest, EveryJabThatLandsKnocksDown) {
    Build();
    StartFight();
    Frames(15);
    for (Player* p : {player, enemy})
        p->AtkLevel = p->DefLevel = 1;
    CharacterAtkHit* atk = Atk(player, "AtkHand_R");
    JointAnchor* hand = player->GetJointPoint(JointId::HandR);
    hand->transform()->SetPosition(hand->LinkRootTransform->Position() + Vector3{-2, 0, 0});
    ClearEvents();
    Send(GameEventType::NotificationExAttackPlayer, JointId::HandR);
    // Until the limb rig bends the arm onto the anchor, carry the volume to the enemy's shin
    // by hand at every jab.
    Vector3 last;
    int frames = 0;
    while (player->IsExAttack() && frames++ < 300) {
        // A changed force marks a new jab, so the volume is moved once for each, before the frame
        // in which the contact can be found.
        if (Armed(atk) && atk->Force != last) {
            last = atk->Force;
            atk->transform()->SetPosition(Def(enemy, "DefShin_R")->transform()->Position());
        }
        Frames(1);
    }
    const auto damage = Params<bool>(GameEventType::NotificationDamageEnemy);
    EXPECT_GE(damage.size(), 3u);
    EXPECT_TRUE(enemy->IsRagdoll());
    EXPECT_EQ(Count(GameEventType::NotificationExAttackEndPlayer), 1);
}

TEST_F(ExAttackTest, AFlurryThatFindsNobodyLeavesTheLimbDisarmed) {
    Build();
    StartFight();
    Frames(15);
    enemy->GetComponent<Enemy>()->SetEnabled(false);  // it stands where the test puts it
    enemy->transform()->SetPosition({8, 0, 0});       // out of reach of every jab
    CharacterAtkHit* atk = Atk(player, "AtkHand_R");
    JointAnchor* hand = player->GetJointPoint(JointId::HandR);
    hand->transform()->SetPosition(hand->LinkRootTransform->Position() + Vector3{-2, 0, 0});
    Send(GameEventType::NotificationExAttackPlayer, JointId::HandR);
    for (int frames = 0; player->IsExAttack() && frames < 300; ++frames)
        Frames(1);
    // Tells a flurry that ended by itself from a loop stopped by the cap; the disarmed check means
    // nothing while jabs are still coming.
    ASSERT_FALSE(player->IsExAttack());
    EXPECT_FALSE(Armed(atk)) << "no knock-down left waiting in the hand";

    // Long after, the enemy walks into the hand: nothing happens to it.
    Frames(60);
    ClearEvents();
    // the enemy's chest on the hand
    const Vector3 chest =
        Def(enemy, "DefChest")->transform()->Position() - enemy->transform()->Position();
    // Subtracting the chest's offset from the body puts the chest, not the feet, at the hand's x.
    // With the hand at x = 1 and the chest 0.2 ahead of the body, the enemy goes to 0.8.
    enemy->transform()->SetPosition({atk->transform()->Position().x - chest.x, 0, 0});
    Frames(10);
    EXPECT_EQ(Count(GameEventType::NotificationDamageEnemy), 0);
    EXPECT_FALSE(enemy->IsRagdoll());
}

}  // namespace
