/*
 * Checks which value answers for a config key and what happens to values that do not fit it. A run
 * override comes first, then the remote or local value by the current mode, with the key's
 * built-in default behind them. The store reads PlayerPrefs while it is built, so cases put saved
 * values there before StartConfigData; later direct writes show only after ReloadPreferences or a
 * restart. Remote values arrive as text and are parsed by the key's type. A refused value leaves
 * the earlier one or the default in use, and LogCapture counts the warnings.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <stdexcept>
#include <vector>

#include "game/data/ConfigData.h"
#include "game/data/DefaultValueAttribute.h"
#include "game/data/OptionSetting.h"
#include "platform/engine/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "tests/game/data/DataFixture.h"

using ThirdParty::BoxedValue;
using ThirdParty::Config;
using ThirdParty::ConfigData;
using ThirdParty::OptionSetting;
using ThirdParty::RemoteConfigValue;
using Mode = ConfigData::ConfigMode;
using engine::LogCapture;
using engine::LogLevel;
using prefs::PlayerPrefs;

namespace {

// Whether a warning line holds `fragment`.
bool AWarningSays(const engine::LogCapture& logs, std::string_view fragment) {
    // A fragment is enough, so cases can name the telling part of a long message. How many
    // warnings there were is a separate question, answered by Count.
    for (const auto& line : logs.Lines())
        if (line.level == engine::LogLevel::Warning &&
            line.text.find(fragment) != std::string::npos)
            return true;
    return false;
}

class ConfigDataTest : public DataFixture {};

TEST_F(ConfigDataTest, WithoutAStoreReadsWarnAndGiveTheDefault) {
    ASSERT_EQ(ConfigData::Instance(), nullptr);
    LogCapture logs;
    // With no store the built-in default, 10, answers and the read logs a warning. The shortcut
    // below goes the same way, which makes two warnings for two reads.
    EXPECT_EQ(ConfigData::GetValue<int>(Config::AdInterval), 10);
    EXPECT_TRUE(logs.Contains(LogLevel::Warning, "Config Data not initialized."));
    EXPECT_EQ(OptionSetting::BossStageCount(), 3);
    EXPECT_EQ(logs.Count(LogLevel::Warning), 2);

    // the mode is Local and cannot be changed; writes go nowhere
    int published = 0;
    auto sub = ConfigData::ChangeConfigMode().Subscribe([&](Mode) { ++published; });
    // Without a store there is no mode to change: the call is dropped, and subscribers hear
    // nothing.
    ConfigData::SetMode(Mode::Remote);
    EXPECT_EQ(ConfigData::Mode(), Mode::Local);
    EXPECT_EQ(published, 0);
    ConfigData::SetLocalValue(Config::AdInterval, 4);
    EXPECT_FALSE(PlayerPrefs::HasKey("AdInterval"));
    sub.Dispose();
}

TEST_F(ConfigDataTest, BuildsEveryEntryInLocalModeAndLogsWhatItLoaded) {
    PlayerPrefs::SetInt("AdInterval", 6);
    LogCapture logs;
    ConfigData* config = StartConfigData();
    EXPECT_EQ(ConfigData::Instance(), config);
    EXPECT_EQ(ConfigData::Mode(), Mode::Local);
    EXPECT_EQ(ConfigData::FirebaseControllerInstance, nullptr);

    ASSERT_EQ(config->Store().size(), size_t(ThirdParty::kConfigCount));
    const auto& ad = config->Store().at(Config::AdInterval);
    EXPECT_EQ(ad.name, "AdInterval");
    EXPECT_EQ(ad.displayName, "AdInterval");  // no label: the name serves
    EXPECT_EQ(ad.config, Config::AdInterval);
    // The entry keeps default and saved value side by side, 10 and 6, so the default is still
    // known after a saved value has been loaded.
    EXPECT_EQ(ad.defaultValue, BoxedValue(10));
    EXPECT_EQ(ad.localValue, BoxedValue(6));
    EXPECT_FALSE(ad.remoteValue.HasValue());
    EXPECT_EQ(config->Store().at(Config::XLimit).displayName, "横方向境界位置");

    // One info line per key. Strings are logged in quotes and floats in short form, 0.2 rather
    // than the longer digits of the nearest float.
    EXPECT_EQ(logs.Count(LogLevel::Info), ThirdParty::kConfigCount);
    EXPECT_TRUE(logs.Contains(LogLevel::Info, "Config AdInterval loaded: 6"));
    EXPECT_TRUE(logs.Contains(LogLevel::Info, "Config NotificationTime loaded: \"19:00\""));
    EXPECT_TRUE(logs.Contains(LogLevel::Info, "Config WakeupSecond loaded: 0.2"));
    EXPECT_TRUE(logs.Contains(LogLevel::Info, "Config is_gdpr_countries loaded: false"));
    EXPECT_EQ(logs.Count(LogLevel::Warning), 0);
}

TEST_F(ConfigDataTest, FreshInstallReadsEveryDefaultInEveryMode) {
    StartConfigData();
    for (Config key : ConfigData::GetConfigs()) {
        BoxedValue def = ThirdParty::DefaultValueAttribute::GetDefaultValue(key);
        // Mode 7 is not one of the named modes and gets here only by the cast; an unknown mode
        // must give the default instead of failing.
        for (Mode mode : {Mode::Local, Mode::Remote, static_cast<Mode>(7)})
            EXPECT_EQ(ConfigData::GetBoxedValue(key, mode), def) << ThirdParty::ToString(key);
    }
    EXPECT_EQ(OptionSetting::WallBreakBonusCoin(), 40);
    EXPECT_FLOAT_EQ(OptionSetting::BonusWallStartX(), 22.5f);
    EXPECT_TRUE(OptionSetting::EnableMaterialSkin());
    EXPECT_FALSE(OptionSetting::WallBonusAllStage());
}

TEST_F(ConfigDataTest, StoredLocalValuesOfTheKeysTypeAnswerAndOthersReadAsDefault) {
    PlayerPrefs::SetFloat("XLimit", 9.5f);
    PlayerPrefs::SetInt("CameraFreeze", 3);  // any non-zero int is true
    PlayerPrefs::SetString("NotificationTime", "08:30");
    PlayerPrefs::SetString("BossStageCount", "5");  // another type: the default answers
    // An int is not widened for a float key: the saved 1 is passed over and the default 0.4
    // answers.
    PlayerPrefs::SetInt("WallReflectPow", 1);
    StartConfigData();
    EXPECT_FLOAT_EQ(OptionSetting::XLimit(), 9.5f);
    EXPECT_TRUE(ConfigData::GetValue<bool>(Config::CameraFreeze));
    EXPECT_EQ(ConfigData::GetValue<std::string>(Config::NotificationTime), "08:30");
    EXPECT_EQ(OptionSetting::BossStageCount(), 3);
    EXPECT_FLOAT_EQ(ConfigData::GetValue<float>(Config::WallReflectPow), 0.4f);
}

TEST_F(ConfigDataTest, RemoteValuesAnswerInRemoteModeAndLocalOnesInLocalMode) {
    PlayerPrefs::SetFloat("BonusDemoTimeScale", 1.2f);
    StartConfigData();
    std::vector<Mode> modes;
    auto sub = ConfigData::ChangeConfigMode().Subscribe([&](Mode m) { modes.push_back(m); });

    // Values are set while the mode is still Local. They are stored all the same and begin to
    // answer once SetMode switches to Remote.
    ConfigData::SetRemoteValue(Config::BonusDemoTimeScale, RemoteConfigValue("1.5"));
    ConfigData::SetRemoteValue(Config::XLimit, RemoteConfigValue("12.25"));
    ConfigData::SetRemoteValue(Config::AdInterval, RemoteConfigValue("25"));
    ConfigData::SetRemoteValue(Config::WallSE, RemoteConfigValue("false"));
    ConfigData::SetRemoteValue(Config::NotificationTime, RemoteConfigValue("21:15"));
    ConfigData::SetMode(Mode::Remote);

    EXPECT_FLOAT_EQ(OptionSetting::BonusDemoTimeScale(), 1.5f);
    EXPECT_FLOAT_EQ(OptionSetting::XLimit(), 12.25f);
    EXPECT_EQ(ConfigData::GetValue<int>(Config::AdInterval), 25);
    EXPECT_FALSE(ConfigData::GetValue<bool>(Config::WallSE));
    EXPECT_EQ(ConfigData::GetValue<std::string>(Config::NotificationTime), "21:15");
    // a float key keeps the remote double
    EXPECT_EQ(ConfigData::GetBoxedValue(Config::XLimit), BoxedValue(12.25));

    // An explicit mode overrides the current one for that read only. The saved 1.2 answers for one
    // key and the default 14 for the other, which has no saved value.
    EXPECT_FLOAT_EQ(ConfigData::GetValue<float>(Config::BonusDemoTimeScale, Mode::Local), 1.2f);
    EXPECT_FLOAT_EQ(ConfigData::GetValue<float>(Config::XLimit, Mode::Local), 14.0f);

    ConfigData::SetMode(Mode::Local);
    EXPECT_FLOAT_EQ(OptionSetting::BonusDemoTimeScale(), 1.2f);
    EXPECT_EQ(ConfigData::GetValue<int>(Config::AdInterval), 10);
    EXPECT_EQ(modes, (std::vector<Mode>{Mode::Remote, Mode::Local}));
    sub.Dispose();
}

TEST_F(ConfigDataTest, RemoteReadingIsChosenByTheKeysType) {
    StartConfigData();
    struct Case {
        Config key;
        const char* text;
        BoxedValue stored;
    };
    // The key's type picks the parser. An int key takes the largest int whole and cuts 7.9 down to
    // 7; a bool key reads 1 as true and an unknown word as false instead of refusing it; a float
    // key stores a double, so the text 3 becomes 3.0.
    const Case cases[] = {
        {Config::AdInterval, "2147483647", BoxedValue(2147483647)},
        {Config::ShieldLife, "7.9", BoxedValue(7)},
        {Config::WallSE, "1", BoxedValue(true)},
        {Config::WallSE, "maybe", BoxedValue(false)},
        {Config::WakeupSecond, "3", BoxedValue(3.0)},
        {Config::StageBG_CSV, "1,2,3", BoxedValue("1,2,3")},
    };
    for (const Case& c : cases) {
        ConfigData::SetRemoteValue(c.key, RemoteConfigValue(c.text));
        EXPECT_EQ(ConfigData::GetBoxedValue(c.key, Mode::Remote), c.stored) << c.text;
    }
    // a key the store lacks is ignored
    ConfigData::SetRemoteValue(static_cast<Config>(99), RemoteConfigValue("1"));
}

// A remote value that is not a number of the key's type, or breaks the key's rule, is turned
// away like a typo: the key keeps its previous remote value, and one warning names it.
TEST_F(ConfigDataTest, RemoteValuesThatDoNotFitKeepThePreviousValueWithOneWarning) {
    StartConfigData();
    struct Case {
        Config key;
        const char* good;
        const char* bad;
        BoxedValue kept;
        const char* warning;
    };
    // AtkForceMax shows the pattern: its default is 2.5, the good value 3 is taken, nan is
    // refused, and 3 must still answer, not 2.5. The text 4294967297 is 2^32 + 1; cut to 32 bits
    // it would pass as 1, so the range has to be checked before narrowing. -2147483648 is a valid
    // int and fails only the key's own rule for levels.
    const Case cases[] = {
        {Config::AtkForceMax, "3", "nan", BoxedValue(3.0),
         "Setting AtkForceMax: remote value \"nan\" is not a finite number; it stays 3"},
        {Config::BossEnemyScale, "1.5", "inf", BoxedValue(1.5), "is not a finite number"},
        {Config::XLimit, "12", "1e30", BoxedValue(12.0), "is out of range"},
        {Config::XLimit, "12", "-1e30", BoxedValue(12.0), "is out of range"},
        {Config::AdInterval, "4", "4294967297", BoxedValue(4), "is not an int value"},
        {Config::ShieldLife, "5", "many", BoxedValue(5), "is not a number"},
        {Config::WallBreakBonusCoin, "60", "-40", BoxedValue(60), "cannot be negative"},
        {Config::BonusForceLevelMin, "2", "-2147483648", BoxedValue(2),
         "is out of range for a fighter level"},
    };
    for (const Case& c : cases) {
        ConfigData::SetRemoteValue(c.key, RemoteConfigValue(c.good));
        // Opened after the good value is set, so the count of 1 covers the bad value alone.
        LogCapture logs;
        ConfigData::SetRemoteValue(c.key, RemoteConfigValue(c.bad));
        EXPECT_EQ(ConfigData::GetBoxedValue(c.key, Mode::Remote), c.kept) << c.bad;
        ASSERT_EQ(logs.Count(LogLevel::Warning), 1) << c.bad;
        EXPECT_TRUE(AWarningSays(logs, c.warning)) << c.bad;
        EXPECT_TRUE(AWarningSays(logs, "Setting " + ThirdParty::ToString(c.key) + ": remote value"))
            << c.bad;
    }
    // before any remote value the built-in default stays
    ConfigData::SetRemoteValue(Config::CameraZoomSpeed, RemoteConfigValue("nan"));
    EXPECT_FLOAT_EQ(ConfigData::GetValue<float>(Config::CameraZoomSpeed, Mode::Remote), 0.2f);
}

// The same rules hold for a run's own values: a bad one is refused with the key named.
TEST_F(ConfigDataTest, RunOverridesHoldToTheKeysTypeAndRule) {
    StartConfigData();
    struct Case {
        Config key;
        BoxedValue value;
        const char* error;  // empty: accepted
    };
    // Values come as text and must pass the key's type and then its rule. 1e30 is a finite float
    // but over the limit of 1000000, while -1000000 lies on the limit and is accepted. 2147483648
    // is one more than the largest int. HatID takes -1 and BonusForceAngle takes -30, since the
    // rule against negative numbers belongs to keys such as WallBreakBonusCoin.
    const Case cases[] = {
        {Config::AtkForceMax, "nan", "AtkForceMax: \"nan\" is not a finite number"},
        {Config::BossEnemyScale, "inf", "BossEnemyScale: \"inf\" is not a finite number"},
        {Config::BossEnemyScale, "-INF", "is not a finite number"},
        {Config::XLimit, "1e30", "XLimit: \"1e30\" is out of range (at most 1000000 either way)"},
        {Config::XLimit, "1e39", "is not a float value"},  // past the largest float
        {Config::XLimit, "wide", "XLimit: \"wide\" is not a float value"},
        {Config::WallBreakBonusCoin, "-1", "WallBreakBonusCoin: \"-1\" cannot be negative"},
        {Config::AdInterval, "2147483648", "AdInterval: \"2147483648\" is not an int value"},
        {Config::ParamLevelMax, "2147483647", "is out of range for a fighter level"},
        {Config::XLimit, "-1000000", ""},
        {Config::WallBreakBonusCoin, "0", ""},
        {Config::HatID, "-1", ""},
        {Config::BonusForceAngle, "-30", ""},
        {Config::BonusForceLevelMin, "-100000", ""},
        {Config::StageBG_CSV, "a,b", ""},  // a list is read when its table is built
    };
    for (const Case& c : cases) {
        std::string error;
        const bool accepted = ConfigData::SetRunOverride(c.key, c.value, &error);
        EXPECT_EQ(accepted, *c.error == '\0') << c.value.ToDisplayString();
        // An accepted row has an empty fragment, which find locates at position 0, so for those
        // rows this line holds whatever the error text is and the check above does the work.
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
    // The refused overrides left AtkForceMax at its default of 2.5. For XLimit the accepted
    // -1000000 is in force at once, although the store was already built.
    EXPECT_FLOAT_EQ(ConfigData::GetValue<float>(Config::AtkForceMax), 2.5f);
    EXPECT_FLOAT_EQ(ConfigData::GetValue<float>(Config::XLimit), -1000000.0f);
}

TEST_F(ConfigDataTest, ALocalValueThatDoesNotFitKeepsThePreviousOneUnsaved) {
    StartConfigData();
    ConfigData::SetLocalValue(Config::AtkForceMax, 3.0f);
    int published = 0;
    // Subscribed after the good value was set, so any count above 0 would come from a refused one.
    auto sub = ConfigData::UpdateConfig().Subscribe([&](Config) { ++published; });
    LogCapture logs;
    ConfigData::SetLocalValue(Config::AtkForceMax, std::nanf(""));
    ConfigData::SetLocalValue(Config::ShieldLife, -2);
    sub.Dispose();
    EXPECT_EQ(published, 0);
    EXPECT_FLOAT_EQ(ConfigData::GetValue<float>(Config::AtkForceMax), 3.0f);
    // A refused value must not reach the preferences either: AtkForceMax keeps the saved 3, and
    // ShieldLife, never saved before, still has no key.
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("AtkForceMax"), 3.0f);
    EXPECT_EQ(ConfigData::GetValue<int>(Config::ShieldLife), 3);
    EXPECT_FALSE(PlayerPrefs::HasKey("ShieldLife"));
    EXPECT_EQ(logs.Count(LogLevel::Warning), 2);
    EXPECT_TRUE(logs.Contains(LogLevel::Warning,
                              "Setting AtkForceMax: nan is not a finite number; it stays 3"));
    EXPECT_TRUE(
        logs.Contains(LogLevel::Warning, "Setting ShieldLife: -2 cannot be negative; it stays 3"));
}

// A value saved by an older build (or by hand) that breaks the key's rule reads as the default.
TEST_F(ConfigDataTest, ASavedValueThatDoesNotFitReadsAsTheDefaultWithOneWarning) {
    // Written straight to PlayerPrefs, past the checks of SetLocalValue, so the bad values meet
    // the rules only when the store takes them up.
    PlayerPrefs::SetFloat("AtkForceMax", std::numeric_limits<float>::infinity());
    PlayerPrefs::SetInt("WallBreakBonusCoin", -40);
    LogCapture logs;
    StartConfigData();
    EXPECT_FLOAT_EQ(ConfigData::GetValue<float>(Config::AtkForceMax), 2.5f);
    EXPECT_EQ(OptionSetting::WallBreakBonusCoin(), 40);
    // Two bad keys give two warnings in all, counting the start and the reads above: a bad saved
    // value is reported once, not once at loading and again at reading.
    EXPECT_EQ(logs.Count(LogLevel::Warning), 2);
    EXPECT_TRUE(logs.Contains(LogLevel::Warning,
                              "Setting WallBreakBonusCoin: saved value -40 cannot be negative; the "
                              "default 40 is used"));
    EXPECT_TRUE(logs.Contains(LogLevel::Info, "Config WallBreakBonusCoin loaded: 40"));
}

// A run override set before the store is built answers from the start, and the start-up line
// shows the value in use; it goes away with the store.
TEST_F(ConfigDataTest, ARunOverrideShowsInTheStartUpLineAndEndsWithTheStore) {
    PlayerPrefs::SetFloat("AtkForceMax", 2.75f);
    std::string error;
    // Accepted although no store exists yet, unlike SetLocalValue, which saves nothing without
    // one. The override waits and is in force as soon as the store starts.
    ASSERT_TRUE(ConfigData::SetRunOverride(Config::AtkForceMax, "5", &error)) << error;
    LogCapture logs;
    StartConfigData();
    // The line names the value in use, 5, and the saved 2.75 that it hides. A key without an
    // override, such as AtkForceMin below, gets the plain line.
    EXPECT_TRUE(
        logs.Contains(LogLevel::Info, "Config AtkForceMax loaded: 5 (run override of 2.75)"));
    EXPECT_TRUE(logs.Contains(LogLevel::Info, "Config AtkForceMin loaded: 0.1"));
    EXPECT_FLOAT_EQ(ConfigData::GetValue<float>(Config::AtkForceMax), 5.0f);
    // The override wins in both modes, here without any remote value having been set.
    EXPECT_FLOAT_EQ(ConfigData::GetValue<float>(Config::AtkForceMax, Mode::Remote), 5.0f);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("AtkForceMax"), 2.75f);  // never saved

    Restart();
    StartConfigData();
    // The new store reads the saved 2.75 again: the override ended with the old store and was
    // written nowhere.
    EXPECT_FLOAT_EQ(ConfigData::GetValue<float>(Config::AtkForceMax), 2.75f);
}

TEST_F(ConfigDataTest, CopyRemoteToLocalSurvivesARestart) {
    StartConfigData();
    // One key each of int, float, bool and string type, so the copy is tried with each kind of
    // value.
    ConfigData::SetRemoteValue(Config::BossStageCount, RemoteConfigValue("5"));
    ConfigData::SetRemoteValue(Config::CameraZoomSpeed, RemoteConfigValue("0.75"));
    ConfigData::SetRemoteValue(Config::CameraFreeze, RemoteConfigValue("true"));
    ConfigData::SetRemoteValue(Config::NotificationTime, RemoteConfigValue("07:00"));
    ConfigData::SetMode(Mode::Remote);
    int updates = 0;
    auto sub = ConfigData::UpdateConfig().Subscribe([&](Config) { ++updates; });
    ConfigData::CopyRemoteToLocal();
    sub.Dispose();
    // The bulk copy publishes no update for the keys it writes, unlike SetLocalValue, so a
    // subscriber that needs the copied values has to learn of them in another way.
    EXPECT_EQ(updates, 0);
    // every key is stored, the keys without a remote value with their defaults
    EXPECT_EQ(PlayerPrefs::Store().Snapshot().size(), size_t(ThirdParty::kConfigCount));
    EXPECT_EQ(PlayerPrefs::GetInt("CameraFreeze"), 1);

    Restart();
    StartConfigData();
    // The mode itself is not saved. It was Remote before the restart and starts as Local again, so
    // the values below are the copied local ones.
    EXPECT_EQ(ConfigData::Mode(), Mode::Local);
    EXPECT_EQ(OptionSetting::BossStageCount(), 5);
    EXPECT_FLOAT_EQ(ConfigData::GetValue<float>(Config::CameraZoomSpeed), 0.75f);
    EXPECT_TRUE(ConfigData::GetValue<bool>(Config::CameraFreeze));
    EXPECT_EQ(ConfigData::GetValue<std::string>(Config::NotificationTime), "07:00");
    EXPECT_EQ(ConfigData::GetValue<int>(Config::AdInterval), 10);
    // A very long default has to come back from the preferences uncut, with its full 35509 bytes.
    EXPECT_EQ(ConfigData::GetValue<std::string>(Config::EnemyActionSetting).size(), 35509u);
}

TEST_F(ConfigDataTest, SetLocalValueSavesConvertsAndPublishes) {
    StartConfigData();
    std::vector<Config> updated;
    auto sub = ConfigData::UpdateConfig().Subscribe([&](Config c) { updated.push_back(c); });
    ConfigData::SetLocalValue(Config::WallLife, 5);
    ConfigData::SetLocalValue(Config::BonusForcePow, 150.5);  // a double for a float key
    ConfigData::SetLocalValue(Config::XLimitOverGameSet, false);
    sub.Dispose();
    EXPECT_EQ(updated, (std::vector<Config>{Config::WallLife, Config::BonusForcePow,
                                            Config::XLimitOverGameSet}));
    EXPECT_EQ(ConfigData::GetValue<int>(Config::WallLife), 5);
    // The double 150.5 is narrowed to the key's float type before it is kept, so a boxed float is
    // expected here; a remote value for a float key stays a double.
    EXPECT_EQ(ConfigData::GetBoxedValue(Config::BonusForcePow), BoxedValue(150.5f));
    EXPECT_FALSE(OptionSetting::XLimitOverGameSet());

    prefs::PreferenceStore other(file);  // flushed at once
    EXPECT_EQ(other.GetInt("WallLife"), 5);
    EXPECT_FLOAT_EQ(other.GetFloat("BonusForcePow"), 150.5f);
    // The fallback of 9 tells a stored false, which is 0, from a missing key.
    EXPECT_EQ(other.GetInt("XLimitOverGameSet", 9), 0);
}

TEST_F(ConfigDataTest, SetLocalValueOfNothingThrowsAndKeepsTheOldValue) {
    StartConfigData();
    try {
        // An empty BoxedValue has no type to save, so it throws, where a value that breaks a rule
        // is only refused with a warning. The exception leaves everything as it was: the default 2
        // still answers and no key is written.
        ConfigData::SetLocalValue(Config::WallLife, BoxedValue());
        FAIL() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "The type of the value is an unsupported type.");
    }
    EXPECT_EQ(ConfigData::GetValue<int>(Config::WallLife), 2);
    EXPECT_FALSE(PlayerPrefs::HasKey("WallLife"));
}

TEST_F(ConfigDataTest, ReloadPreferencesPicksUpStoredValues) {
    StartConfigData();
    PlayerPrefs::SetInt("RewardPowupMax", 8);
    // The store answers from the copy it made at the start, so the 8 written directly to
    // PlayerPrefs is not seen until the reload.
    EXPECT_EQ(OptionSetting::RewardPowupMax(), 3);
    ConfigData::ReloadPreferences();
    EXPECT_EQ(OptionSetting::RewardPowupMax(), 8);
    // Reloading also drops a saved value whose key has gone: the default returns instead of the
    // old 8.
    PlayerPrefs::DeleteKey("RewardPowupMax");
    ConfigData::ReloadPreferences();
    EXPECT_EQ(OptionSetting::RewardPowupMax(), 3);
}

TEST_F(ConfigDataTest, KeyMissingFromTheStoreWarnsWithItsName) {
    StartConfigData();
    LogCapture logs;
    // 80 is no key of the store, so there is no default to give and an int read answers 0. The
    // warning can show only the number, as the value has no name.
    EXPECT_EQ(ConfigData::GetValue<int>(static_cast<Config>(80)), 0);
    EXPECT_TRUE(logs.Contains(LogLevel::Warning, "Config Data<80> not initialized."));
}

TEST_F(ConfigDataTest, InstanceGoesAwayWithItsObjectAndASecondStoreDoesNotTakeOver) {
    ConfigData* first = StartConfigData();
    LogCapture logs;
    auto* secondObject = engine::GameObject::Create("ThirdPartyManager");
    secondObject->AddComponent<ConfigData>();
    EXPECT_EQ(ConfigData::Instance(), first);
    EXPECT_EQ(logs.Count(LogLevel::Warning), 1);
    // Destroying the second store must not clear the instance, so a store may give it up only if
    // it is the registered one.
    engine::DestroyImmediate(secondObject);
    EXPECT_EQ(ConfigData::Instance(), first);

    engine::DestroyImmediate(first->gameObject());
    EXPECT_EQ(ConfigData::Instance(), nullptr);
    EXPECT_EQ(ConfigData::GetValue<int>(Config::AdInterval), 10);
}

TEST(OptionSettingTest, FixedSwitchesKeepTheirValues) {
    EXPECT_FALSE(OptionSetting::EnableLifeGauge());
    EXPECT_TRUE(OptionSetting::DisplayUI());
    for (bool on : {OptionSetting::DisplayUI_SettingButton, OptionSetting::DisplayUI_PullMarker,
                    OptionSetting::DisplayUI_Tutorial, OptionSetting::DisplayUI_Level,
                    OptionSetting::DisplayUI_Coin, OptionSetting::DisplayUI_Skin,
                    OptionSetting::DisplayUI_PowUp, OptionSetting::DisplayUI_WeekPoint,
                    OptionSetting::DisplayUI_ResultReword, OptionSetting::Display_SmokeEffect})
        EXPECT_TRUE(on);
    EXPECT_FALSE(OptionSetting::EnableTimeScale);
    EXPECT_FALSE(OptionSetting::ShowEnemyActionInfo);
    EXPECT_FLOAT_EQ(OptionSetting::DeadlyStopTime, 0.6f);
    EXPECT_FLOAT_EQ(OptionSetting::DeadlyStopSpeed, 0.08f);
    EXPECT_EQ(OptionSetting::ForceEnemyAction, "");
    EXPECT_EQ(OptionSetting::ForceEnemyActionParam1, 0.0f);
    EXPECT_EQ(OptionSetting::ForceEnemyActionParam2, 0.0f);
}

}  // namespace

namespace {

class OptionSettingReadTest : public DataFixture {};

// Each shortcut reads its own key: give every key a value that differs from its default and
// from the other keys' values.
TEST_F(OptionSettingReadTest, EveryShortcutReadsItsKeyInTheCurrentMode) {
    using O = OptionSetting;
    struct Shortcut {
        Config key;
        std::function<BoxedValue()> read;
    };
    // A new shortcut needs a row here: one left out of the table is simply not checked.
    const std::vector<Shortcut> shortcuts = {
        {Config::SkinPriceBank, [] { return BoxedValue(O::SkinPriceBank()); }},
        {Config::EnableMaterialSkin, [] { return BoxedValue(O::EnableMaterialSkin()); }},
        {Config::EnableMysteriousBonus, [] { return BoxedValue(O::EnableMysteriousBonus()); }},
        {Config::MysteriousFastRate, [] { return BoxedValue(O::MysteriousFastRate()); }},
        {Config::MysteriousLatterRate, [] { return BoxedValue(O::MysteriousLatterRate()); }},
        {Config::MysteriousLatterRateNum, [] { return BoxedValue(O::MysteriousLatterRateNum()); }},
        {Config::XLimit, [] { return BoxedValue(O::XLimit()); }},
        {Config::XLimitOverGameSet, [] { return BoxedValue(O::XLimitOverGameSet()); }},
        {Config::BossStageCount, [] { return BoxedValue(O::BossStageCount()); }},
        {Config::SkinSettingBank, [] { return BoxedValue(O::SkinSettingBank()); }},
        {Config::RewardSettingBank, [] { return BoxedValue(O::RewardSettingBank()); }},
        {Config::SkinRewardSettingBank, [] { return BoxedValue(O::SkinRewardSettingBank()); }},
        {Config::EnableWallBreakBonus, [] { return BoxedValue(O::EnableWallBreakBonus()); }},
        {Config::WallBreakBonusCoin, [] { return BoxedValue(O::WallBreakBonusCoin()); }},
        {Config::BonusWallStartX, [] { return BoxedValue(O::BonusWallStartX()); }},
        {Config::BonusWallInterval, [] { return BoxedValue(O::BonusWallInterval()); }},
        {Config::BonusForcePow, [] { return BoxedValue(O::BonusForcePow()); }},
        {Config::BonusForceLevelMin, [] { return BoxedValue(O::BonusForceLevelMin()); }},
        {Config::BonusForceLevelMax, [] { return BoxedValue(O::BonusForceLevelMax()); }},
        {Config::BonusForceAngle, [] { return BoxedValue(O::BonusForceAngle()); }},
        {Config::BonusCameraDist, [] { return BoxedValue(O::BonusCameraDist()); }},
        {Config::WallBonusAllStage, [] { return BoxedValue(O::WallBonusAllStage()); }},
        {Config::BonusWallLife1, [] { return BoxedValue(O::BonusWallLife1()); }},
        {Config::BonusDeadlyEffect, [] { return BoxedValue(O::BonusDeadlyEffect()); }},
        {Config::BonusDemoTimeScale, [] { return BoxedValue(O::BonusDemoTimeScale()); }},
        {Config::BonusDemoTimeScaleStartTime,
         [] { return BoxedValue(O::BonusDemoTimeScaleStartTime()); }},
        {Config::MysteriousGaugeSpeed, [] { return BoxedValue(O::MysteriousGaugeSpeed()); }},
        {Config::RewardPowupMax, [] { return BoxedValue(O::RewardPowupMax()); }},
        {Config::EnemyActionChangeRange, [] { return BoxedValue(O::EnemyActionChangeRange()); }},
        {Config::ShieldLife, [] { return BoxedValue(O::ShieldLife()); }},
    };
    StartConfigData();
    int n = 1000;
    for (const auto& s : shortcuts) {
        BoxedValue def = ThirdParty::DefaultValueAttribute::GetDefaultValue(s.key);
        // A bool has only two values, so the opposite of its default is used. Other keys get
        // running numbers from 1001 upwards, text that int, float and string keys can all take and
        // that tells swapped keys apart.
        if (def.GetType() == BoxedValue::Type::Bool)
            ConfigData::SetRemoteValue(s.key, RemoteConfigValue(def.As<bool>() ? "false" : "true"));
        else
            ConfigData::SetRemoteValue(s.key, RemoteConfigValue(std::to_string(++n)));
    }
    // In the Local pass no key has a saved value, so the shortcuts give defaults, which several
    // keys may share. The Remote pass, with its running numbers, is the stronger check that a
    // shortcut reads the right key.
    for (Mode mode : {Mode::Local, Mode::Remote}) {
        ConfigData::SetMode(mode);
        for (const auto& s : shortcuts) {
            BoxedValue expected = ConfigData::GetBoxedValue(s.key);
            // A float key holds its remote value as a double, while the shortcut returns a float.
            // Without this conversion the two boxed types would differ although the number is the
            // same.
            if (expected.GetType() == BoxedValue::Type::Double) expected = expected.As<float>();
            EXPECT_EQ(s.read(), expected) << ThirdParty::ToString(s.key);
        }
    }
}

}  // namespace
