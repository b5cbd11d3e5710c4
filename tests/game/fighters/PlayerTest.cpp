/*
 * Tests the fighter's body on the bare floor of the fixture: how it is built, how it turns, falls,
 * gets up, dies, and what it answers on the event bus. Most tests build both fighters, start the
 * fight with the set-up and start events, change one thing and run frames at 60 per second. The
 * start matters because a waiting fighter neither turns nor dies. The knock-down tests follow one
 * path: to the ragdoll, the throw, the hips coming to rest, the get-up clip and control handed
 * back. Events sent are counted from the list kept by the fixture, which is cleared when only
 * later ones matter.
 */
#include <algorithm>
#include <cmath>
#include <string>

#include "game/core/LayerName.h"
#include "game/core/TagName.h"
#include "game/data/OptionSetting.h"
#include "game/enemy/Enemy.h"
#include "game/fighters/ActionPlayer.h"
#include "game/fighters/CharacterAtkHit.h"
#include "game/fighters/CharacterDefHit.h"
#include "game/fighters/FollowTarget.h"
#include "game/fighters/ShieldController.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/ragdoll/RagdollBlender.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "tests/game/fighters/FighterFixture.h"

using namespace TavrikBattle;
using engine::GameObject;
using engine::Vector3;
using GameLib::GameEventType;
using ThirdParty::Config;
using ThirdParty::ConfigData;

namespace {

using PlayerTest = FighterFixture;

// Compares axis by axis, so the tolerance is per component and not a distance. A tolerance of 0
// asks for exact equality.
void ExpectNear(Vector3 a, Vector3 b, float eps, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, eps) << what;
    EXPECT_NEAR(a.y, b.y, eps) << what;
    EXPECT_NEAR(a.z, b.z, eps) << what;
}

// Gives the whole ragdoll one speed, so that no joint pulls the hips away from the speed under
// test.
void SetAllVelocities(const Player& p, Vector3 v) {
    for (physics::Rigidbody* b : p.RagdollRigidbodyList())
        b->SetVelocity(v);
}

// --- the body as built ---------------------------------------------------------------------

TEST_F(PlayerTest, TheTemplateGivesEachSideItsLayerVolumesRagdollAndAnchors) {
    Build();
    for (Player* p : {player, enemy}) {
        const int layer = p->IsPlayer() ? GameLib::LayerName::PLAYER : GameLib::LayerName::ENEMY;
        const char* tag = p->IsPlayer() ? GameLib::TagName::Player : GameLib::TagName::Enemy;
        // The root, the hips and the hat root are samples from different depths of the hierarchy;
        // a layer set on the root alone would fail on the other two.
        for (engine::Transform* t : {p->transform(), p->HipRigidbody->transform(), p->HatRoot})
            EXPECT_EQ(t->gameObject()->Layer(), layer) << t->gameObject()->Name();
        // Parts of one fighter must not collide with each other, or the ragdoll bodies and the
        // root would push one another apart. The check after the loop makes sure that the two
        // sides do still collide.
        EXPECT_TRUE(physics::Physics::GetIgnoreLayerCollision(layer, layer));

        ASSERT_EQ(p->RagdollRigidbodyList().size(), 11u);
        // While the animator leads, the ragdoll bodies are kinematic and only the root body is
        // moved by the physics.
        for (physics::Rigidbody* b : p->RagdollRigidbodyList())
            EXPECT_TRUE(b->IsKinematic());
        EXPECT_EQ(p->HipRigidbody->gameObject()->Name(), "Hips");
        EXPECT_FALSE(p->Rigidbody->IsKinematic());

        ASSERT_EQ(p->AttackColliderList.size(), 5u);  // unarmed at level 1
        for (physics::Collider* c : p->AttackColliderList) {
            // Attack volumes start switched off and are triggers, so they report a hit without
            // pushing.
            EXPECT_FALSE(c->Enabled());
            EXPECT_TRUE(c->IsTrigger());
            EXPECT_EQ(c->GetComponent<CharacterAtkHit>()->Player, p);
        }
        int defence = 0;
        // Inactive objects are included on purpose: the lying volume and the shield's are switched
        // off at this point, and ten would not be reached without them.
        for (auto* def : p->gameObject()->GetComponentsInChildren<CharacterDefHit>(true)) {
            EXPECT_EQ(def->Player, p);
            EXPECT_TRUE(def->gameObject()->CompareTag(tag));
            EXPECT_TRUE(def->Collider && def->Collider->IsTrigger());
            ++defence;
        }
        EXPECT_EQ(defence, 10);  // eight on the body, the lying one and the shield's
        // Only four of the ten defence volumes are in this list, from which the weak point is
        // chosen.
        EXPECT_EQ(p->DefHitList.size(), 4u);
        ASSERT_NE(p->WeekPoint, nullptr);

        ASSERT_EQ(p->JointAnchorList.size(), 5u);
        for (int id = 0; id < JointAnchor::JointIdCount; ++id) {
            JointAnchor* a = p->GetJointPoint(static_cast<JointAnchor::JointId>(id));
            ASSERT_NE(a, nullptr);
            EXPECT_TRUE(a->LinkTransform && a->LinkRootTransform && a->JointTransform);
            // The anchor must be found both by its limb and by its attack volume, and both ways
            // have to lead to the same one.
            EXPECT_EQ(p->GetJointPoint(a->AttackCollider->GetComponent<CharacterAtkHit>()), a);
        }
        EXPECT_FALSE(p->RigidbodyDefHit->gameObject()->ActiveSelf());
        EXPECT_FALSE(p->ShieldController->gameObject()->ActiveSelf());
        // The get-up flag is already set on a freshly built fighter; the start of the fight clears
        // it.
        EXPECT_TRUE(p->IsGetup());
    }
    EXPECT_FALSE(physics::Physics::GetIgnoreLayerCollision(GameLib::LayerName::PLAYER,
                                                           GameLib::LayerName::ENEMY));
}

TEST_F(PlayerTest, BothFightersStandOnTheFloorFacingEachOther) {
    Build();
    enemy->GetComponent<TavrikBattle::Enemy>()->SetEnabled(false);  // no pattern moves it
    StartFight();
    // Three seconds give the body time to settle and the turn time to finish.
    Frames(180);
    for (Player* p : {player, enemy}) {
        EXPECT_TRUE(p->IsAlive());
        EXPECT_FALSE(p->IsRagdoll());
        EXPECT_NEAR(p->transform()->Position().y, 0.0f, 0.05f);
        EXPECT_GT(p->GetCenterPos().y, 0.8f);
        EXPECT_LT(p->GetCenterPos().y, 1.0f);
    }
    // The places given by the fixture are kept, so neither gravity nor the animation makes the
    // fighters drift.
    EXPECT_NEAR(player->transform()->Position().x, -1.0f, 0.01f);
    EXPECT_NEAR(enemy->transform()->Position().x, 0.7f, 0.01f);
    EXPECT_GT(player->transform()->Forward().x, 0.999f);
    EXPECT_LT(enemy->transform()->Forward().x, -0.999f);
}

// --- facing ----------------------------------------------------------------------------------

TEST_F(PlayerTest, FacingMovesAQuarterOfTheWayEachFrame) {
    // The yaw at the start and the forward direction expected one frame later.
    struct Case {
        float yaw;
        Vector3 next;
    };
    // From yaw 120 the forward is (0.866, 0, -0.5). A quarter of the way to (1, 0, 0) is (0.900,
    // 0, -0.375), and brought back to length 1 that is (0.923, 0, -0.385). From -90 the blend
    // gives (-0.5, 0, 0), which normalises to the same wrong direction again.
    const Case cases[] = {
        {120, {0.923f, 0, -0.385f}},  // as the match places it, the opponent on +x
        {-90, {-1, 0, 0}},            // exactly the wrong way: the blend keeps it
        {90, {1, 0, 0}},
    };
    for (const Case& c : cases) {
        Build();
        StartFight();
        // Set after the build, which turns the player to 120 itself.
        player->transform()->SetRotation(engine::Quaternion::Euler(0, c.yaw, 0));
        Frames(1);
        ExpectNear(player->transform()->Forward(), c.next, 2e-3f, "yaw " + std::to_string(c.yaw));
    }
}

TEST_F(PlayerTest, AWaitingFighterDoesNotTurn) {
    Build();
    Send(GameEventType::NotificationInitLevel);
    Frames(10);
    // This is the forward of yaw 120 as built: ten frames have not moved it.
    ExpectNear(player->transform()->Forward(), {0.866f, 0, -0.5f}, 1e-3f, "waiting");
}

// --- weak point ------------------------------------------------------------------------------

TEST_F(PlayerTest, TheWeakPointIsTheDefenceVolumeAtTheTypeModuloTheirCount) {
    Build();
    struct Case {
        size_t volumes;
        int type;
        size_t index;
    };
    // 7 over 3 volumes leaves 1, and 7 over 4 leaves 3. A type of -1 wraps to the last volume, 3,
    // where the plain C++ remainder would be -1 and point outside the list.
    const Case cases[] = {{3, 7, 1}, {4, 7, 3}, {4, 0, 0}, {4, -1, 3}, {1, 5, 0}};
    // A copy, because the loop cuts the fighter's own list down to the number of volumes in each
    // case.
    const std::vector<CharacterDefHit*> all = enemy->DefHitList;
    for (const Case& c : cases) {
        enemy->DefHitList.assign(all.begin(), all.begin() + static_cast<long>(c.volumes));
        enemy->SetWeekPoint(c.type);
        EXPECT_EQ(enemy->GetWeekPoint(), all[c.index]->transform()) << c.volumes << " " << c.type;
        // Both markers are given the new target, also the one not shown, so switching between them
        // later needs no new target.
        for (GameObject* marker : {enemy->WeekLockObject, enemy->WeekLockBonusObject})
            EXPECT_EQ(marker->GetComponent<GameLib::FollowTarget>()->Target.Get(),
                      all[c.index]->transform());
    }
    // No volume to choose from: the designer is told and the old weak point stays.
    enemy->DefHitList.clear();
    enemy->SetWeekPoint(2);
    // The last case left volume 0 as the weak point, and the call on the empty list must not
    // change it.
    EXPECT_EQ(enemy->GetWeekPoint(), all[0]->transform());
}

TEST_F(PlayerTest, MarkersShowOnePerStageKindAndFollowTheWeakPoint) {
    Build();
    // The markers need frames to be moved onto their target before their position is compared.
    Frames(2);
    EXPECT_TRUE(enemy->WeekLockObject->ActiveSelf());
    EXPECT_FALSE(enemy->WeekLockBonusObject->ActiveSelf());
    ExpectNear(enemy->WeekLockObject->transform()->Position(), enemy->GetWeekPoint()->Position(),
               1e-4f, "marker on the weak point");
    enemy->SetWeekPointBonus(true);
    EXPECT_FALSE(enemy->WeekLockObject->ActiveSelf());
    EXPECT_TRUE(enemy->WeekLockBonusObject->ActiveSelf());
    // Hiding takes away both markers, whichever kind of stage is on.
    enemy->HideWeekPoint();
    EXPECT_FALSE(enemy->WeekLockObject->ActiveSelf());
    EXPECT_FALSE(enemy->WeekLockBonusObject->ActiveSelf());
}

TEST_F(PlayerTest, TheMarkerStaysOnTheWeakPointThroughTheRagdollAndTheGetUp) {
    Build();
    StartFight();
    enemy->ToRagdoll();
    // The body may carry over motion from before the fall; it is cleared so that the throw alone
    // moves it.
    enemy->ClearForceRagdoll();
    enemy->AddForceRagdoll({60, 24, 0});
    // Held across the frames, as the marker object stays the same and only its position follows
    // the weak point.
    const engine::Transform* marker = enemy->WeekLockObject->transform();
    float worst = 0;
    int down = 0, gettingUp = 0;
    // Runs through both phases, down and getting up, for at most 900 frames, which is 15 seconds.
    for (int frame = 0; frame < 900 && (enemy->IsRagdoll() || enemy->IsGetup()); ++frame) {
        Frames(1);
        down += enemy->IsRagdoll();
        gettingUp += !enemy->IsRagdoll() && enemy->IsGetup();
        // Taken after every frame and kept as the largest gap, so a marker that lags for a single
        // frame at the switch between ragdoll and animation is caught.
        worst = std::max(worst, engine::Vector3::Distance(marker->Position(),
                                                          enemy->GetWeekPoint()->Position()));
    }
    // Both phases must really have been seen, or the small gap would say nothing about them.
    ASSERT_GT(down, 0);
    ASSERT_GT(gettingUp, 0);
    EXPECT_FALSE(enemy->IsGetup()) << "up again within 15 s";
    EXPECT_LT(worst, 1e-3f) << "the marker left the weak point";
}

// --- life and death --------------------------------------------------------------------------

TEST_F(PlayerTest, LifeIsNeverLoweredByKnockDownsDeathsOrResets) {
    Build();
    StartFight();
    // Three rounds, so that a small loss at each knock-down, death or reset would add up and show.
    for (int i = 0; i < 3; ++i) {
        enemy->ToRagdoll();
        enemy->AddForceRagdoll({20, 10, 0});
        Frames(20);
        enemy->Dead();
        enemy->Initialize();
        EXPECT_EQ(enemy->Life, enemy->LifeMax);
    }
    EXPECT_EQ(enemy->Life, 100);
    // The reset fills life to the current maximum, so a lowered maximum takes effect at the next
    // initialisation.
    enemy->LifeMax = 40;
    enemy->Initialize();
    EXPECT_EQ(enemy->Life, 40);
}

TEST_F(PlayerTest, LeavingTheStageKillsOnlyInTheFight) {
    struct Case {
        Vector3 root;
        bool sideLimitKills;
        bool dies;
    };
    // The side limit lies between 13.5 and 14.5 either way and kills only with the switch on. The
    // lower limit works without the switch and is measured at the hips: a root at -11.5 puts them
    // at -10.55, which dies, and one at -10.5 puts them at -9.55, which lives.
    const Case cases[] = {
        {{14.5f, 0, 0}, true, true},   {{-14.5f, 0, 0}, true, true},
        {{14.5f, 0, 0}, false, false}, {{13.5f, 0, 0}, true, false},
        {{0, -11.5f, 0}, false, true}, {{0, -10.5f, 0}, true, false},  // hips 0.95 above the root
    };
    for (const Case& c : cases) {
        Build();
        ConfigData::SetLocalValue(Config::XLimitOverGameSet, c.sideLimitKills);
        StartFight();
        // Drops the events of the set-up, so the counts below belong to this one frame.
        seen.clear();
        enemy->transform()->SetPosition(c.root);
        Frames(1);
        EXPECT_EQ(!enemy->IsAlive(), c.dies) << c.root.x << " " << c.root.y;
        // A death is announced exactly once, and the dead body turns to ragdoll in the same frame.
        EXPECT_EQ(Count(GameEventType::NotificationDeadEnemy), c.dies ? 1 : 0);
        EXPECT_EQ(enemy->IsRagdoll(), c.dies);
        EXPECT_TRUE(player->IsAlive());
    }
}

TEST_F(PlayerTest, AWaitingFighterNeverDies) {
    Build();
    Send(GameEventType::NotificationInitLevel);
    // A fighter in the fight dies at 14.5 with the side limit on; the waiting one stays alive even
    // at 20.
    enemy->transform()->SetPosition({20, 0, 0});
    Frames(3);
    EXPECT_TRUE(enemy->IsAlive());
}

TEST_F(PlayerTest, DeathIsAPermanentRagdollUntilTheNextInitialisation) {
    Build();
    StartFight();
    seen.clear();
    player->Dead();
    EXPECT_EQ(Count(GameEventType::NotificationDeadPlayer), 1);
    EXPECT_EQ(Count(GameEventType::CommandAnchorPointOff), 1);
    Frames(300);  // long enough to come to rest and wake, were it alive
    EXPECT_TRUE(player->IsRagdoll());
    // The handles went off at death and must not come back, which they would if the body at rest
    // were allowed to get up.
    EXPECT_EQ(Count(GameEventType::CommandAnchorPointOn), 0);
    // Initialisation is the way back from death: the fighter is alive, led by the animator, and
    // its ragdoll bodies are kinematic again.
    player->Initialize();
    EXPECT_TRUE(player->IsAlive());
    EXPECT_FALSE(player->IsRagdoll());
    for (physics::Rigidbody* b : player->RagdollRigidbodyList())
        EXPECT_TRUE(b->IsKinematic());
}

// --- ragdoll and get-up ----------------------------------------------------------------------

TEST_F(PlayerTest, KnockDownsSwitchToRagdollOnceAndOnlyThePlayerHidesItsHandles) {
    Build();
    StartFight();
    seen.clear();
    for (Player* p : {player, enemy}) {
        p->ToRagdoll();
        // The second call must change nothing. If it ran the switch again, the player would send
        // the command to hide the handles twice.
        p->ToRagdoll();
        EXPECT_TRUE(p->IsRagdoll());
        EXPECT_TRUE(p->IsGetup());
        // The lying volume is active only while the body is down, so a fallen fighter can still be
        // hit.
        EXPECT_TRUE(p->RigidbodyDefHit->gameObject()->ActiveSelf());
        for (physics::Rigidbody* b : p->RagdollRigidbodyList())
            EXPECT_FALSE(b->IsKinematic());
    }
    // Two fighters fell but one event is expected, since only the player's has handles to hide.
    EXPECT_EQ(Count(GameEventType::CommandAnchorPointOff), 1);
    player->ToAniamtor();
    enemy->ToAniamtor();
    EXPECT_EQ(Count(GameEventType::CommandAnchorPointOn), 1);
    EXPECT_FALSE(player->RigidbodyDefHit->gameObject()->ActiveSelf());
}

TEST_F(PlayerTest, TheHipsMustBeStillForMoreThanTheWakeUpTime) {
    // The hip speed to hold, and how often it is broken by a faster frame.
    struct Case {
        const char* name;
        float speed;
        int bounceEvery;  // frames; 0: never
        bool wakes;
    };
    // 0.09 counts as still and 0.5 does not. With a bounce at frames 6, 12, 18 and so on, at most
    // five still frames follow one another, about 0.08 seconds, so the count starts again before
    // it reaches 0.2.
    const Case cases[] = {
        {"rolling slowly", 0.09f, 0, true},
        {"sliding", 0.5f, 0, false},
        {"bouncing every few frames", 0.09f, 6, false},
    };
    for (const Case& c : cases) {
        Build();
        StartFight();
        enemy->ToRagdoll();
        // Without gravity the bodies keep the speed they are given, and falling does not add to
        // it.
        enemy->SetGrabityRagdoll(false);
        int wokeAt = -1;
        // Waking needs a little over 12 frames, so 40 frames are more than three times what a
        // still body takes.
        for (int frame = 1; frame <= 40 && wokeAt < 0; ++frame) {
            const bool bounce = c.bounceEvery && frame % c.bounceEvery == 0;
            // Set again before each frame, because the contacts and joints of the step before may
            // have changed the speeds.
            SetAllVelocities(*enemy, {bounce ? 0.5f : c.speed, 0, 0});
            Frames(1);
            if (!enemy->IsRagdoll()) wokeAt = frame;
        }
        if (c.wakes) {
            // more than 0.2 s of still frames at 60 per second
            EXPECT_GE(wokeAt, 12) << c.name;
            EXPECT_LE(wokeAt, 14) << c.name;
        } else {
            EXPECT_EQ(wokeAt, -1) << c.name;
        }
    }
}

TEST_F(PlayerTest, AThrownRagdollLandsGetsUpAndHandsControlBack) {
    Build();
    StartFight();
    enemy->ToRagdoll();
    enemy->ClearForceRagdoll();
    enemy->AddForceRagdoll({60, 24, 0});  // a knock-down at a lead of a few levels
    // Velocity gives back the last force applied, not the measured speed of the body, so it can be
    // compared exactly.
    ExpectNear(enemy->Velocity(), {60, 24, 0}, 0, "last force");
    int frames = 0;
    while (enemy->IsRagdoll() && frames < 600) {
        Frames(1);
        ++frames;
    }
    ASSERT_FALSE(enemy->IsRagdoll()) << "still down after 10 s";
    // It started at 0.7, so the throw carried it at least 1.8 along the floor.
    EXPECT_GT(enemy->GetCenterPos().x, 2.5f);  // thrown across the arena
    EXPECT_TRUE(enemy->IsGetup());             // getting up
    // the root was brought to where the body lay, on the floor
    EXPECT_NEAR(enemy->transform()->Position().x, enemy->GetCenterPos().x, 0.3f);
    // A root left in the air or under the floor would make the fighter jump when the animator
    // takes over.
    EXPECT_NEAR(enemy->transform()->Position().y, 0.0f, 0.05f);
    for (int i = 0; i < 120 && enemy->IsGetup(); ++i)
        Frames(1);
    EXPECT_FALSE(enemy->IsGetup());  // the get-up clip's end hands control back
    // Half a second more for the blend and the turn to finish, as facing goes only part of the way
    // in each frame.
    Frames(30);
    EXPECT_GT(enemy->GetCenterPos().y, 0.8f);
    EXPECT_LT(enemy->transform()->Forward().x, -0.99f);  // turned to the player again
}

TEST_F(PlayerTest, TheRagdollHoldsTogetherUnderTheHardestLaunch) {
    Build();
    StartFight();
    // Every body's distance to the body it hangs from, as built.
    std::vector<std::pair<engine::Transform*, engine::Transform*>> links;
    // Walks up from each body to the nearest parent that carries one, stepping over bones without
    // a body.
    for (physics::Rigidbody* b : enemy->RagdollRigidbodyList())
        for (engine::Transform* up = b->transform()->Parent(); up; up = up->Parent())
            if (up->GetComponent<physics::Rigidbody>()) {
                // The hips hang from the root's own body, which is not part of the ragdoll, so
                // they are left out. That is why eleven bodies give ten links.
                if (up != enemy->transform()) links.emplace_back(b->transform(), up);
                break;
            }
    ASSERT_EQ(links.size(), 10u);
    std::vector<float> rest;
    for (auto [child, parent] : links)
        rest.push_back(Vector3::Distance(child->Position(), parent->Position()));

    enemy->ToRagdoll();
    // 300 times the cosine of 25 degrees is about 272, and times the sine about 127.
    enemy->AddForceRagdoll({272, 127, 0});  // a bonus-stage launch: 300 at 25 degrees
    float worst = 0, settled = 0;
    for (int frame = 0; frame < 120; ++frame) {
        Frames(1);
        for (size_t i = 0; i < links.size(); ++i) {
            // The stretch of a link is how far its length differs from the length as built,
            // whether longer or shorter.
            float d = std::abs(
                Vector3::Distance(links[i].first->Position(), links[i].second->Position()) -
                rest[i]);
            worst = std::max(worst, d);
            // From frame 60 on, one second after the launch, the links are held to the tighter
            // limit.
            if (frame >= 60) settled = std::max(settled, d);
        }
    }
    EXPECT_LT(worst, 0.2f);                     // the lighter limbs trail for a moment...
    EXPECT_LT(settled, 0.05f);                  // ...and never come loose
    EXPECT_GT(enemy->GetCenterPos().x, 14.0f);  // far past the side limit
    EXPECT_FALSE(enemy->IsAlive());
}

TEST_F(PlayerTest, SmokeTrailsOnlyWhenTheSwitchIsOnAndEndsWithTheRagdoll) {
    Build();
    StartFight();
    ThirdParty::OptionSetting::Display_SmokeEffect = false;
    enemy->ToRagdoll();
    enemy->CreateSmokeEffect();
    EXPECT_EQ(enemy->CurrentSmoke(), nullptr);
    ThirdParty::OptionSetting::Display_SmokeEffect = true;
    enemy->CreateSmokeEffect();
    // The reference turns false once its object is destroyed, so it can be tested after the trail
    // is gone, which a plain pointer could not.
    engine::Ref<GameObject> first = enemy->CurrentSmoke();
    ASSERT_TRUE(first);
    enemy->CreateSmokeEffect();  // a second knock-down replaces the trail
    // Destruction takes effect with the frame, so one has to run before the old trail can be seen
    // as gone.
    Frames(1);
    EXPECT_FALSE(first);
    ExpectNear(enemy->CurrentSmoke()->transform()->Position(), enemy->GetCenterPos(), 1e-3f,
               "on the hips");
    engine::Ref<GameObject> second = enemy->CurrentSmoke();
    // Returning to the animator ends the trail without any call to the smoke itself.
    enemy->ToAniamtor();
    Frames(1);
    EXPECT_FALSE(second);
    EXPECT_EQ(enemy->CurrentSmoke(), nullptr);
}

TEST_F(PlayerTest, ABodyCarryingAnAttackVolumeIsNotPartOfTheRagdoll) {
    HyperCasualTemplate::Data::SetCurrentLevel(1);
    {
        engine::Runtime::BuildScope scope;
        player = Make("Player", 0, -1);
        // The club is hung on the hips inside the same build scope as the fighter, so it belongs
        // to the body from the start.
        GameObject* club = GameObject::Create("Club", player->HipRigidbody->transform());
        club->AddComponent<physics::Rigidbody>()->SetIsKinematic(true);
        club->AddComponent<physics::SphereCollider>();
        club->AddComponent<CharacterAtkHit>();
    }
    // The club would make it twelve. A weapon taken into the ragdoll would also lose its kinematic
    // state when the fighter falls.
    EXPECT_EQ(player->RagdollRigidbodyList().size(), 11u);
    for (physics::Rigidbody* b : player->RagdollRigidbodyList())
        EXPECT_NE(b->gameObject()->Name(), "Club");
}

TEST_F(PlayerTest, RootForcesAreRememberedAndUnfreezeRotationOnlyWhenAsked) {
    Build();
    StartFight();
    using physics::RigidbodyConstraints;
    // With true the rotation stays frozen, so the push moves the fighter without tipping it over.
    player->AddForce({30, 20, 0}, true);
    EXPECT_EQ(player->Rigidbody->Constraints(),
              RigidbodyConstraints::FreezeRotation | RigidbodyConstraints::FreezePositionZ);
    ExpectNear(player->Velocity(), {30, 20, 0}, 0, "last force");
    Frames(2);
    EXPECT_GT(player->Rigidbody->Velocity().x, 1.0f);  // a real push: a hop forward
    player->AddForce({0, 1, 0}, false);
    // Even with the rotation released, z stays frozen and keeps the fighter in the plane of the
    // fight.
    EXPECT_EQ(player->Rigidbody->Constraints(), RigidbodyConstraints::FreezePositionZ);
}

// --- bus -------------------------------------------------------------------------------------

TEST_F(PlayerTest, TheCharacterControllerIsOnFromLevelSetUpUntilTheFightOrARelease) {
    Build();
    Send(GameEventType::NotificationInitLevel);
    // The get-up flag stands for more than rising from the floor: it is set at level set-up as
    // well and cleared by the start.
    EXPECT_TRUE(player->IsGetup());
    EXPECT_EQ(player->GetState(), Player::State::Wait);
    Send(GameEventType::NotificationStartLevel);
    EXPECT_FALSE(player->IsGetup());
    EXPECT_EQ(player->GetState(), Player::State::Idle);
    player->ToRagdoll();
    EXPECT_TRUE(player->IsGetup());
    // Ending a drag clears the flag for the player, even from the ragdoll. The enemy below gets
    // there by the event at the end of its get-up clip.
    Send(GameEventType::NotificationDragEnd);
    EXPECT_FALSE(player->IsGetup());
    enemy->ToRagdoll();
    enemy->OnAnimationEventGatupComplete();
    EXPECT_FALSE(enemy->IsGetup());
}

TEST_F(PlayerTest, ADragMakesThePlayersWholeSkinBlinkUntilTheRelease) {
    Build();
    // Counts the skin renderers that blink now, so that a part left out shows as a smaller number.
    auto blinking = [](const Player& p) {
        int on = 0;
        for (render::Renderer* r : p.SkinRendererList)
            on += r->sharedMaterial()->GetFloat("_BlinkEnable") > 0;
        return on;
    };
    Send(GameEventType::NotificationDragStart);
    EXPECT_EQ(blinking(*player), static_cast<int>(player->SkinRendererList.size()));
    EXPECT_EQ(blinking(*enemy), 0);
    Send(GameEventType::NotificationDragEnd);
    EXPECT_EQ(blinking(*player), 0);
    // The materials are shared assets. Blinking must be set on the fighter's own instance, or it
    // would reach each user of the asset.
    EXPECT_EQ(render::Material::Load("SkinBody_Snow")->GetFloat("_BlinkEnable"),
              0);  // the asset is untouched
}

TEST_F(PlayerTest, AReleasedLimbPlaysItsAttackOnThePlayersFighterOnly) {
    Build();
    StartFight();
    struct Case {
        std::any id;
        GameLib::ActionType action;
    };
    // The limb may come as the enum or as a plain number, 3 being the left foot. A number outside
    // the limbs, such as 9, falls back to the right hand.
    const Case cases[] = {
        {JointAnchor::JointId::Head, GameLib::ActionType::Attack_Head},
        {JointAnchor::JointId::FootR, GameLib::ActionType::Attack_FootR},
        {3, GameLib::ActionType::Attack_FootL},
        {9, GameLib::ActionType::Attack_HandR},
    };
    for (const Case& c : cases) {
        Send(GameEventType::NotificationAttackPlayer, c.id);
        EXPECT_EQ(player->ActionPlayer->CurrentAction(), c.action);
        EXPECT_EQ(enemy->ActionPlayer->CurrentAction(), GameLib::ActionType::Idle);
    }
}

TEST_F(PlayerTest, TryingOnASkinChangesTheHatOrTheBodyMaterial) {
    Build();
    Send(GameEventType::NotificationOnClickSkinItem, std::string("HAT_03"));
    Frames(1);
    ASSERT_NE(player->CurrentHat(), nullptr);
    EXPECT_EQ(player->CurrentHat()->Name(), SkinSetting::Instance()->GetHatPrefab("HAT_03"));
    EXPECT_EQ(player->CurrentHat()->transform()->Parent(), player->HatRoot);
    EXPECT_FLOAT_EQ(player->CurrentHat()->transform()->LocalScale().x, Player::HatLocalScale);
    // The hat takes the layer of its fighter, as the rest of the body does.
    EXPECT_EQ(player->CurrentHat()->Layer(), GameLib::LayerName::PLAYER);
    EXPECT_NE(player->CurrentHat()->GetComponent<render::Renderer>(), nullptr);
    EXPECT_EQ(enemy->CurrentHat(), nullptr);  // the enemy ignores it

    const std::string coral = SkinSetting::Instance()->GetSkinMaterial("MAT_02");
    Send(GameEventType::NotificationOnClickSkinItem, std::string("MAT_02"));
    auto skin = player->Renderer->sharedMaterial();
    // The colour is compared and not the material itself, since the fighter may wear its own
    // instance of the asset.
    EXPECT_EQ(skin->GetColor(), render::Material::Load(coral)->GetColor());
    // All the skin parts must share one instance, so that a later change such as the blink reaches
    // the whole body.
    for (render::Renderer* r : player->SkinRendererList)
        EXPECT_EQ(r->sharedMaterial(), skin);
    EXPECT_NE(enemy->Renderer->sharedMaterial(), skin);

    GameObject* hat = player->CurrentHat();
    // An unknown name, a number and an empty value are ignored: hat and skin stay as they were
    // tried on.
    for (std::any nothing : {std::any(std::string("NO_SUCH_SKIN")), std::any(3), std::any()})
        Send(GameEventType::NotificationOnClickSkinItem, nothing);
    EXPECT_EQ(player->CurrentHat(), hat);
    EXPECT_EQ(player->Renderer->sharedMaterial(), skin);
}

TEST_F(PlayerTest, TheShieldSwapsTheControllerAndShowsItsObject) {
    Build();
    enemy->SetShield(true);
    EXPECT_TRUE(enemy->ShieldController->gameObject()->ActiveSelf());
    EXPECT_EQ(enemy->Animator->Controller(), enemy->AnimatorController_Shield);
    // Taking the shield away has to restore the default controller too, or the fighter would go on
    // moving as if it held one.
    enemy->SetShield(false);
    EXPECT_FALSE(enemy->ShieldController->gameObject()->ActiveSelf());
    EXPECT_EQ(enemy->Animator->Controller(), enemy->AnimatorController_Default);
}

TEST_F(PlayerTest, EffectsArePulledTowardsTheCamera) {
    Build();
    GameObject* cam = GameObject::Create("Camera");
    // The camera carries the main camera tag so that it can be found as the one to pull towards.
    cam->SetTag(render::Camera::kMainCameraTag);
    cam->AddComponent<render::Camera>();
    cam->transform()->SetPosition({0, 1, -10});
    GameObject* fx = player->CreateEffect(player->HitEffectDamage, {0, 1, 0});
    ASSERT_NE(fx, nullptr);
    // The camera is at the same x and y as the effect, so the pull goes wholly into z and its
    // length can be read off directly.
    ExpectNear(fx->transform()->Position(), {0, 1, -Player::EffectOffsetPow}, 1e-5f, "pulled");
    // An empty prefab makes no effect and gives null, so a caller must check the result before
    // using it.
    EXPECT_EQ(player->CreateEffect(engine::Prefab(), {0, 0, 0}), nullptr);
}

TEST_F(PlayerTest, LimbsReportTheirTimesActionsAndRecordedEnds) {
    Build();
    struct Case {
        int id;
        GameLib::ActionType action;
        float time;
    };
    // The times are in seconds, some written as frames at 60 per second: 7 frames are about 0.117.
    // A limb of -1 falls back to the right hand, as an unknown limb does on the bus.
    const Case cases[] = {{0, GameLib::ActionType::Attack_Head, 0.15f},
                          {1, GameLib::ActionType::Attack_HandL, 0.1f},
                          {2, GameLib::ActionType::Attack_HandR, 7.0f / 60},
                          {3, GameLib::ActionType::Attack_FootL, 16.0f / 60},
                          {4, GameLib::ActionType::Attack_FootR, 19.0f / 60},
                          {-1, GameLib::ActionType::Attack_HandR, 7.0f / 60}};
    for (const Case& c : cases) {
        EXPECT_EQ(Player::GetJointAction(c.id), c.action);
        EXPECT_FLOAT_EQ(player->GetActionTime(c.action), c.time);
        EXPECT_FLOAT_EQ(player->GetBackActionTime(c.action), c.time);
    }
    EXPECT_FLOAT_EQ(player->GetActionTime(GameLib::ActionType::Dead), 7.0f / 60);

    using JointId = JointAnchor::JointId;
    // Nothing recorded before the fight: the body's own position.
    ExpectNear(player->PopJointOrgPos(JointId::FootL), player->transform()->Position(), 0,
               "unrecorded");
    StartFight();
    Frames(2);
    // The tolerance allows for the idle clip, which moves the foot a little between the recording
    // and the comparison.
    ExpectNear(player->PopJointOrgPos(JointId::FootL),
               player->GetJointPoint(JointId::FootL)->LinkTransform->Position(), 0.05f, "recorded");
    player->SetJointPos(JointId::HandR, {1, 2, 0});
    ExpectNear(player->GetJointPos(JointId::HandR), {1, 2, 0}, 1e-5f, "anchor moved");
}

}  // namespace
