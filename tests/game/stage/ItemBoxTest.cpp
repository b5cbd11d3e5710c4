#include <gtest/gtest.h>

#include "game/data/Data.h"
#include "game/effects/DisolveController.h"
#include "game/stage/ItemBox.h"
#include "game/stage/ItemBoxCheckGround.h"
#include "game/tables/StageType.h"
#include "platform/anim/Animator.h"
#include "tests/game/stage/StageFixture.h"

using namespace TavrikBattle;
using HyperCasualTemplate::Data;

namespace {

// The item boxes the island arenas hang, hit by a fighter flying into them.
class ItemBoxTest : public StageFixture {
protected:
    ItemBox* Box(const char* name) const {
        engine::GameObject* go = StageChild(name);
        return go ? go->GetComponent<ItemBox>() : nullptr;
    }
    static engine::GameObject* BoxBody(ItemBox* box) { return box->_itemboxCollider->gameObject(); }
};

TEST_F(ItemBoxTest, TheIslandArenasHangTheirBoxesAndTheOthersNone) {
    BootIn(1, static_cast<int>(StageType::IslandDay));
    ASSERT_NE(Box("ItemBox1"), nullptr);
    ASSERT_NE(Box("ItemBox2"), nullptr);
    EXPECT_EQ(Box("ItemBox1")->AddCoin(), 50);
    EXPECT_EQ(Box("ItemBox2")->AddCoin(), 100);
    gameboot::EndGame(rt);
    ThirdParty::ConfigData::ClearRunOverrides();
    BootIn(1, static_cast<int>(StageType::BuildingDay));
    EXPECT_EQ(Box("ItemBox1"), nullptr);
}

TEST_F(ItemBoxTest, AHitDropsTheBoxWhichOpensWhereItLandsShowingItsCoins) {
    BootIn(1, static_cast<int>(StageType::IslandDay));
    ItemBox* box = Box("ItemBox1");
    auto* body = BoxBody(box)->GetComponent<physics::Rigidbody>();
    auto* ground = BoxBody(box)->GetComponent<ItemBoxCheckGround>();
    Frames(30);
    const float hanging = BoxBody(box)->transform()->Position().y;
    EXPECT_FALSE(body->UseGravity()) << "held up by its balloon";
    EXPECT_FALSE(box->_itemboxCollider->Enabled());
    EXPECT_NEAR(hanging, box->transform()->Position().y, 1e-4);

    box->OnTriggerEnter(BodyCollider(enemy));
    EXPECT_TRUE(box->FallStarted());
    EXPECT_EQ(box->DisplayCoinText(), "50");
    EXPECT_TRUE(body->UseGravity());
    EXPECT_TRUE(box->_itemboxCollider->Enabled());
    EXPECT_FALSE(box->_ropeModel->ActiveSelf());
    EXPECT_FALSE(box->GetComponent<physics::Collider>()->Enabled()) << "its own volume is off";
    EXPECT_TRUE(Logged("Item box ItemBox1 drops, showing 50 coins"));

    // Anything more that flies in changes nothing.
    box->SetAddCoin(7);
    box->OnTriggerEnter(BodyCollider(player));
    EXPECT_EQ(box->DisplayCoinText(), "50");

    const int coins = Data::Coin();
    for (int f = 0; f < 180 && !ground->Opened(); ++f)
        Frames(1);
    ASSERT_TRUE(ground->Opened());
    EXPECT_LT(BoxBody(box)->transform()->Position().y, hanging - 1.0f) << "it fell";
    Frames(30);
    EXPECT_TRUE(ground->_animator->GetCurrentAnimatorStateInfo(0).IsName("Open"));
    EXPECT_GT(box->_balloon->SetValue(), 0.99f) << "the balloon burst";
    EXPECT_EQ(Data::Coin(), coins) << "the amount is only shown";
}

}  // namespace
