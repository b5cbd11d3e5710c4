/*
 * Tests the overlay that lists the configuration settings with their values and where each value
 * came from. The game is booted, a few frames let the overlay decide whether to show, and its
 * rows, pages and buttons are then read directly. Run overrides, saved preferences and remote
 * values are fed in through ConfigData and the store, while two static hooks stand in for the
 * network and the fetch. The last test checks the value text alone, without a game.
 */
#include "DebugFixture.h"
#include "game/data/RemoteConfigValue.h"
#include "game/debug/CheckRemoteConfigItem.h"
#include "game/debug/ConfigValueSource.h"
#include "game/debug/EnableProdDebug.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Label.h"

using TavrikBattle::ConfigValueSource;
using TavrikBattle::EnableProdDebug;
using ThirdParty::Config;
using ThirdParty::ConfigData;

namespace {

class ProdOverlayTest : public DebugFixture {
protected:
    // The hooks are static, and one of them refers to a local variable of its test that is gone by
    // now. They are cleared before the base class ends the game, so nothing can call them during
    // shutdown.
    void TearDown() override {
        EnableProdDebug::FetchFinished = nullptr;
        EnableProdDebug::NetworkReachable = nullptr;
        DebugFixture::TearDown();
    }
    EnableProdDebug* Overlay() { return rt->FindObjectOfType<EnableProdDebug>(); }
    // A missing label gives a readable mismatch instead of a crash on a null pointer.
    static std::string Text(ui::Label* label) { return label ? label->Text() : "(none)"; }
};

TEST_F(ProdOverlayTest, ByDefaultTheOverlayNeverShows) {
    Boot();
    rt->Frames(5);
    ASSERT_TRUE(Overlay());
    EXPECT_FALSE(Overlay()->IsShown());
    EXPECT_EQ(Overlay()->rootCanvasGroup->Alpha(), 0.0f);
    EXPECT_FALSE(Overlay()->rootCanvasGroup->BlocksRaycasts());
    EXPECT_TRUE(Overlay()->Rows().empty());
}

TEST_F(ProdOverlayTest, SwitchedOnItListsEverySettingWithItsValueAndSource) {
    prefs::PlayerPrefs::OpenInMemory();
    std::string error;
    // The overrides are set before the boot so that the overlay finds them on its first frames;
    // the fixture's SetUp clears them again for the next test.
    ASSERT_TRUE(ConfigData::SetRunOverride(Config::EnableProdDebug, true, &error)) << error;
    ASSERT_TRUE(ConfigData::SetRunOverride(Config::AtkForceMax, 3.0, &error)) << error;
    // This boots without the fixture's Boot, so no options object exists here and Set must not be
    // called in this test.
    rt = gameboot::BootGame(1, 0);  // a fresh store keeps nothing saved
    prefs::PlayerPrefs::SetFloat("WakeupSecond", 0.5f);
    // The float was written straight to the store, past ConfigData, which has to read its
    // preferences again before the rows are filled.
    ConfigData::ReloadPreferences();
    rt->Frames(3);
    EnableProdDebug* overlay = Overlay();
    ASSERT_TRUE(overlay && overlay->IsShown());
    EXPECT_EQ(overlay->rootCanvasGroup->Alpha(), 1.0f);
    EXPECT_FALSE(overlay->IsListShown());

    const auto& rows = overlay->Rows();
    ASSERT_EQ(rows.size(), 75u);
    const auto keys = ConfigData::GetConfigKeys();
    for (size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(Text(rows[i]->key), keys[i]);
    // A key's enum number serves as its row index. That holds only while the enum and
    // GetConfigKeys keep the same order, which is why the loop above checks the key of every row
    // first.
    auto row = [&](Config key) { return rows[static_cast<int>(key)]; };
    EXPECT_EQ(Text(row(Config::AdInterval)->value), "10");
    EXPECT_EQ(Text(row(Config::AdInterval)->source), "default");
    EXPECT_EQ(Text(row(Config::is_gdpr_countries)->value), "False");
    EXPECT_EQ(Text(row(Config::WakeupSecond)->value), "0.5");
    EXPECT_EQ(Text(row(Config::WakeupSecond)->source), "local");
    EXPECT_EQ(Text(row(Config::AtkForceMax)->value), "3");
    // Each value is listed with the place that supplied it: the untouched 10 is a default, the
    // saved 0.5 is local, and the 3.0 set for this run reads as 3 from a run override.
    EXPECT_EQ(Text(row(Config::AtkForceMax)->source), "run override");
    EXPECT_EQ(Text(row(Config::CameraSideMargin)->value), "0.4");
    EXPECT_EQ(Text(row(Config::NotificationTime)->value), "19:00");
    EXPECT_EQ(Text(row(Config::EnableProdDebug)->value), "True");
    // a long list shows as much as its column holds
    EXPECT_EQ(Text(row(Config::StageBG_CSV)->value), "0,1,2,7,4,5,…");

    // a page of rows at a time; the open and close buttons show and hide the list
    EXPECT_EQ(overlay->PageCount(), 3);
    EXPECT_TRUE(rows[0]->gameObject()->ActiveSelf());
    // With 75 rows on 3 pages and row 30 off the first one, a page holds between 25 and 30 rows.
    EXPECT_FALSE(rows[30]->gameObject()->ActiveSelf());
    overlay->openCheckRemoteConfigButton->Click();
    EXPECT_TRUE(overlay->IsListShown());
    overlay->nextPageButton->Click();
    EXPECT_TRUE(rows[30]->gameObject()->ActiveSelf());
    EXPECT_FALSE(rows[0]->gameObject()->ActiveSelf());
    overlay->closeCheckRemoteConfigButton->Click();
    EXPECT_FALSE(overlay->IsListShown());
    log.clear();
    overlay->mediationDebuggerButton->Click();
    EXPECT_TRUE(LoggedStarting("Ad mediation (local): "));
}

TEST_F(ProdOverlayTest, OnlineItWaitsForTheFetchAndListsTheRemoteValues) {
    bool fetched = false;
    EnableProdDebug::NetworkReachable = [] { return true; };
    // Captured by reference, so setting the variable later changes what the overlay is told.
    EnableProdDebug::FetchFinished = [&] { return fetched; };
    Boot();
    rt->Frames(5);
    ASSERT_FALSE(Overlay()->IsShown());
    ConfigData::SetRemoteValue(Config::EnableProdDebug, ThirdParty::RemoteConfigValue("true"));
    ConfigData::SetRemoteValue(Config::AdInterval, ThirdParty::RemoteConfigValue("7"));
    ConfigData::SetMode(ConfigData::ConfigMode::Remote);
    // Set last, once the values and the mode are in place, because the overlay may fill its rows
    // in the very next frame.
    fetched = true;
    rt->Frames(1);
    EnableProdDebug* overlay = Overlay();
    ASSERT_TRUE(overlay->IsShown());
    EXPECT_EQ(Text(overlay->Rows()[0]->value), "7");
    EXPECT_EQ(Text(overlay->Rows()[0]->source), "remote");
    // a key the server did not send reads as its default, as remote configuration has it
    EXPECT_EQ(Text(overlay->Rows()[1]->source), "default");
}

TEST(ConfigValueTextTest, ValuesReadAsTheOverlayListsThem) {
    using ThirdParty::BoxedValue;
    EXPECT_EQ(ConfigValueSource::ValueText(Config::WallCrackVFX, BoxedValue(true)), "True");
    EXPECT_EQ(ConfigValueSource::ValueText(Config::AdInterval, BoxedValue(-3)), "-3");
    EXPECT_EQ(ConfigValueSource::ValueText(Config::WakeupSecond, BoxedValue(0.2)), "0.2");
    EXPECT_EQ(ConfigValueSource::ValueText(Config::BonusWallStartX, BoxedValue(22.5f)), "22.5");
    // A whole float loses its decimal point, while 22.5 and 0.2 keep just the digits they need.
    EXPECT_EQ(ConfigValueSource::ValueText(Config::XLimit, BoxedValue(14.0f)), "14");
    EXPECT_EQ(ConfigValueSource::ValueText(Config::NotificationTime, BoxedValue("19:00")), "19:00");
}

}  // namespace
