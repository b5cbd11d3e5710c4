/*
 * Checks three helpers apart from a full boot: the type check for remote settings, the saved
 * session data of TenjinController, and the text form of dates. Only the Tenjin test needs a
 * runtime and the prefs, and it sets up and closes both itself.
 */
#include "ServicesFixture.h"
#include "game/services/DateText.h"
#include "game/services/RemoteConfigCheck.h"
#include "game/services/TenjinController.h"
#include "platform/engine/GameObject.h"

namespace {

using ThirdParty::Config;
using ThirdParty::RemoteConfigCheck;

TEST(RemoteConfigCheckTest, ValuesMustReadAsTheirSettingsType) {
    struct Case {
        Config key;
        engine::Json value;
        bool fits;
    };
    // Text passes if it reads as the setting's type, even with spaces around it, and 30.0 passes
    // as an int because it is whole. 4294967296 is 2^32, too large for a 32-bit int, and 1e300 is
    // beyond the largest float.
    const Case cases[] = {
        {Config::AdInterval, 30, true},
        {Config::AdInterval, "30", true},
        {Config::AdInterval, 30.0, true},
        {Config::AdInterval, 2.5, false},
        {Config::AdInterval, "thirty", false},
        {Config::AdInterval, true, false},
        {Config::AdInterval, 4294967296LL, false},
        {Config::XLimit, 12.5, true},
        {Config::XLimit, " 12.5 ", true},
        {Config::XLimit, 1e300, false},
        {Config::XLimit, engine::Json::array({1}), false},
        {Config::CameraFreeze, true, true},
        {Config::CameraFreeze, "off", true},
        {Config::CameraFreeze, 2, false},
        {Config::NotificationTime, "07:30", true},
        {Config::NotificationTime, 7, true},
        {Config::EnemyActionSetting, engine::Json::object({{"SettingList", engine::Json::array()}}),
         true},
        {Config::NotificationTime, nullptr, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(!RemoteConfigCheck::Problem(c.key, c.value).has_value(), c.fits)
            << ThirdParty::ToString(c.key) << " = " << c.value.dump();
    // The correctly spelled key adds nothing to the list, so one entry comes back for two keys.
    const auto problems = RemoteConfigCheck::Problems({{"AdInterval", 30}, {"AdIntreval", 30}});
    EXPECT_EQ(problems, std::vector<std::string>{"AdIntreval: no setting has this name"});
}

class TenjinTest : public ServicesFixture {};

TEST_F(TenjinTest, SessionCountNeverPassesSixtyThreeAndTheExpiryIsKept) {
    gameboot::ResetGame();
    rt = std::make_unique<engine::Runtime>();
    auto* tenjin = engine::GameObject::Create("t")->AddComponent<ThirdParty::TenjinController>();
    EXPECT_EQ(tenjin->sessionCount(), 1);
    tenjin->setSessionCount(63);
    tenjin->setSessionCount(64);
    EXPECT_EQ(tenjin->sessionCount(), 63);

    const auto first = tenjin->sessionExpireDateTime();
    // 86400 seconds is one day. The 5 seconds allow for the time between the two clock readings
    // and for rounding in the stored text.
    EXPECT_NEAR(std::chrono::duration<double>(first - std::chrono::system_clock::now()).count(),
                86400, 5);
    EXPECT_EQ(tenjin->sessionExpireDateTime(), first) << "read back from the stored text";
    EXPECT_FALSE(
        prefs::PlayerPrefs::GetString(ThirdParty::TenjinController::kSessionExpireKey).empty());
    // With rt empty, TearDown does not end the game a second time.
    rt.reset();
    prefs::PlayerPrefs::Close();
}

TEST(DateTextTest, DatesReadBackAsWritten) {
    // Cut to whole seconds, since any finer part would have to survive the text for the equality
    // below to hold.
    const auto t =
        std::chrono::time_point_cast<std::chrono::seconds>(std::chrono::system_clock::now());
    const std::string text = ThirdParty::DateText::Format(t);
    // find gives npos for a missing marker, so the two are equal, and this fails, when the text
    // has neither.
    EXPECT_NE(text.find(" AM"), text.find(" PM"));
    EXPECT_EQ(ThirdParty::DateText::Parse(text), t);
    // Month 13, hour 13 on a twelve-hour clock and a missing AM or PM are refused, as are empty
    // text and plain words.
    for (const char* bad :
         {"", "yesterday", "13/1/2024 1:00:00 PM", "1/1/2024 13:00:00 PM", "1/1/2024 1:00:00"})
        EXPECT_FALSE(ThirdParty::DateText::Parse(bad).has_value()) << bad;
}

}  // namespace
