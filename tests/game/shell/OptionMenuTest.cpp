/*
 * Drives the options menu in the booted main scene: opening and closing it, its sound and
 * vibration switches, its links and the HUD button that leads to it. Most tests press widgets by
 * name, and one sends real pointer events. Results are read from the time scale, the saved
 * preferences, the audio system's list of plays and the haptics counter. Time scale and
 * preferences outlive a scene, which is why several tests load the scene again, and from then on
 * they must fetch the menu anew.
 */
#include <string>

#include "game/core/GameEventManager.h"
#include "game/data/OptionSetting.h"
#include "game/scenes/OptionMenuTemplate.h"
#include "game/shell/ToggleSound.h"
#include "game/tables/SoundManager.h"
#include "game/ui/HudManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/PointerEvent.h"
#include "platform/ui/PointerInput.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Toggle.h"
#include "tests/game/shell/ShellFixture.h"

namespace {

using engine::Time;
using GameLib::GameEventManager;
using GameLib::GameEventType;
using HyperCasualTemplate::Data;
using HyperCasualTemplate::OptionMenu;
using TavrikBattle::SoundManager;

// The options menu of the main scene, the game booted offline to its first bout.
class OptionMenuTest : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        Boot(3);
        // The menu is looked up in the active scene, so the boot must have reached Main first. A
        // fatal failure in SetUp skips the test body, which may therefore use the pointer
        // unchecked.
        ASSERT_EQ(Scene(), "Main");
        menu = Menu();
        ASSERT_NE(menu, nullptr);
    }
    void TearDown() override {
        // The flag is static and the last test turns it off. Restoring it here works even when
        // that test fails half-way.
        ThirdParty::OptionSetting::DisplayUI_SettingButton = true;
        ShellFixture::TearDown();
    }
    // The ASSERT leaves only this helper, not the calling test, so a failed tap is reported and
    // the test runs on.
    void Tap(const char* name) {
        ASSERT_EQ(Press(name), ui::Buttons::PressResult::Pressed) << name;
    }
    // The sounds played by the game's sound source since the last call.
    int Sounds() {
        auto* audio = rt->GetSystem<audio::AudioSystem>();
        const int n = audio ? static_cast<int>(audio->Plays().size()) : 0;
        // Clearing makes each call count from the previous one, so a sound made by the menu's own
        // taps would show up in the next count.
        if (audio) audio->ClearPlays();
        return n;
    }

    OptionMenu* menu = nullptr;
};

TEST_F(OptionMenuTest, TheMenuOpensFromTheSettingButtonAndHoldsTheGameStill) {
    EXPECT_FALSE(menu->IsShow());
    EXPECT_FALSE(Shown(menu->canvasGroup));
    EXPECT_EQ(Press("toggleSound"), ui::Buttons::PressResult::NotInteractable)
        << "the closed menu takes no taps";
    Tap("buttonOpen");
    EXPECT_TRUE(menu->IsShow());
    EXPECT_TRUE(Shown(menu->canvasGroup));
    EXPECT_EQ(Time::TimeScale(), 0);
    // The clock is compared exactly: at scale 0 thirty frames add nothing. Closing restores the
    // scale at once, but the clock moves only with the next frame, hence the single frame after
    // it.
    const double before = rt->GetClock().time;
    Frames(30);
    EXPECT_EQ(rt->GetClock().time, before) << "the game stands still";
    Tap("buttonClose");
    EXPECT_FALSE(Shown(menu->canvasGroup));
    EXPECT_EQ(Time::TimeScale(), 1);
    Frames(1);
    EXPECT_GT(rt->GetClock().time, before);
}

// A click as the window's mouse gives it: the gear takes it over the HUD, the closed menu over
// the whole screen lets every other touch through.
TEST_F(OptionMenuTest, AClickOnTheGearOpensTheMenuAndTheCrossClosesIt) {
    // Unlike Tap, this gives only a position, the middle of the widget, so whatever takes touches
    // on top there gets the click. Down and up share the point, which makes it a click and not a
    // drag.
    auto click = [&](engine::Component* widget) {
        const ui::Rect r = widget->GetComponent<ui::RectTransform>()->ScreenRect();
        const engine::Vector2 at{r.x + r.width * 0.5f, r.y + r.height * 0.5f};
        ui::PointerInput::Current().Down(ui::PointerEvent::kMouse, at);
        ui::PointerInput::Current().Up(ui::PointerEvent::kMouse, at);
        Frames(1);
    };
    click(menu->buttonOpen);
    EXPECT_TRUE(menu->IsShow());
    click(menu->toggleVibration);
    EXPECT_FALSE(Data::IsVibrationOn());
    click(menu->buttonClose);
    EXPECT_FALSE(menu->IsShow());
}

TEST_F(OptionMenuTest, ClosingGivesBackTheTimeScaleOfWhenItOpened) {
    // The menu has to remember the scale it found. A close that simply set 1 would pass the first
    // round and fail the other three.
    for (float scale : {1.0f, 0.5f, 0.08f, 1.7f}) {
        SCOPED_TRACE(scale);
        Time::SetTimeScale(scale);
        Tap("buttonOpen");
        Frames(2);
        Tap("buttonClose");
        EXPECT_FLOAT_EQ(Time::TimeScale(), scale);
    }
    Time::SetTimeScale(1);
}

TEST_F(OptionMenuTest, ATimeScaleTheGameAsksForWhileOpenWaitsForTheClose) {
    Time::SetTimeScale(0.08f);  // the finishing slow moment
    Tap("buttonOpen");
    Time::SetTimeScale(1);  // the moment ends on the real clock, the menu still open
    Frames(1);
    EXPECT_EQ(Time::TimeScale(), 0) << "still standing still";
    Tap("buttonClose");
    EXPECT_EQ(Time::TimeScale(), 1) << "the asked-for scale, not the one of the opening";
}

TEST_F(OptionMenuTest, ASceneThatGoesWithTheMenuOpenLeavesTheNextOneRunning) {
    Tap("buttonOpen");
    // The time scale is not part of the scene, so the 0 set by the open menu would carry over
    // unless the menu gives the scale back as it goes. The fixture's pointer belongs to the old
    // scene, so the menu is looked up again below.
    rt->LoadScene("Main");
    Frames(2);
    EXPECT_EQ(Time::TimeScale(), 1);
    EXPECT_FALSE(Menu()->IsShow());
}

TEST_F(OptionMenuTest, SoundOffSilencesTheNextHitAndIsSaved) {
    ASSERT_TRUE(menu->toggleSound->IsOn());
    SoundManager::Instance->PlaySound(SoundManager::SoundId::HitAttack);
    EXPECT_EQ(Sounds(), 1);

    Tap("buttonOpen");
    Tap("toggleSound");
    Tap("buttonClose");
    EXPECT_FALSE(Data::IsSoundOn());
    // The default of 99 is neither on nor off, so a key that was never written fails the check.
    EXPECT_EQ(prefs::PlayerPrefs::GetInt("IsSoundOn", 99), 0);
    EXPECT_TRUE(SoundManager::Instance->AudioSource->Mute()) << "what sounds stops at once";
    SoundManager::Instance->PlaySound(SoundManager::SoundId::HitAttack);
    EXPECT_EQ(Sounds(), 0);

    // the next bout starts silent, its switch off
    rt->LoadScene("Main");
    Frames(3);
    // Asks for the new scene's menu. Its switch and the new sound source must both have taken the
    // saved value without a tap.
    EXPECT_FALSE(Menu()->toggleSound->IsOn());
    EXPECT_TRUE(SoundManager::Instance->AudioSource->Mute());
    SoundManager::Instance->PlaySound(SoundManager::SoundId::HitAttack);
    EXPECT_EQ(Sounds(), 0);

    Tap("buttonOpen");
    Tap("toggleSound");
    EXPECT_TRUE(Data::IsSoundOn());
    EXPECT_FALSE(SoundManager::Instance->AudioSource->Mute());
    SoundManager::Instance->PlaySound(SoundManager::SoundId::HitAttack);
    EXPECT_EQ(Sounds(), 1);
}

TEST_F(OptionMenuTest, VibrationBuzzesWhenSwitchedOnAndOffSendsNoHaptic) {
    // Sends one haptic request over the event bus and returns how many buzzes it caused, as a
    // difference, since the counter runs on through the whole test.
    auto haptic = [&] {
        const int before = sdk::Haptics::PlayCount();
        GameEventManager::SendEvent(GameEventType::CommandHaptic, sdk::HapticTypes::HeavyImpact);
        Frames(3);  // past the haptics' interval
        return sdk::Haptics::PlayCount() - before;
    };
    EXPECT_EQ(haptic(), 1);
    Tap("buttonOpen");
    int before = sdk::Haptics::PlayCount();
    Tap("toggleVibration");
    EXPECT_EQ(sdk::Haptics::PlayCount(), before) << "switching off: no buzz";
    EXPECT_FALSE(Data::IsVibrationOn());
    Tap("buttonClose");
    EXPECT_EQ(haptic(), 0);

    Tap("buttonOpen");
    // Taken again after the menu has opened, so that only the tap on the switch can account for
    // the extra buzz.
    before = sdk::Haptics::PlayCount();
    Tap("toggleVibration");
    EXPECT_EQ(sdk::Haptics::PlayCount(), before + 1) << "switching on: one buzz";
    EXPECT_EQ(prefs::PlayerPrefs::GetInt("IsVibrationOn", 99), 1);
    Tap("buttonClose");
    EXPECT_EQ(haptic(), 1);
}

TEST_F(OptionMenuTest, TheLinksOpenThePrivacyPolicyAndTheTerms) {
    Tap("buttonOpen");
    Tap("buttonPrivacy");
    Tap("buttonTerms");
    // The fixture replaces the program that opens links with one that does nothing, so the proof
    // is the log line carrying the address.
    EXPECT_TRUE(Opened(OptionMenu::kPrivacyPolicyUrl));
    EXPECT_TRUE(Opened(OptionMenu::kTermsUrl));
}

TEST_F(OptionMenuTest, TheSettingButtonIsTheHudsSecondGroupForItsDisplaySwitch) {
    TavrikBattle::HudManager* hud = TavrikBattle::HudManager::Instance;
    ASSERT_NE(hud, nullptr);
    // The group is found by its position in the list, so the size must be asserted before index 1
    // is read.
    ASSERT_GE(hud->CanvasGroupList.size(), 2u);
    ui::CanvasGroup* group = hud->CanvasGroupList[1];
    EXPECT_EQ(group->gameObject()->Name(), "SettingButton");
    EXPECT_EQ(group->Alpha(), 1);
    // The flag is only a static value; the HUD picks it up in its next frame, which is why one
    // frame runs before the alpha is read.
    ThirdParty::OptionSetting::DisplayUI_SettingButton = false;
    Frames(1);
    EXPECT_EQ(group->Alpha(), 0);
}

}  // namespace
