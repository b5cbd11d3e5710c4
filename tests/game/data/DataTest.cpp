/*
 * Checks the saved player data against the raw entries behind it: typed values through Data, the
 * owned skins, the play counts per level and the language choice. Many tests write on one side,
 * typed or raw, and read on the other, which pins down both the value returned and the form it is
 * stored in. Where a committed write has to be told from one only held in memory, a test opens a
 * second PreferenceStore on the fixture's file or calls Restart(). Bad content is expected to read
 * as a default, mostly with a counted warning, while unsupported types throw.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/data/Data.h"
#include "game/data/StaticValues.h"
#include "platform/prefs/PreferenceStore.h"
#include "tests/game/data/DataFixture.h"

using HyperCasualTemplate::Data;
using HyperCasualTemplate::PlayData;
using HyperCasualTemplate::PlayDataDetail;
using HyperCasualTemplate::StaticValues;
using prefs::PlayerPrefs;
using DataType = Data::DataType;

namespace {

// Adds no members, but the fixture puts the suite name in the temp folder's path, so a test of the
// same name in another suite gets a different folder.
class DataTest : public DataFixture {};

TEST_F(DataTest, FreshInstallReadsTheBuiltInDefaults) {
    EXPECT_EQ(Data::Seed(), "0");
    EXPECT_EQ(Data::CurrentLevel(), 1);
    EXPECT_TRUE(Data::IsSoundOn());
    EXPECT_TRUE(Data::IsVibrationOn());
    // This is the raw entry, so -1 comes back and not a language code;
    // StaticValues::CurrentLanguage() is what resolves an unset language to the device's or to
    // English.
    EXPECT_EQ(Data::GetValue<int>(DataType::CurrentLanguage), -1);
    EXPECT_FALSE(Data::GdprAnalyticsSupport());
    EXPECT_FALSE(Data::GdprAdvertising());
    EXPECT_EQ(Data::GdprCheckState(), 0);
    EXPECT_EQ(Data::Coin(), 0);
    EXPECT_EQ(Data::AtkLevel(), 1);
    EXPECT_EQ(Data::DefLevel(), 1);
    EXPECT_EQ(Data::MysteriousPercent(), 0);
    EXPECT_EQ(Data::SelectSkin(), "");
    // The default text lists no skins; MAT_01 in the next check is added by Skin() while reading.
    EXPECT_EQ(Data::GetValue<std::string>(DataType::HaveSkin), R"({"HaveSkin":[]})");
    EXPECT_EQ(Data::Skin().HaveSkin, std::vector<std::string>{"MAT_01"});
    EXPECT_EQ(Data::SelectMat(), "MAT_01");
    // reading wrote nothing
    EXPECT_TRUE(PlayerPrefs::Store().Snapshot().empty());
}

TEST_F(DataTest, KeysAreTheMemberNames) {
    // Must stay in enum order with an entry for each DataType value, because the loop uses the
    // enum number as the index. These names are also the keys in the saved file, so renaming one
    // would cut players off from the value stored under the old name.
    const char* names[] = {"Seed",
                           "CurrentLevel",
                           "IsSoundOn",
                           "IsVibrationOn",
                           "CurrentLanguage",
                           "GdprAnalyticsSupport",
                           "GdprAdvertising",
                           "GdprCheckState",
                           "Coin",
                           "AtkLevel",
                           "DefLevel",
                           "MysteriousPercent",
                           "SelectSkin",
                           "HaveSkin",
                           "SelectMat"};
    for (int i = 0; i < Data::kDataTypeCount; ++i)
        EXPECT_EQ(HyperCasualTemplate::ToString(static_cast<DataType>(i)), names[i]);
}

TEST_F(DataTest, BoolIsStoredAsIntAndAnyNonZeroIntReadsTrue) {
    Data::SetIsSoundOn(false);
    // The fallback 99 is neither 0 nor 1, so a key that was never written cannot pass for a stored
    // bool.
    EXPECT_EQ(PlayerPrefs::GetInt("IsSoundOn", 99), 0);
    EXPECT_FALSE(Data::IsSoundOn());
    Data::SetIsVibrationOn(true);
    EXPECT_EQ(PlayerPrefs::GetInt("IsVibrationOn", 99), 1);

    // Written raw, since SetGdprAdvertising takes a bool and could not be relied on to store a 7
    // or a -1.
    PlayerPrefs::SetInt("GdprAdvertising", 7);
    EXPECT_TRUE(Data::GdprAdvertising());
    PlayerPrefs::SetInt("GdprAdvertising", -1);
    EXPECT_TRUE(Data::GdprAdvertising());
}

TEST_F(DataTest, ValueOfAnotherTypeUnderAKeyReadsAsTheDefaultWithAWarningNamingIt) {
    // None of these is converted: the text "500" does not become 500 coins, 4.0f does not become
    // level 4, and "0" does not turn the sound off.
    PlayerPrefs::SetString("Coin", "500");
    PlayerPrefs::SetFloat("CurrentLevel", 4.0f);
    PlayerPrefs::SetString("IsSoundOn", "0");
    PlayerPrefs::SetInt("SelectMat", 3);
    engine::LogCapture logs;
    // Two rounds over four keys make eight reads, so the count of 4 below shows that the second
    // round stayed silent.
    for (int read = 0; read < 2; ++read) {
        EXPECT_EQ(Data::Coin(), 0);
        EXPECT_EQ(Data::CurrentLevel(), 1);
        EXPECT_TRUE(Data::IsSoundOn());
        EXPECT_EQ(Data::SelectMat(), "MAT_01");
    }
    // once per key, not at every read
    ASSERT_EQ(logs.Count(engine::LogLevel::Warning), 4);
    // Same order as the reads in the loop, because the warnings are logged as each key is first
    // read. Searching with rfind from position 0 can only match at the start of the line, which
    // makes it a prefix test.
    const char* keys[] = {"Coin", "CurrentLevel", "IsSoundOn", "SelectMat"};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(logs.Lines()[i].text.rfind(std::string("Preference ") + keys[i] + " holds", 0),
                  0u)
            << logs.Lines()[i].text;
}

TEST_F(DataTest, SetValueWritesByTheValuesTypeAndFlushesAtOnce) {
    Data::SetCoin(120);
    Data::SetSelectSkin("HAT_03");
    Data::SetValue(DataType::Seed, 2.5);  // a double is kept as a float
    // a second connection only sees committed writes
    prefs::PreferenceStore other(file);
    // The type of the value passed in decides how it is stored, not the type of the key's default,
    // which is how a float can end up under Seed.
    EXPECT_EQ(other.GetInt("Coin", -1), 120);
    EXPECT_EQ(other.GetString("SelectSkin", "?"), "HAT_03");
    EXPECT_FLOAT_EQ(other.GetFloat("Seed", 0), 2.5f);
    // Seed's default is a string, so the float under it reads as the default
    EXPECT_EQ(Data::Seed(), "0");
}

TEST_F(DataTest, SetValuesSavesAllOfThemOrNoneAndReadSavedTellsWhich) {
    Data::SetCoin(80);
    Data::SetDefLevel(4);
    ASSERT_TRUE(Data::SetValues({{DataType::DefLevel, 5}, {DataType::Coin, 0}}));
    prefs::PreferenceStore other(file);
    EXPECT_EQ(other.GetInt("DefLevel"), 5);
    EXPECT_EQ(other.GetInt("Coin"), 0);

    // From here the commit hook turns every save down, until it is cleared below.
    PlayerPrefs::Store().SetBeforeCommit([] { return false; });  // the disk refuses
    EXPECT_FALSE(Data::SetValues({{DataType::DefLevel, 6}, {DataType::Coin, 120}}));
    // in play the new values answer; what the file holds is still the last whole save
    EXPECT_EQ(Data::DefLevel(), 6);
    // Memory now says 6 and 120 while the file still says 5 and 0, so after a false from SetValues
    // only ReadSaved tells what a restart would bring back.
    EXPECT_EQ(Data::ReadSaved(DataType::DefLevel).As<int>(), 5);
    EXPECT_EQ(Data::ReadSaved(DataType::Coin).As<int>(), 0);
    PlayerPrefs::Store().SetBeforeCommit({});

    // an empty value throws before anything is written
    EXPECT_THROW(Data::SetValues({{DataType::MysteriousPercent, 40}, {DataType::Coin, {}}}),
                 std::runtime_error);
    // MysteriousPercent is valid and comes first in the list, so code that checked each value just
    // before writing it would have left this key behind.
    EXPECT_FALSE(PlayerPrefs::HasKey("MysteriousPercent"));
}

TEST_F(DataTest, ValuesSurviveARestart) {
    // All six values differ from the built-in defaults, so a lost write shows up as a default
    // after the restart.
    Data::SetCurrentLevel(12);
    Data::SetAtkLevel(4);
    Data::SetDefLevel(3);
    Data::SetMysteriousPercent(68);
    Data::SetSelectMat("MAT_05");
    Data::SetGdprCheckState(2);
    Restart();
    EXPECT_EQ(Data::CurrentLevel(), 12);
    EXPECT_EQ(Data::AtkLevel(), 4);
    EXPECT_EQ(Data::DefLevel(), 3);
    EXPECT_EQ(Data::MysteriousPercent(), 68);
    EXPECT_EQ(Data::SelectMat(), "MAT_05");
    EXPECT_EQ(Data::GdprCheckState(), 2);
}

TEST_F(DataTest, UnsupportedTypesThrowWithTheirMessages) {
    try {
        // A default-constructed BoxedValue holds nothing that could be stored, and the check below
        // confirms that the key was not created.
        Data::SetValue(DataType::Coin, ThirdParty::BoxedValue());
        FAIL() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "The type of the value is an unsupported type.");
    }
    EXPECT_FALSE(PlayerPrefs::HasKey("Coin"));
    try {
        // Valid types run from 0 to kDataTypeCount - 1, so this is the first number past the end,
        // and the lookup of its default is what fails.
        Data::GetValue<int>(static_cast<DataType>(Data::kDataTypeCount));
        FAIL() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "The type of the default is an unsupported type.");
    }
}

// --- owned skins ------------------------------------------------------------------------------

TEST_F(DataTest, DefaultMaterialIsAddedOnReadButNotWrittenBack) {
    // MAT_01 is left out on purpose: the read appends it after the stored ids, and the text in the
    // store must stay as it was.
    const std::string stored = R"({"HaveSkin":["HAT_01","HAT_02"]})";
    PlayerPrefs::SetString("HaveSkin", stored);
    EXPECT_EQ(Data::Skin().HaveSkin, (std::vector<std::string>{"HAT_01", "HAT_02", "MAT_01"}));
    EXPECT_EQ(PlayerPrefs::GetString("HaveSkin"), stored);

    // a stored list that has it keeps its place
    PlayerPrefs::SetString("HaveSkin", R"({"HaveSkin":["MAT_01","HAT_01"]})");
    EXPECT_EQ(Data::Skin().HaveSkin, (std::vector<std::string>{"MAT_01", "HAT_01"}));
}

TEST_F(DataTest, UnlockSkinAppendsEvenAnOwnedIdAndSaves) {
    // Nothing is stored yet, so this copy holds only the MAT_01 added on read; the first unlock
    // then writes it out along with HAT_07.
    Data::SkinData skin = Data::Skin();
    // There is no check for duplicates, so a caller that wants each id once has to look in
    // HaveSkin first.
    skin.UnlockSkin("HAT_07");
    skin.UnlockSkin("HAT_07");
    EXPECT_EQ(PlayerPrefs::GetString("HaveSkin"), R"({"HaveSkin":["MAT_01","HAT_07","HAT_07"]})");
    prefs::PreferenceStore other(file);
    EXPECT_EQ(other.GetString("HaveSkin"), R"({"HaveSkin":["MAT_01","HAT_07","HAT_07"]})");
}

TEST_F(DataTest, SkinRecordSaveLoadAndJson) {
    Data::SkinData fresh;
    EXPECT_EQ(fresh.HaveSkin, std::vector<std::string>{"MAT_01"});
    // A list passed to the constructor is kept exactly as given, even when empty; only the default
    // constructor starts with MAT_01.
    EXPECT_EQ(Data::SkinData(std::vector<std::string>{}).ToJson(), R"({"HaveSkin":[]})");

    Data::SkinData a(std::vector<std::string>{"MAT_01", "MAT_03"});
    a.Save();
    Data::SkinData b(std::vector<std::string>{"HAT_09"});
    // Load replaces the list and does not merge, so HAT_09 is gone afterwards.
    b.Load();
    EXPECT_EQ(b.HaveSkin, a.HaveSkin);

    Data::SetSkin(Data::SkinData(std::vector<std::string>{"HAT_02"}));
    EXPECT_EQ(PlayerPrefs::GetString("HaveSkin"), R"({"HaveSkin":["HAT_02"]})");
}

TEST_F(DataTest, UnreadableSkinTextGivesOnlyTheDefaultMaterialWithAWarning) {
    // Three ways to fail: text that does not parse, a HaveSkin that is no array, and a root that
    // is an array where an object is expected.
    for (const char* text : {"not json", R"({"HaveSkin":"MAT_02"})", "[1,2]"}) {
        PlayerPrefs::SetString("HaveSkin", text);
        engine::LogCapture logs;
        EXPECT_EQ(Data::Skin().HaveSkin, std::vector<std::string>{"MAT_01"}) << text;
        EXPECT_EQ(logs.Count(engine::LogLevel::Warning), 1) << text;
        // The bad text stays in the store, as reading never repairs it.
        EXPECT_EQ(PlayerPrefs::GetString("HaveSkin"), text);
    }
}

// --- play counts and language ------------------------------------------------------------------

TEST_F(DataTest, PlayDataIsEmptyUntilWrittenThenCompactJson) {
    EXPECT_TRUE(StaticValues::PlayData().details.empty());
    PlayerPrefs::SetString("DUV.PlayData", "");
    EXPECT_TRUE(StaticValues::PlayData().details.empty());

    PlayData data;
    data.details.push_back({1, 3});
    data.details.push_back(PlayDataDetail(2));
    EXPECT_EQ(data.ToJson(),
              R"({"details":[{"Level":1,"PlayCount":3},{"Level":2,"PlayCount":0}]})");
    StaticValues::SetPlayData(data);

    prefs::PreferenceStore other(file);
    EXPECT_EQ(other.GetString("DUV.PlayData"), data.ToJson());
    PlayData back = StaticValues::PlayData();
    EXPECT_EQ(back.details, data.details);
    // Asserted, because the next line dereferences the pointer. An entry with a count of 0 is
    // found, whereas a level without an entry gives null.
    ASSERT_NE(back.Find(2), nullptr);
    EXPECT_EQ(back.Find(2)->PlayCount, 0);
    EXPECT_EQ(back.Find(5), nullptr);
}

TEST_F(DataTest, PlayDataReadsForgivingly) {
    EXPECT_TRUE(PlayData::FromJson(R"({"details":[]})").details.empty());
    EXPECT_TRUE(PlayData::FromJson("{}").details.empty());
    // unknown members are ignored, missing ones read as 0
    auto d = PlayData::FromJson(R"({"details":[{"PlayCount":2,"Level":4,"x":1},{"Level":6}]})");
    EXPECT_EQ(d.details, (std::vector<PlayDataDetail>{{4, 2}, {6, 0}}));

    engine::LogCapture logs;
    EXPECT_TRUE(PlayData::FromJson("{broken").details.empty());
    EXPECT_EQ(logs.Count(engine::LogLevel::Warning), 1);
}

TEST_F(DataTest, PlayDataWritesWhatTheJsonLibraryWouldWrite) {
    // Covers an empty list, zeros, negatives and both ends of int. The lowest int is spelled as a
    // subtraction because 2147483648 does not fit in an int.
    const std::vector<std::vector<PlayDataDetail>> cases = {
        {},
        {{1, 0}},
        {{7, 12}, {3, 1}, {100000, 2147483647}},
        {{-4, -1}, {0, 0}, {-2147483647 - 1, 5}},
    };
    for (const auto& details : cases) {
        // Starting from array() makes an empty list dump as [] and not null, and ordered_json
        // keeps the members in the order they are added.
        nlohmann::ordered_json list = nlohmann::ordered_json::array();
        for (const PlayDataDetail& d : details)
            list.push_back({{"Level", d.Level}, {"PlayCount", d.PlayCount}});
        PlayData data;
        data.details = details;
        EXPECT_EQ(data.ToJson(), nlohmann::ordered_json({{"details", list}}).dump());
        EXPECT_EQ(PlayData::FromJson(data.ToJson()).details, details);
    }
}

TEST_F(DataTest, PlayDataFollowsTheStoredTextWhateverWroteIt) {
    StaticValues::SetPlayData(PlayData{{{1, 2}}});
    EXPECT_EQ(StaticValues::PlayData().details, (std::vector<PlayDataDetail>{{1, 2}}));
    // Goes past SetPlayData, so a parsed copy kept from the read above would still answer 2 here.
    PlayerPrefs::SetString("DUV.PlayData", R"({"details":[{"Level":1,"PlayCount":3}]})");
    EXPECT_EQ(StaticValues::PlayData().details, (std::vector<PlayDataDetail>{{1, 3}}));

    engine::LogCapture logs;
    PlayerPrefs::SetString("DUV.PlayData", "{broken");
    EXPECT_TRUE(StaticValues::PlayData().details.empty());
    EXPECT_TRUE(StaticValues::PlayData().details.empty());
    EXPECT_EQ(logs.Count(engine::LogLevel::Warning), 2) << "every read of unreadable text says so";

    StaticValues::SetPlayData(PlayData{{{1, 2}}});
    EXPECT_EQ(StaticValues::PlayData().details, (std::vector<PlayDataDetail>{{1, 2}}))
        << "the text read first, back again";
}

TEST_F(DataTest, CurrentLanguageFollowsTheDeviceUnlessACodeIsStored) {
    EXPECT_EQ(StaticValues::CurrentLanguage(), StaticValues::kEnglish);
    // With no code stored, the number this function returns is the answer.
    StaticValues::SetDeviceLanguageSource([] { return 22; });
    EXPECT_EQ(StaticValues::CurrentLanguage(), 22);
    StaticValues::SetCurrentLanguage(14);
    EXPECT_EQ(PlayerPrefs::GetInt("CurrentLanguage"), 14);
    EXPECT_EQ(StaticValues::CurrentLanguage(), 14);
    // Storing this marker hands the choice back to the device, so the answer goes from 14 to 22
    // again.
    StaticValues::SetCurrentLanguage(StaticValues::kDeviceLanguage);
    EXPECT_EQ(StaticValues::CurrentLanguage(), 22);
    // The source is set through a static call and the fixture does not reset it, so leaving it in
    // place would carry 22 into later tests in the same process.
    StaticValues::SetDeviceLanguageSource({});
    EXPECT_EQ(StaticValues::CurrentLanguage(), StaticValues::kEnglish);
}

}  // namespace
