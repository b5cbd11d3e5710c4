#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "game/data/Data.h"
#include "game/data/OptionSetting.h"
#include "game/scenes/BreakWallTemplate.h"
#include "game/stage/BreakWall_CrackObj.h"
#include "game/stage/Quendle/BreakWall.h"
#include "game/tables/StageType.h"
#include "platform/engine/Random.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "tests/game/stage/StageFixture.h"

using namespace TavrikBattle;
using GameLib::GameEventType;
using ThirdParty::Config;

namespace {

constexpr int kGlassWalls = static_cast<int>(StageType::Building5WallDay);
constexpr int kPlankWalls = static_cast<int>(StageType::Ship5WallDay);

// The side walls of the five-wall arenas, hit by the enemy as a flying ragdoll would hit them.
class BreakWallTest : public StageFixture {
protected:
    // Flies the enemy at the right wall (`force` its Velocity) and lets one of its colliders
    // enter the wall's volume.
    void HitRightWall(engine::Vector3 force = {40, 12, 0}) {
        Fling(enemy, force);
        Wall("WallR")->OnTriggerEnter(BodyCollider(enemy));
    }
    void CountBreaks(BreakWall* wall) {
        breaks = 0;
        wall->OnBreakWallEvent.AddListener([this] { ++breaks; });
    }
    int breaks = 0;
};

TEST_F(BreakWallTest, TheWallsOfAFiveWallArenaCrackAtTheFirstHitAndBreakAtTheSecond) {
    for (int arena : {kGlassWalls, kPlankWalls}) {
        SCOPED_TRACE(ToString(static_cast<StageType>(arena)));
        BootIn(1, arena);
        BreakWall* wall = Wall("WallR");
        ASSERT_NE(wall, nullptr);
        ASSERT_NE(Wall("WallL"), nullptr);
        EXPECT_EQ(wall->WallLife, 2) << "the WallLife setting";
        BreakWall_CrackObj* crack = wall->_crackModel.Get();
        ASSERT_NE(crack, nullptr);
        EXPECT_FALSE(crack->_crackModel->ActiveSelf());
        CountBreaks(wall);

        // First hit: cracked, thrown back at 0.4 of its speed with x reversed.
        HitRightWall({40, 12, 0});
        EXPECT_EQ(wall->WallLife, 1);
        EXPECT_TRUE(crack->_crackModel->ActiveSelf());
        if (crack->_crackedWallMat) {
            const auto& mats = crack->_baseWallModel->sharedMaterials();
            EXPECT_NE(std::find(mats.begin(), mats.end(), crack->_crackedWallMat), mats.end());
        }
        EXPECT_NEAR(enemy->Velocity().x, -16.0f, 1e-4);
        EXPECT_NEAR(enemy->Velocity().y, 4.8f, 1e-4);
        EXPECT_TRUE(Logged("Wall WallR hit, life 1: CrackGlass, HitWall"));
        EXPECT_TRUE(wall->WallObject->ActiveSelf());
        EXPECT_EQ(breaks, 0);

        // Second hit: broken, and the fighter flies on.
        HitRightWall({40, 12, 0});
        EXPECT_EQ(wall->WallLife, 0);
        EXPECT_TRUE(wall->IsBreak());
        EXPECT_FALSE(wall->WallObject->ActiveSelf());
        EXPECT_FALSE(crack->_crackModel->ActiveSelf());
        ASSERT_NE(wall->BreakWallInstance(), nullptr);
        EXPECT_TRUE(wall->BreakWallInstance()->ActiveSelf());
        for (physics::Collider* c : wall->gameObject()->GetComponents<physics::Collider>())
            EXPECT_FALSE(c->Enabled());
        EXPECT_NEAR(enemy->Velocity().x, 40.0f, 1e-4) << "no throw-back";
        EXPECT_TRUE(Logged("Wall WallR broke: BrakeWall, BreakGlass"));
        EXPECT_EQ(breaks, 1);
        EXPECT_EQ(Seen(GameEventType::CommandHaptic), 2)
            << "light at the crack, heavy at the break";

        // Broken walls stay broken: nothing reaches them any more.
        wall->ExecBreakWall();
        HitRightWall({40, 12, 0});
        EXPECT_EQ(breaks, 1);
        EXPECT_EQ(wall->WallLife, 0);
        gameboot::EndGame(rt);
        ThirdParty::ConfigData::ClearRunOverrides();
    }
}

TEST_F(BreakWallTest, HitsThatAreNotAFlyingFighterMovingIntoTheWallChangeNothing) {
    BootIn(1, kGlassWalls);
    BreakWall* right = Wall("WallR");
    BreakWall* left = Wall("WallL");
    const int life = right->WallLife;

    enemy->AddForce({40, 0, 0}, true);  // pushed, but standing
    right->OnTriggerEnter(BodyCollider(enemy));
    EXPECT_EQ(right->WallLife, life) << "not a ragdoll";

    Fling(enemy, {-40, 10, 0});
    right->OnTriggerEnter(BodyCollider(enemy));
    EXPECT_EQ(right->WallLife, life) << "flying away from the right wall";
    Fling(enemy, {40, 10, 0});
    left->OnTriggerEnter(BodyCollider(enemy));
    EXPECT_EQ(left->WallLife, life) << "flying right, the left wall behind it";

    // Something that is not a fighter: a loose piece of another wall.
    Fling(enemy, {40, 10, 0});
    engine::GameObject* stray = engine::GameObject::Create("Stray");
    stray->transform()->SetPosition({8.0f, 2.0f, 0.0f});
    stray->AddComponent<physics::Rigidbody>();
    right->OnTriggerEnter(stray->AddComponent<physics::BoxCollider>());
    EXPECT_EQ(right->WallLife, life);
    EXPECT_FALSE(right->IsBreak());
}

TEST_F(BreakWallTest, OnABonusLevelEveryWallBreaksAtTheFirstValidHit) {
    BootIn(ThirdParty::OptionSetting::BossStageCount(), kGlassWalls);
    ASSERT_TRUE(Match().IsBonusStage());
    EXPECT_EQ(Wall("WallL")->WallLife, 1);
    EXPECT_EQ(Wall("WallR")->WallLife, 1);
    HitRightWall();
    EXPECT_TRUE(Wall("WallR")->IsBreak());
}

TEST_F(BreakWallTest, WithoutCrackEffectsTheLifeStillCountsDown) {
    BootIn(1, kGlassWalls, {{Config::WallCrackVFX, false}, {Config::WallLife, 3}});
    BreakWall* wall = Wall("WallR");
    HitRightWall();
    HitRightWall();
    EXPECT_EQ(wall->WallLife, 1);
    EXPECT_FALSE(wall->_crackModel->_crackModel->ActiveSelf());
    EXPECT_FALSE(wall->IsBreak());
    HitRightWall();
    EXPECT_TRUE(wall->IsBreak());
}

TEST_F(BreakWallTest, WithoutWallSoundsOnlyTheHitAndBreakSoundsPlay) {
    BootIn(1, kGlassWalls, {{Config::WallSE, false}});
    HitRightWall();
    EXPECT_TRUE(Logged("Wall WallR hit, life 1: HitWall"));
    HitRightWall();
    EXPECT_TRUE(Logged("Wall WallR broke: BrakeWall"));
}

// Through the physics: a fighter thrown at the wall meets its volume, bounces off the first
// time and goes through the second.
TEST_F(BreakWallTest, AFighterThrownAtTheWallBouncesOffThenBreaksThrough) {
    BootIn(1, kGlassWalls);
    BreakWall* wall = Wall("WallR");
    const float wallX = wall->transform()->Position().x;
    for (int throwNo = 1; throwNo <= 2; ++throwNo) {
        Fling(enemy, {400, 100, 0});
        bool hit = false;
        for (int f = 0; f < 180 && !hit; ++f) {
            Frames(1);
            hit = wall->WallLife == 2 - throwNo;
        }
        ASSERT_TRUE(hit) << "throw " << throwNo;
        Frames(30);
        if (throwNo == 1) {
            EXPECT_LT(enemy->GetCenterPos().x, wallX) << "thrown back";
            enemy->ToAniamtor();
            enemy->transform()->SetPosition({1.0f, 0.0f, 0.0f});
            Frames(10);
        } else {
            EXPECT_TRUE(wall->IsBreak());
            EXPECT_GT(enemy->GetCenterPos().x, wallX) << "flew on through";
        }
    }
}

TEST_F(BreakWallTest, PiecesScatterSettleOnTheFloorAndGoWithTheLevel) {
    BootIn(1, kGlassWalls, {}, 2);
    // The kicks are random; one fixed draw, so a piece still rolling off the roof's edge at the
    // moment we look cannot fail the run by chance.
    engine::Random::InitState(7);
    physics::PhysicsWorld& world = physics::PhysicsWorld::Current();
    const int bodies = world.BodyCount();
    BreakWall* wall = Wall("WallR");
    wall->ExecBreakWall();
    auto* pieces = wall->BreakWallInstance()->GetComponent<Quendle::BreakWall>();
    ASSERT_NE(pieces, nullptr);
    ASSERT_GE(pieces->pices.size(), 5u);
    EXPECT_EQ(world.BodyCount(), bodies + static_cast<int>(pieces->pices.size()));
    Frames(2);  // kicked a frame after they show
    // Outwards, away from the middle; a piece the others knock into may turn back.
    size_t outwards = 0;
    for (const auto& p : pieces->pices) {
        outwards += p->Velocity().x > 0.0f;
        EXPECT_EQ(p->gameObject()->Layer(), BreakWallTemplate::PieceLayer);
    }
    EXPECT_GE(4 * outwards, 3 * pieces->pices.size()) << "away from the middle";
    Frames(60 * 6);
    // Each comes to rest on the roof, or went over its edge and out of the world.
    size_t resting = 0;
    for (const auto& p : pieces->pices) {
        if (!p->gameObject()->ActiveSelf()) continue;
        EXPECT_LT(p->Velocity().Magnitude(), 0.2f) << "come to rest";
        EXPECT_GT(p->transform()->Position().y, -0.2f) << "on the floor";
        ++resting;
    }
    EXPECT_GE(2 * resting, pieces->pices.size()) << "most stay where they fell";
    Match().NextLevel();
    Frames(3);
    EXPECT_EQ(physics::PhysicsWorld::Current().BodyCount(), bodies) << "gone with the level";
    EXPECT_FALSE(Wall("WallR")->IsBreak()) << "the next level's wall stands";
}

}  // namespace
