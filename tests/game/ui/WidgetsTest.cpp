/*
 * Drives single HUD widgets with no game around them. A test builds plain objects on a bare
 * canvas, fills in the widget's fields by hand, calls it and reads the result from the images,
 * labels and transforms it was given. Where an animation has to play, the runtime is stepped by a
 * fixed sixtieth of a second, so the timings checked are counts of frames and do not depend on the
 * machine's speed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/data/Data.h"
#include "game/ui/BonusComboUI.h"
#include "game/ui/HealthBar.h"
#include "game/ui/LevelCounter.h"
#include "game/ui/NoThanksFrame.h"
#include "game/ui/PowerArrow.h"
#include "game/ui/PullMarker.h"
#include "game/ui/SafeAreaBound.h"
#include "game/ui/UiTrace.h"
#include "game/ui/UpgradeButton.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScreenMetrics.h"
#include "platform/ui/Slider.h"

using namespace TavrikBattle;
using engine::GameObject;
using engine::Vector3;
using HyperCasualTemplate::Data;

namespace {

// Widgets on a canvas of their own, the saved data in memory.
class WidgetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetConsole(false);
        prefs::PlayerPrefs::OpenInMemory();
        canvas = ui::RectTransform::Create("Canvas");
        canvas->gameObject()->AddComponent<ui::Canvas>();
    }
    void TearDown() override {
        // An observer set by a test may refer to that test's locals, which are gone by now, so it
        // is dropped before anything else can report to it.
        UiTrace::SetObserver(nullptr);
        prefs::PlayerPrefs::Close();
    }
    // Time moves only through this call: 30 frames are half a second. Checks made with no frames
    // in between see the state right after the call.
    void Frames(int n) { rt.Frames(n, 1.0f / 60.0f); }
    ui::RectTransform* Box(const std::string& name) {
        return ui::RectTransform::Create(name, canvas);
    }

    // The runtime is built with the fixture, so it is there before SetUp creates the first object
    // and lasts until after TearDown.
    engine::Runtime rt;
    ui::RectTransform* canvas = nullptr;
};

TEST_F(WidgetsTest, LevelCounterLightsThePlaceInTheBossCycle) {
    auto* counter = Box("LevelCounter")->gameObject()->AddComponent<LevelCounter>();
    counter->LabelRich = Box("Label")->gameObject()->AddComponent<ui::Label>();
    std::vector<GameObject*> slots;
    // Every slot gets one dot of each of the five kinds, so index i means the same place in all
    // the lists and in slots.
    for (int i = 0; i < 5; ++i) {
        GameObject* slot = GameObject::Create("Dot" + std::to_string(i), canvas->transform());
        slots.push_back(slot);
        for (auto* list : {&counter->NowDotList, &counter->AlreadyDotList, &counter->ReachedDotList,
                           &counter->NotReachedDotList, &counter->BossDotList})
            list->push_back(GameObject::Create("Dot", slot->transform()));
    }
    counter->BossCount = 3;
    // Writes a list as one character per object, 1 for active, so a whole row is compared at once
    // and a failure shows which dot is wrong.
    auto lit = [&](const std::vector<GameObject*>& list) {
        std::string out;
        for (GameObject* d : list)
            out += d->ActiveSelf() ? '1' : '0';
        return out;
    };
    // With a cycle of 3, level 1 is place 0: it is now and reached, and place 1 is not reached.
    // Place 2 is the boss and is left out of notReached, so at level 2, with only the boss ahead,
    // that row is all zeros. Level 4 is place 0 again.
    struct Case {
        int level;
        const char* now;
        const char* already;
        const char* reached;
        const char* notReached;
    };
    const Case cases[] = {
        {1, "10000", "00000", "10000", "01000"},
        {2, "01000", "10000", "11000", "00000"},
        {3, "00100", "11000", "11100", "00000"},
        {4, "10000", "00000", "10000", "01000"},  // the cycle starts over
    };
    for (const Case& c : cases) {
        Data::SetCurrentLevel(c.level);
        counter->UpdateInfo();
        EXPECT_EQ(lit(counter->NowDotList), c.now) << c.level;
        EXPECT_EQ(lit(counter->AlreadyDotList), c.already) << c.level;
        EXPECT_EQ(lit(counter->ReachedDotList), c.reached) << c.level;
        EXPECT_EQ(lit(counter->NotReachedDotList), c.notReached) << c.level;
        // The boss dot does not depend on the level: it sits at index BossCount - 1, here 2.
        EXPECT_EQ(lit(counter->BossDotList), "00100") << "the boss is the cycle's last";
        EXPECT_EQ(lit(slots), "11100") << "only the cycle's positions show";
    }
    // The level is still 4 from the last case. Sprite 20 stands for the word, as in the level
    // sheet, and the digit follows it. The text shows the full level, not the place in the cycle.
    EXPECT_EQ(counter->LabelRich->Text(), "<sprite=20> <sprite=4>");

    // fewer dots than the cycle: the text and the positions, no lit dots
    counter->BossCount = 7;
    // Level 4 would be the fourth place and so would fit into five dots, yet nothing is lit: the
    // whole cycle has to fit, not just the current place.
    counter->UpdateInfo();
    EXPECT_EQ(lit(counter->NowDotList), "00000");
    EXPECT_EQ(lit(slots), "11111");
}

TEST_F(WidgetsTest, HealthBarMovesOnlyOnANewValueInAUsableRange) {
    ui::RectTransform* root = Box("Bar");
    auto* first = Box("First")->gameObject()->AddComponent<ui::Image>();
    auto* second = Box("Second")->gameObject()->AddComponent<ui::Image>();
    auto* slider = Box("Slider")->gameObject()->AddComponent<ui::Slider>();
    auto* bar = root->gameObject()->AddComponent<HealthBar>();
    bar->FirstImage = first;
    bar->SecondImage = second;
    bar->FirstSlider = slider;
    // Sets the bar without animation: both checks below hold before any frame has run.
    bar->SetSlider(0, 1, 1);
    EXPECT_FLOAT_EQ(first->FillAmount(), 1);
    EXPECT_FLOAT_EQ(slider->Value(), 1);

    bar->SetValue(0.3f);
    Frames(8);  // 0.1 s and a little
    EXPECT_NEAR(first->FillAmount(), 0.3f, 1e-4f) << "the first layer follows quickly";
    EXPECT_NEAR(slider->Value(), 0.3f, 1e-4f);
    EXPECT_FLOAT_EQ(second->FillAmount(), 1) << "the second one waits";
    // With the 8 frames before, this is a little over 0.6 s since the new value.
    Frames(30);
    EXPECT_NEAR(second->FillAmount(), 0.3f, 1e-4f) << "then trails after";

    bar->SetValue(0.3f);  // the same value: no animation
    // The fill is moved by hand so that an animation would give itself away: had the repeated 0.3
    // started one, it would have pulled the fill back from 0.9.
    first->SetFillAmount(0.9f);
    Frames(20);
    EXPECT_FLOAT_EQ(first->FillAmount(), 0.9f);

    bar->Max = 0;  // no range: the bar never moves
    bar->SetValue(0.5f);
    Frames(30);
    EXPECT_FLOAT_EQ(first->FillAmount(), 0.9f);
    EXPECT_FLOAT_EQ(bar->Value(), 0.5f) << "the value is kept all the same";

    int told = 0;
    // Counts a call only when it hands over this very bar. The pointer is compared and not
    // followed, as the object is being destroyed.
    bar->OnDestroyEvent = [&](HealthBar* b) { told += b == bar; };
    // Destroyed on the spot, so the callback has run before the next line and while the local
    // counter it writes to still exists.
    engine::DestroyImmediate(root->gameObject());
    EXPECT_EQ(told, 1);
}

TEST_F(WidgetsTest, PowerArrowStretchesWithThePullAndPointsAlongTheDrag) {
    ui::RectTransform* root = Box("PowerArrow");
    auto* arrow = root->gameObject()->AddComponent<PowerArrow>();
    // The length runs in a straight line from 0.2 at no pull to 1 at full pull, so half gives 0.2
    // + 0.8 * 0.5 = 0.6. Only z changes; the width stays 1.
    arrow->SetPower(0.5f);
    EXPECT_FLOAT_EQ(root->transform()->LocalScale().z, 0.6f);
    EXPECT_FLOAT_EQ(root->transform()->LocalScale().x, 1.0f);
    arrow->SetPower(0);
    EXPECT_FLOAT_EQ(root->transform()->LocalScale().z, 0.2f);
    arrow->SetPower(1);
    EXPECT_FLOAT_EQ(root->transform()->LocalScale().z, 1.0f);

    // The directions all have length 1, as 0.6 and -0.8 do, so Forward can be compared with them
    // part by part. Straight up is the hard case: a look rotation that takes the y axis as its up
    // has no answer there.
    for (Vector3 dir : {Vector3{1, 0, 0}, Vector3{0.6f, -0.8f, 0}, Vector3{0, 1, 0}}) {
        arrow->SetForward(dir);
        const Vector3 f = root->transform()->Forward();
        EXPECT_NEAR(f.x, dir.x, 1e-4f);
        EXPECT_NEAR(f.y, dir.y, 1e-4f);
        // the arrow's picture lies in the screen's plane whatever the direction
        EXPECT_NEAR(root->transform()->Up().z, 0, 1e-4f);
    }
    arrow->SetWorldPosition({1, 2, 3}, nullptr);
    EXPECT_EQ(arrow->GetWorldPosition(), (Vector3{1, 2, 3}));
}

TEST_F(WidgetsTest, BreakCountShowsItsPictureThenFallsBackToDigitsWithAPop) {
    ui::RectTransform* root = Box("Popup");
    auto* combo = root->gameObject()->AddComponent<BonusComboUI>();
    // Only two pictures, so that a count of 12 has none and must go to the digits. Pictures are
    // indexed from 0: count 2 shows index 1.
    for (int i = 0; i < 2; ++i)
        combo->_stepNums.push_back(
            Box("Step" + std::to_string(i))->gameObject()->AddComponent<ui::Image>());
    combo->_richLabel = Box("Count")->gameObject()->AddComponent<ui::Label>();
    combo->_richLabelScale = combo->_richLabel->transform();

    combo->UpdateRich(2);
    EXPECT_TRUE(combo->_stepNums[1]->gameObject()->ActiveSelf());
    EXPECT_FALSE(combo->_stepNums[0]->gameObject()->ActiveSelf());
    EXPECT_FALSE(combo->_richLabel->gameObject()->ActiveSelf());
    // 45 frames, 0.75 s, let the picture finish its rise before its height is checked.
    Frames(45);
    EXPECT_NEAR(combo->_stepNums[1]->rectTransform()->AnchoredPosition().y,
                BonusComboUI::kStepRiseY, 1e-3f);

    combo->UpdateRich(12);
    EXPECT_FALSE(combo->_stepNums[1]->gameObject()->ActiveSelf());
    EXPECT_TRUE(combo->_richLabel->gameObject()->ActiveSelf());
    EXPECT_EQ(combo->_richLabel->Text(), "<sprite=1><sprite=2>");
    // The label holds sprite tags, while the plain number is kept beside it.
    EXPECT_EQ(combo->_text, "12");
    // Read before any frame runs: the label starts at its largest and shrinks back during the half
    // second below.
    EXPECT_FLOAT_EQ(combo->_richLabelScale->LocalScale().x, BonusComboUI::kPopScale);
    Frames(30);
    EXPECT_FLOAT_EQ(combo->_richLabelScale->LocalScale().x, 1.0f) << "back to its size";
}

TEST_F(WidgetsTest, UpgradeButtonShowsItsVeilWhileItCannotBePressed) {
    ui::RectTransform* root = Box("UpButtonAtk");
    root->gameObject()->AddComponent<ui::Image>();
    // The upgrade button is not handed this component; it works on the one that sits on its own
    // object, so both must be added to the same root.
    auto* button = root->gameObject()->AddComponent<ui::Button>();
    auto* up = root->gameObject()->AddComponent<UpgradeButton>();
    up->DisableObject = GameObject::Create("Veil", root->transform());
    up->CoinLabelRich = Box("Price")->gameObject()->AddComponent<ui::Label>();
    UiTrace::Name(root->gameObject(), "UpButtonAtk");
    std::vector<UiTrace::Change> seen;
    // Set before the first change, so the list holds the whole story from the start.
    UiTrace::SetObserver([&](const UiTrace::Change& c) { seen.push_back(c); });
    Frames(1);

    up->SetInteractable(false);
    EXPECT_FALSE(button->Interactable());
    EXPECT_TRUE(up->DisableObject->ActiveSelf());
    up->SetInteractable(false);  // no change, nothing to report
    up->SetInteractable(true);
    EXPECT_FALSE(up->DisableObject->ActiveSelf());
    // Three calls but two reports: the repeated false was dropped. The count is asserted because
    // both entries are read next.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].kind, UiTrace::Kind::Interactable);
    EXPECT_FALSE(seen[0].flag);
    EXPECT_TRUE(seen[1].flag);

    // Takes ready-made rich text and shows it as it is, whereas SetCoin takes a number, keeps it
    // for Coin() and writes it out.
    up->SetDefenceCoin("<sprite=12>");
    EXPECT_EQ(up->CoinLabelRich->Text(), "<sprite=12>");
    up->SetCoin(80);
    EXPECT_EQ(up->Coin(), 80);
    EXPECT_EQ(up->CoinLabelRich->Text(), "80");
    up->PlayEffect();  // without its effect: only the bump
    Frames(30);
    // The bump has to end at the original scale, or repeated presses would leave the button larger
    // or smaller.
    EXPECT_FLOAT_EQ(root->transform()->LocalScale().x, 1.0f);
}

TEST_F(WidgetsTest, NoThanksFrameAndSafeAreaBound) {
    auto* image = Box("Frame")->gameObject()->AddComponent<ui::Image>();
    auto* frame = image->gameObject()->AddComponent<NoThanksFrame>();
    // The image and both names are still unset here, and the call must return without touching
    // anything.
    frame->SetAfterRewardImage();  // nothing to show yet: harmless
    frame->TargetImage = image;
    frame->BaseImage = "ui/nothanks";
    frame->AfterImage = "ui/next";
    frame->SetAfterRewardImage();
    EXPECT_EQ(image->Sprite(), "ui/next");
    frame->SetBaseImage();
    EXPECT_EQ(image->Sprite(), "ui/nothanks");

    ui::ScreenMetrics m;
    m.width = 1000;
    m.height = 2000;
    // The safe area is x, y, width, height in pixels, and the anchors are its edges as shares of
    // the screen: 100 / 2000 = 0.05 and (100 + 1800) / 2000 = 0.95.
    m.safeArea = {0, 100, 1000, 1800};
    ui::ScreenMetrics::Set(m);
    ui::RectTransform* safe = Box("SafeArea");
    auto* bound = safe->gameObject()->AddComponent<SafeAreaBound>();
    bound->Target = safe;
    bound->Apply();
    EXPECT_FLOAT_EQ(safe->AnchorMin().y, 0.05f);
    EXPECT_FLOAT_EQ(safe->AnchorMax().y, 0.95f);
    m.safeArea = {50, 0, 900, 2000};  // the window turned: it follows
    ui::ScreenMetrics::Set(m);
    // Apply is not called this time: one frame is enough for the widget to notice the new metrics.
    // The left edge becomes 50 / 1000 = 0.05 and the lower one goes back to 0.
    Frames(1);
    EXPECT_FLOAT_EQ(safe->AnchorMin().x, 0.05f);
    EXPECT_FLOAT_EQ(safe->AnchorMin().y, 0.0f);
}

TEST_F(WidgetsTest, PullLessonTouchesPullsAndLetsGo) {
    auto* marker = Box("PullMarker")->gameObject()->AddComponent<PullMarker>();
    marker->PullOffset = {-100, -50};
    // The pose depends on the time passed in and not on frames run, so the lesson can be sampled
    // at any moment. At 0.1 s the hand is still fading in.
    const PullMarker::Pose touch = marker->PoseAt(0.1f);
    EXPECT_GT(touch.handAlpha, 0);
    EXPECT_LT(touch.handAlpha, 1);
    EXPECT_EQ(touch.hand, (engine::Vector2{0, 0})) << "on the limb";
    const PullMarker::Pose pulled = marker->PoseAt(1.2f);
    // By 1.2 s the hand has gone the full PullOffset, here down and to the left.
    EXPECT_EQ(pulled.hand, (engine::Vector2{-100, -50}));
    EXPECT_FLOAT_EQ(pulled.handAlpha, 1);
    const PullMarker::Pose released = marker->PoseAt(1.42f);
    EXPECT_GT(released.flashAlpha, 0.5f) << "the limb flies";
    EXPECT_LT(released.handAlpha, 1);
    // One loop later the same moment must give the same pose; the small tolerance covers the
    // rounding of the larger time.
    const PullMarker::Pose again = marker->PoseAt(PullMarker::kLoopSeconds + 0.1f);
    EXPECT_NEAR(again.handAlpha, touch.handAlpha, 1e-4f) << "and over again";
}

}  // namespace
