/*
 * Follows one hung box through its life: held up, hit, fallen, opened, labelled and destroyed. A
 * hit is made by handing a fighter's collider straight to the box's OnTriggerEnter, while the fall
 * and the opening come from stepping frames. The long test is one sequence on a single box, so
 * each block relies on the state the block before it left, and moving one changes what the later
 * checks see.
 */
#include <gtest/gtest.h>

#include "game/data/Data.h"
#include "game/effects/DisolveController.h"
#include "game/stage/ItemBox.h"
#include "game/stage/ItemBoxCheckGround.h"
#include "game/tables/StageType.h"
#include "platform/anim/Animator.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"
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
    // The Rigidbody and the ItemBoxCheckGround are looked up on this object, and the height of the
    // fall is read from it.
    static engine::GameObject* BoxBody(ItemBox* box) { return box->_itemboxCollider->gameObject(); }
};

TEST_F(ItemBoxTest, TheIslandArenasHangTheirBoxesAndTheOthersNone) {
    BootIn(1, static_cast<int>(StageType::IslandDay));
    ASSERT_NE(Box("ItemBox1"), nullptr);
    ASSERT_NE(Box("ItemBox2"), nullptr);
    EXPECT_EQ(Box("ItemBox1")->AddCoin(), 50);
    EXPECT_EQ(Box("ItemBox2")->AddCoin(), 100);
    // Boot assigns the new runtime to rt only once BootGame has built it, so without this the
    // first game would still exist while the second starts.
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
    // Half a minute's worth is not needed: 30 frames are enough for a box without support to sink
    // measurably below its own transform.
    Frames(30);
    const float hanging = BoxBody(box)->transform()->Position().y;
    EXPECT_FALSE(body->UseGravity()) << "held up by its balloon";
    EXPECT_FALSE(box->_itemboxCollider->Enabled());
    EXPECT_NEAR(hanging, box->transform()->Position().y, 1e-4);

    box->OnTriggerEnter(BodyCollider(enemy));
    EXPECT_TRUE(box->FallStarted());
    EXPECT_EQ(box->DisplayCoinText(), "<sprite=5><sprite=0>") << "in the ItemBoxCoin digits";
    EXPECT_TRUE(body->UseGravity());
    EXPECT_TRUE(box->_itemboxCollider->Enabled());
    EXPECT_FALSE(box->_ropeModel->ActiveSelf());
    EXPECT_FALSE(box->GetComponent<physics::Collider>()->Enabled()) << "its own volume is off";
    EXPECT_TRUE(Logged("Item box ItemBox1 drops, showing 50 coins"));

    // Anything more that flies in changes nothing.
    box->SetAddCoin(7);
    // The amount was just changed to 7, so if this second hit were handled the text would no
    // longer read 50.
    box->OnTriggerEnter(BodyCollider(player));
    EXPECT_EQ(box->DisplayCoinText(), "<sprite=5><sprite=0>");

    // The coin label waits, hidden, until the box has opened.
    ui::RectTransform* label = ground->_coinDisplay.Get();
    ASSERT_NE(label, nullptr);
    EXPECT_FALSE(label->gameObject()->ActiveSelf());
    const int coins = Data::Coin();
    // Stops at the first frame that reports Opened, because the label must still be hidden at that
    // point; 180 frames is the limit before the test fails.
    for (int f = 0; f < 180 && !ground->Opened(); ++f)
        Frames(1);
    ASSERT_TRUE(ground->Opened());
    EXPECT_LT(BoxBody(box)->transform()->Position().y, hanging - 1.0f) << "it fell";
    EXPECT_FALSE(label->gameObject()->ActiveSelf());
    Frames(90);
    EXPECT_TRUE(ground->_animator->GetCurrentAnimatorStateInfo(0).IsName("Open"));
    EXPECT_GT(box->_balloon->SetValue(), 0.99f) << "the balloon burst";
    EXPECT_EQ(Data::Coin(), coins) << "the amount is only shown";

    // The opening raised the label over the box where it landed.
    EXPECT_TRUE(label->gameObject()->ActiveInHierarchy());
    EXPECT_FLOAT_EQ(label->AnchoredPosition().y, ItemBoxCheckGround::CoinDisplayY);
    // The label keeps its fixed height as an offset, so the box's screen point is compared with
    // the label's parent, to within one unit.
    const engine::Vector3 over =
        render::Camera::Main()->WorldToScreenPoint(BoxBody(box)->transform()->Position());
    const engine::Vector3 at = label->transform()->Parent()->Position();
    EXPECT_NEAR(at.x, over.x, 1.0f);
    EXPECT_NEAR(at.y, over.y, 1.0f);

    // The label goes with its box.
    const engine::Ref<ui::RectTransform> kept(label);
    // The Ref was taken beforehand because the raw label pointer cannot tell that its object is
    // gone.
    engine::Destroy(StageChild("ItemBox1"));
    Frames(1);
    EXPECT_EQ(kept.Get(), nullptr);
}

}  // namespace
