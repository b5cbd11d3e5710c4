/*
 * Starts a level and steps it frame by frame, arming one attack volume on the enemy's weak point
 * whenever the enemy is up and the last blow is spent, until a result is decided. Meanwhile an
 * observer on the event bus gathers the hard flag of each damage event and counts deaths. The test
 * then compares those with its own tally of blows and stand-ups.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "game/core/GameEventManager.h"
#include "game/core/GameManager.h"
#include "game/core/PlayerManager.h"
#include "game/data/Data.h"
#include "game/data/OptionSetting.h"
#include "game/fighters/CharacterAtkHit.h"
#include "game/fighters/Player.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Collider.h"
#include "tests/game/GameBoot.h"

using namespace TavrikBattle;
using GameLib::GameEventType;
using HyperCasualTemplate::Data;

namespace {

// A whole bout in the main scene, the player's blows armed by hand where the limbs would arm
// them.
class BoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        rt = gameboot::BootGame(1);
        ASSERT_NE(GameManager::Instance, nullptr);
        GameLib::GameEventManager::SetObserver([this](const GameLib::GameEvent& e) {
            if (e.EventType == GameEventType::NotificationDamageEnemy)
                hard.push_back(*e.ParamAs<bool>());
            if (e.EventType == GameEventType::NotificationDeadEnemy) ++deaths;
        });
    }
    void TearDown() override { gameboot::EndGame(rt); }

    std::unique_ptr<engine::Runtime> rt;
    std::vector<bool> hard;
    int deaths = 0;
};

TEST_F(BoutTest, WeakPointBlowsKnockTheEnemyOffTheStageAndTheBoutIsWon) {
    Player* player = PlayerManager::GetPlayer();
    Player* enemy = PlayerManager::GetEnemy();
    auto* atk =
        player->transform()->FindDeep("AtkHand_R")->gameObject()->GetComponent<CharacterAtkHit>();
    GameLib::GameEventManager::SendEvent(GameEventType::CommandStartLevel);
    int blows = 0, standUps = 0;
    bool wasDown = false;
    // The cap of 3600 frames ends a bout that is never decided, and the result check below then
    // fails on None.
    for (int frame = 0;
         frame < 60 * 60 && GameManager::Instance->DecidedResult() == GameManager::Result::None;
         ++frame) {
        const bool down = enemy->IsRagdoll() || enemy->IsGetup();
        // Counts the change from down to up, so a long stay on the ground adds one and not one per
        // frame.
        if (wasDown && !down) ++standUps;
        wasDown = down;
        // An enabled collider means the previous blow has not landed yet. Arming again then would
        // raise blows without a matching damage event and upset the final comparison.
        if (!down && !atk->Collider->Enabled()) {
            // a blow straight forward, as a released limb arms it, on the weak point
            atk->Force = {25, 10, 0};
            atk->AttrDown = false;
            atk->Collider->SetEnabled(true);
            atk->transform()->SetPosition(enemy->GetWeekPoint()->Position());
            ++blows;
        }
        rt->Frames(1);
    }
    EXPECT_EQ(GameManager::Instance->DecidedResult(), GameManager::Result::Won);
    EXPECT_EQ(deaths, 1);
    EXPECT_FALSE(enemy->IsAlive());
    // The centre lies beyond the stage limit in +x, the way the force of 25 pushes.
    EXPECT_GT(enemy->GetCenterPos().x, ThirdParty::OptionSetting::XLimit());
    EXPECT_FALSE(hard.empty());
    for (bool h : hard)
        EXPECT_TRUE(h) << "every weak-point blow is hard";
    // The first blow throws it near the edge, where it gets up; the next one throws it off.
    EXPECT_GE(standUps, 1) << "the enemy gets up between knock-downs";
    EXPECT_GE(blows, 2);
    EXPECT_EQ(static_cast<int>(hard.size()), blows);
}

}  // namespace
