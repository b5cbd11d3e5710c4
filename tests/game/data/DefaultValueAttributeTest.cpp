/*
 * Pins the built-in defaults of the settings and of the saved values, with their names, sort
 * priorities and labels. The expected tables stand in enum order and are walked by index, so a new
 * member needs its row at the position of its enum value. Defaults too long for the settings table
 * appear there by length only; later tests split the comma lists and parse the enemy behaviour
 * JSON to check what they contain. The tests open no preference store themselves, as they look
 * only at defaults.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <variant>
#include <vector>

#include "game/data/Config.h"
#include "game/data/ConfigData.h"
#include "game/data/Data.h"
#include "game/data/DefaultValueAttribute.h"
#include "platform/engine/Json.h"

using ThirdParty::BoxedValue;
using ThirdParty::Config;
using ThirdParty::DefaultValueAttribute;
using DataType = HyperCasualTemplate::Data::DataType;

namespace {

// A string default too long for the table: only its length is given here, its text is checked
// by the tests below.
struct LongText {
    // Compared with std::string::size(), so it counts bytes, commas included. Editing a built-in
    // list usually means changing this number, and for the comma lists the matching one in the
    // per-level test too.
    size_t length;
};

// One expected setting. The kind held by the variant decides how strict the check is: a BoxedValue
// must equal the default, while a LongText asks only for a string of that length.
struct ConfigRow {
    Config key;
    const char* name;
    std::variant<BoxedValue, LongText> defaultValue;
    // Not unique: 227 and 526 each occur twice, so sorting by priority alone leaves the order
    // within those pairs open.
    int sortPriority;
    // Empty for settings that have no label, such as AdInterval.
    const char* displayName;
};

// The contract of every setting: member, key name, type and built-in default, sort priority and
// label.
const std::vector<ConfigRow> kConfigTable = {
    {Config::AdInterval, "AdInterval", BoxedValue(10), 200, ""},
    {Config::ShowAppReviewMission, "ShowAppReviewMission", BoxedValue(3), 201, ""},
    {Config::NotificationTime, "NotificationTime", BoxedValue("19:00"), 202, ""},
    {Config::is_gdpr_countries, "is_gdpr_countries", BoxedValue(false), 203, "GDPR"},
    {Config::StageOrderBank, "StageOrderBank", BoxedValue(0), 204, "ステージ順バンク"},
    {Config::HatID, "HatID", BoxedValue(-1), 205, "帽子ID"},
    {Config::WakeupSecond, "WakeupSecond", BoxedValue(0.2f), 206, "起き上がり時間(秒)"},
    {Config::WakeupAnimSpeed, "WakeupAnimSpeed", BoxedValue(2.0f), 207,
     "起き上がりアニメーション速度"},
    {Config::EnemyAttahickRate, "EnemyAttahickRate", BoxedValue(2.0f), 208, "敵攻撃頻度(%)"},
    {Config::ParamLevelMax, "ParamLevelMax", BoxedValue(30), 209, "パラメータレベルMAX"},
    {Config::AtkForceMin, "AtkForceMin", BoxedValue(0.1f), 210, "通常吹き飛ばし力MIN"},
    {Config::AtkForceMax, "AtkForceMax", BoxedValue(2.5f), 211, "通常吹き飛ばし力MAX"},
    {Config::CriticalAtkForcePow, "CriticalAtkForcePow", BoxedValue(1.5f), 212,
     "弱点攻撃時吹き飛ばし力倍率"},
    {Config::ExAtkForcePow, "ExAtkForcePow", BoxedValue(4.0f), 213, "必殺技攻撃時吹き飛ばし力倍率"},
    {Config::ParamPriceBank, "ParamPriceBank", BoxedValue(0), 214, "パラメータ価格テーブルバンク"},
    {Config::WallLife, "WallLife", BoxedValue(2), 215, "壁耐久力"},
    {Config::WallReflectPow, "WallReflectPow", BoxedValue(0.4f), 216, "壁跳ね返り係数"},
    {Config::BossEnemyScale, "BossEnemyScale", BoxedValue(1.3f), 217, "ボス表示サイズ"},
    {Config::StageBG_CSV, "StageBG_CSV", LongText{262}, 218, "ステージ背景設定CSV"},
    {Config::StageEnemyColor_CSV, "StageEnemyColor_CSV", LongText{226}, 219,
     "ステージ敵カラー設定CSV"},
    {Config::StageEnemySkin_CSV, "StageEnemySkin_CSV", LongText{209}, 220,
     "ステージ敵スキン設定CSV"},
    {Config::StageEnemyWeapon_CSV, "StageEnemyWeapon_CSV", LongText{259}, 221,
     "ステージ敵武器設定CSV"},
    {Config::StageEnemyAtkLevel_CSV, "StageEnemyAtkLevel_CSV", LongText{296}, 222,
     "ステージ敵ATKレベル設定CSV"},
    {Config::StageEnemyDefLevel_CSV, "StageEnemyDefLevel_CSV", LongText{307}, 223,
     "ステージ敵DEFレベル設定CSV"},
    {Config::LevelUpPrice_CSV, "LevelUpPrice_CSV", LongText{118}, 224, "レベルアップ価格設定CSV"},
    {Config::EnemyAttackRate_CSV, "EnemyAttackRate_CSV", LongText{307}, 225, "攻撃頻度設定CSV"},
    {Config::EnemyAttackTypeBank_CSV, "EnemyAttackTypeBank_CSV", LongText{199}, 226,
     "敵攻撃種類割合バンク設定CSV"},
    {Config::EnemyWeekPoint_CSV, "EnemyWeekPoint_CSV", LongText{199}, 227, "弱点部位設定CSV"},
    {Config::EnemyMovingType_CSV, "EnemyMovingType_CSV", BoxedValue(""), 227, "敵移動設定CSV"},
    {Config::EnemyPosition_CSV, "EnemyPosition_CSV", LongText{399}, 228, "敵位置設定CSV"},
    {Config::EnemyMoveWait_CSV, "EnemyMoveWait_CSV", LongText{199}, 229, "敵移動待ち時間設定CSV"},
    {Config::EnemyUseShield_CSV, "EnemyUseShield_CSV", BoxedValue(""), 230, "敵シールド設定CSV"},
    {Config::WallCrackVFX, "WallCrackVFX", BoxedValue(true), 231, "壁ひび割れ演出有効化"},
    {Config::WallShockEF, "WallShockEF", BoxedValue(true), 232, "壁の衝突エフェクト有効化"},
    {Config::WallSE, "WallSE", BoxedValue(true), 233, "壁の割れSE有効化"},
    {Config::SkinPriceBank, "SkinPriceBank", BoxedValue(0), 300, "スキン価格テーブルバンク"},
    {Config::EnableMaterialSkin, "EnableMaterialSkin", BoxedValue(true), 302,
     "マテリアルスキン有効"},
    {Config::CameraFreeze, "CameraFreeze", BoxedValue(false), 401, "カメラ固定"},
    {Config::CameraSideMargin, "CameraSideMargin", BoxedValue(0.4f), 402, "カメラ横余白"},
    {Config::CameraZoomSpeed, "CameraZoomSpeed", BoxedValue(0.2f), 403, "カメラズーム速度"},
    {Config::DragHapticType, "DragHapticType", BoxedValue(0), 421, "ひっぱり時ハプティック種類"},
    {Config::DragMaxHapticType, "DragMaxHapticType", BoxedValue(1), 422,
     "ひっぱりMAX時ハプティック種類"},
    {Config::ExAttackReadyHapticType, "ExAttackReadyHapticType", BoxedValue(2), 423,
     "必殺技チャージ完了時ハプティック種類"},
    {Config::DragHapticWait, "DragHapticWait", BoxedValue(0.2f), 424,
     "ひっぱり時ハプティック間隔(秒)"},
    {Config::EnablePlayerWeekPoint, "EnablePlayerWeekPoint", BoxedValue(false), 440,
     "プレイヤー弱点有効"},
    {Config::EnableMysteriousBonus, "EnableMysteriousBonus", BoxedValue(true), 517,
     "ミステリアスボーナス有効"},
    {Config::MysteriousFastRate, "MysteriousFastRate", BoxedValue(34), 518,
     "ミステリアス前半上昇率"},
    {Config::MysteriousLatterRate, "MysteriousLatterRate", BoxedValue(23), 519,
     "ミステリアス後半上昇率"},
    {Config::MysteriousLatterRateNum, "MysteriousLatterRateNum", BoxedValue(6), 520,
     "ミステリアス後半開始獲得個数"},
    {Config::XLimit, "XLimit", BoxedValue(14.0f), 522, "横方向境界位置"},
    {Config::XLimitOverGameSet, "XLimitOverGameSet", BoxedValue(true), 523,
     "横方向境界超えでゲームセット"},
    {Config::BossStageCount, "BossStageCount", BoxedValue(3), 524, "ボス区切り間隔"},
    {Config::SkinSettingBank, "SkinSettingBank", BoxedValue(2), 525, "スキン設定バンク"},
    {Config::RewardSettingBank, "RewardSettingBank", BoxedValue(0), 526, "リワード設定バンク"},
    {Config::SkinRewardSettingBank, "SkinRewardSettingBank", BoxedValue(0), 526,
     "スキンリワード設定バンク"},
    {Config::EnableWallBreakBonus, "EnableWallBreakBonus", BoxedValue(true), 530, "壁ボーナス有効"},
    {Config::WallBreakBonusCoin, "WallBreakBonusCoin", BoxedValue(40), 531, "壁ボーナスコイン"},
    {Config::BonusWallStartX, "BonusWallStartX", BoxedValue(22.5f), 533, "ボーナス壁開始位置"},
    {Config::BonusWallInterval, "BonusWallInterval", BoxedValue(10.0f), 534, "ボーナス壁間隔"},
    {Config::BonusForcePow, "BonusForcePow", BoxedValue(200.0f), 535, "ボーナス吹っ飛び力倍率"},
    {Config::BonusForceLevelMin, "BonusForceLevelMin", BoxedValue(3), 536,
     "ボーナス吹っ飛び力LV MIN"},
    {Config::BonusForceLevelMax, "BonusForceLevelMax", BoxedValue(6), 537,
     "ボーナス吹っ飛び力LV MAX"},
    {Config::BonusForceAngle, "BonusForceAngle", BoxedValue(25), 538, "ボーナス吹っ飛び角度"},
    {Config::BonusCameraDist, "BonusCameraDist", BoxedValue(30.0f), 539, "ボーナスカメラ引き距離"},
    {Config::WallBonusAllStage, "WallBonusAllStage", BoxedValue(false), 540,
     "全ステージ壁ボーナス"},
    {Config::BonusWallLife1, "BonusWallLife1", BoxedValue(true), 541, "ボーナス時は壁1回にする"},
    {Config::BonusDeadlyEffect, "BonusDeadlyEffect", BoxedValue(true), 542, "ボーナスとどめ演出"},
    {Config::BonusDemoTimeScale, "BonusDemoTimeScale", BoxedValue(1.7f), 543,
     "ボーナスデモ再生速度"},
    {Config::BonusDemoTimeScaleStartTime, "BonusDemoTimeScaleStartTime", BoxedValue(0.2f), 544,
     "ボーナスデモ再生速度変化開始時間"},
    {Config::MysteriousGaugeSpeed, "MysteriousGaugeSpeed", BoxedValue(120.0f), 545,
     "ミステリアスゲージ速度"},
    {Config::RewardPowupMax, "RewardPowupMax", BoxedValue(3), 546, "リワードパワーアップ回数"},
    {Config::EnemyActionChangeRange, "EnemyActionChangeRange", BoxedValue(6.0f), 547,
     "行動パターン切替距離"},
    {Config::EnemyActionSetting, "EnemyActionSetting", LongText{35509}, 548,
     "敵行動パターン設定(JSON)"},
    {Config::ShieldLife, "ShieldLife", BoxedValue(3), 549, "盾耐久値"},
    {Config::EnableProdDebug, "EnableProdDebug", BoxedValue(false), 900, ""},
};

TEST(DefaultValueAttributeTest, EveryConfigMemberHasItsNameDefaultSortAndLabel) {
    // Stops the test on a mismatch, since the loop below assumes one row for each enum value.
    ASSERT_EQ(kConfigTable.size(), size_t(ThirdParty::kConfigCount));
    for (size_t i = 0; i < kConfigTable.size(); ++i) {
        const ConfigRow& row = kConfigTable[i];
        // Adds the setting's name to any failure in this round, which would otherwise show only
        // the values.
        SCOPED_TRACE(row.name);
        // Ties a row's position to its enum value: AdInterval must be 0, ShowAppReviewMission 1,
        // and so on. Inserting a member in the middle shifts all the rows after it.
        EXPECT_EQ(static_cast<int>(row.key), int(i));
        EXPECT_EQ(ThirdParty::ToString(row.key), row.name);
        // The way back from name to member, so the two lookups can't drift apart.
        EXPECT_EQ(ThirdParty::ConfigFromName(row.name), row.key);
        BoxedValue actual = DefaultValueAttribute::GetDefaultValue(row.key);
        // Null when the row holds a LongText, which sends the long defaults to the other branch.
        if (const auto* expected = std::get_if<BoxedValue>(&row.defaultValue)) {
            EXPECT_EQ(actual, *expected) << actual.ToDisplayString();
        } else {
            // The type has to be right before the length below means anything.
            ASSERT_EQ(actual.GetType(), BoxedValue::Type::String);
            EXPECT_EQ(actual.As<std::string>().size(), std::get<LongText>(row.defaultValue).length);
        }
        EXPECT_EQ(DefaultValueAttribute::GetSortPriority(row.key), row.sortPriority);
        EXPECT_EQ(DefaultValueAttribute::GetDisplayName(row.key), row.displayName);
    }
}

TEST(DefaultValueAttributeTest, KeysAndDefaultsOfTheStoreFollowTheTable) {
    // Keys and configs are parallel lists in table order, while the defaults are looked up by key
    // name. Equal sizes of all three therefore also show that no two settings share a name.
    auto keys = ThirdParty::ConfigData::GetConfigKeys();
    auto configs = ThirdParty::ConfigData::GetConfigs();
    auto defaults = ThirdParty::ConfigData::GetDefaults();
    ASSERT_EQ(keys.size(), kConfigTable.size());
    ASSERT_EQ(configs.size(), kConfigTable.size());
    ASSERT_EQ(defaults.size(), kConfigTable.size());
    for (size_t i = 0; i < kConfigTable.size(); ++i) {
        EXPECT_EQ(keys[i], kConfigTable[i].name);
        EXPECT_EQ(configs[i], kConfigTable[i].key);
        // at() throws for a key without a default, so a gap fails the test instead of passing as
        // an empty value.
        EXPECT_EQ(defaults.at(keys[i]), DefaultValueAttribute::GetDefaultValue(configs[i]));
    }
}

TEST(DefaultValueAttributeTest, TypedDefaultsConvertAndMissingRecordsGiveZeroValues) {
    EXPECT_EQ(DefaultValueAttribute::GetDefaultValue<int>(Config::AdInterval), 10);
    EXPECT_FLOAT_EQ(DefaultValueAttribute::GetDefaultValue<float>(Config::WakeupSecond), 0.2f);
    // The record holds the float 22.5f, which binary stores exactly, so it widens to the double
    // 22.5 without error. A default such as 0.2f would not: as a double it is about 0.200000003.
    EXPECT_DOUBLE_EQ(DefaultValueAttribute::GetDefaultValue<double>(Config::BonusWallStartX), 22.5);
    EXPECT_TRUE(DefaultValueAttribute::GetDefaultValue<bool>(Config::WallSE));
    EXPECT_EQ(DefaultValueAttribute::GetDefaultValue<std::string>(Config::NotificationTime),
              "19:00");

    // The first value past the last member, used as a key that has no record.
    const auto none = static_cast<Config>(ThirdParty::kConfigCount);
    EXPECT_EQ(DefaultValueAttribute::Find(none), nullptr);
    // The untyped getter shows that the record is missing, while the typed ones below give 0 or an
    // empty string. A caller that must tell a missing record from a real 0 needs Find or HasValue.
    EXPECT_FALSE(DefaultValueAttribute::GetDefaultValue(none).HasValue());
    EXPECT_EQ(DefaultValueAttribute::GetDefaultValue<int>(none), 0);
    EXPECT_EQ(DefaultValueAttribute::GetDefaultValue<std::string>(none), "");
    EXPECT_EQ(DefaultValueAttribute::GetSortPriority(none), 0);
    EXPECT_EQ(DefaultValueAttribute::GetDisplayName(none), "");
    // A value without a name is printed as its number, here the count itself.
    EXPECT_EQ(ThirdParty::ToString(none), "75");
    EXPECT_EQ(ThirdParty::ConfigFromName("adinterval"), std::nullopt);
}

TEST(DefaultValueAttributeTest, EverySavedValueHasItsDefaultAndNoLabel) {
    // In enum order, as the loop compares each key with its index. The value's type matters too,
    // because Data reads a stored value of any other type as the default.
    const std::vector<std::pair<DataType, BoxedValue>> table = {
        {DataType::Seed, BoxedValue("0")},
        {DataType::CurrentLevel, BoxedValue(1)},
        {DataType::IsSoundOn, BoxedValue(true)},
        {DataType::IsVibrationOn, BoxedValue(true)},
        {DataType::CurrentLanguage, BoxedValue(-1)},
        {DataType::GdprAnalyticsSupport, BoxedValue(false)},
        {DataType::GdprAdvertising, BoxedValue(false)},
        {DataType::GdprCheckState, BoxedValue(0)},
        {DataType::Coin, BoxedValue(0)},
        {DataType::AtkLevel, BoxedValue(1)},
        {DataType::DefLevel, BoxedValue(1)},
        {DataType::MysteriousPercent, BoxedValue(0)},
        {DataType::SelectSkin, BoxedValue("")},
        {DataType::HaveSkin, BoxedValue(R"({"HaveSkin":[]})")},
        {DataType::SelectMat, BoxedValue("MAT_01")},
    };
    ASSERT_EQ(table.size(), size_t(HyperCasualTemplate::Data::kDataTypeCount));
    for (size_t i = 0; i < table.size(); ++i) {
        const auto& [key, value] = table[i];
        EXPECT_EQ(static_cast<int>(key), int(i));
        // Compared as a BoxedValue, so Seed must be the text "0" and not the number 0.
        EXPECT_EQ(DefaultValueAttribute::GetDefaultValue(key), value)
            << HyperCasualTemplate::ToString(key);
        // These records carry no priority or label of their own, so they answer just as a missing
        // record would. Only Find tells the two apart, as the last check does.
        EXPECT_EQ(DefaultValueAttribute::GetSortPriority(key), 0);
        EXPECT_EQ(DefaultValueAttribute::GetDisplayName(key), "");
    }
    // The members run from 0 to 14, so 15 is the first number without a record. Adding a member
    // means raising it.
    EXPECT_EQ(DefaultValueAttribute::Find(static_cast<DataType>(15)), nullptr);
}

// --- the per-level lists ----------------------------------------------------------------------

std::string DefaultText(Config key) {
    // The typed getter also gives an empty string when there is no record, so an empty result
    // alone doesn't prove that a default exists.
    return DefaultValueAttribute::GetDefaultValue<std::string>(key);
}

// Splits at commas and keeps each item exactly as written, without trimming. An empty text gives
// no items, "1,,2" gives three with an empty one in the middle, and a comma at the very end adds
// none.
std::vector<std::string> Split(const std::string& csv) {
    std::vector<std::string> out;
    std::stringstream in(csv);
    for (std::string item; std::getline(in, item, ',');)
        out.push_back(item);
    return out;
}

TEST(DefaultValueAttributeTest, PerLevelListsHaveTheirLengthsAndCounts) {
    // Expected shape of one list. First and last values are compared as text, so "2" and "2.0"
    // would differ.
    struct Case {
        Config key;
        size_t characters;
        size_t values;
        const char* first;
        const char* last;
    };
    // Length and count check each other. EnemyAttackTypeBank_CSV has 100 one-digit values and 99
    // commas, which makes 199; EnemyPosition_CSV has 100 values of three characters, so 300 + 99 =
    // 399. LevelUpPrice_CSV is the one list here without 100 values.
    const Case cases[] = {
        {Config::StageBG_CSV, 262, 100, "0", "3"},
        {Config::StageEnemyColor_CSV, 226, 100, "9", "4"},
        {Config::StageEnemySkin_CSV, 209, 100, "-1", "4"},
        {Config::StageEnemyWeapon_CSV, 259, 100, "-1", "-1"},
        {Config::StageEnemyAtkLevel_CSV, 296, 100, "9", "24"},
        {Config::StageEnemyDefLevel_CSV, 307, 100, "-13", "1"},
        {Config::LevelUpPrice_CSV, 118, 29, "20", "1500"},
        {Config::EnemyAttackRate_CSV, 307, 100, "0", "3.5"},
        {Config::EnemyAttackTypeBank_CSV, 199, 100, "4", "4"},
        {Config::EnemyWeekPoint_CSV, 199, 100, "0", "0"},
        {Config::EnemyPosition_CSV, 399, 100, "0.7", "2.8"},
        {Config::EnemyMoveWait_CSV, 199, 100, "2", "2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ThirdParty::ToString(c.key));
        std::string text = DefaultText(c.key);
        EXPECT_EQ(text.size(), c.characters);
        auto values = Split(text);
        // Must stop the test on failure, because front() and back() are undefined on an empty
        // vector.
        ASSERT_EQ(values.size(), c.values);
        EXPECT_EQ(values.front(), c.first);
        EXPECT_EQ(values.back(), c.last);
    }
    EXPECT_EQ(DefaultText(Config::EnemyMovingType_CSV), "");
    EXPECT_EQ(DefaultText(Config::EnemyUseShield_CSV), "");
}

TEST(DefaultValueAttributeTest, ColourListRepeatsItsFifteenValueRun) {
    auto values = Split(DefaultText(Config::StageEnemyColor_CSV));
    // The list has 100 values, so the run fits six times and its first ten values follow. The last
    // index is 99, and 99 % 15 = 9 picks "4", the last value the previous test expects.
    auto run = Split("9,5,11,6,9,11,0,10,9,4,10,2,8,7,1");
    for (size_t i = 0; i < values.size(); ++i)
        EXPECT_EQ(values[i], run[i % run.size()]) << i;
}

TEST(DefaultValueAttributeTest, DescribedListsFollowTheirLevelRules) {
    auto rate = Split(DefaultText(Config::EnemyAttackRate_CSV));
    auto bank = Split(DefaultText(Config::EnemyAttackTypeBank_CSV));
    auto weak = Split(DefaultText(Config::EnemyWeekPoint_CSV));
    auto wait = Split(DefaultText(Config::EnemyMoveWait_CSV));
    // Upper bounds are inclusive and the first match wins, so the bands must stay in rising order:
    // level 5 gives "0.5", level 6 gives "1". The bands also account for the list's 307
    // characters: the values take 208 and the commas 99.
    auto expectedRate = [](int level) {
        if (level == 1) return "0";
        if (level <= 5) return "0.5";
        if (level <= 15) return "1";
        if (level <= 25) return "1.5";
        if (level <= 40) return "2";
        if (level <= 55) return "2.5";
        if (level <= 75) return "3";
        return "3.5";
    };
    for (int level = 1; level <= 100; ++level) {
        // Levels start at 1 and the lists at index 0, hence the shift. Reaching index 99 relies on
        // each list having 100 items, which the per-level test checks.
        EXPECT_EQ(rate[level - 1], expectedRate(level)) << level;
        EXPECT_EQ(bank[level - 1], "4") << level;
        EXPECT_EQ(weak[level - 1], "0") << level;
        EXPECT_EQ(wait[level - 1], "2") << level;
    }
}

// --- the enemy behaviour document -------------------------------------------------------------

TEST(DefaultValueAttributeTest, EnemyBehaviourDocumentIsCompactWithOneEntryPerLevel) {
    std::string text = DefaultText(Config::EnemyActionSetting);
    EXPECT_EQ(text.size(), 35509u);
    // No blank, line break or tab anywhere, string values included.
    EXPECT_EQ(text.find_first_of(" \n\t"), std::string::npos);

    // The exact text of the first entry, which fixes what parsing would hide: the order of the
    // members and the way numbers are written, such as 3 and not 3.0.
    const std::string level1 =
        R"({"level":1,"short1_pat":"N","short1_rate":50,"short1_time":3,"short1_param1":1,)"
        R"("short1_param2":15,"short2_pat":"N","short2_rate":50,"short2_time":3,"short2_param1":1.5,)"
        R"("short2_param2":20,"long1_pat":"N","long1_rate":50,"long1_time":3,"long1_param1":1,)"
        R"("long1_param2":15,"long2_pat":"N","long2_rate":50,"long2_time":3,"long2_param1":1.5,)"
        R"("long2_param2":20})";
    // rfind with position 0 can match only at the start, so this is a prefix test. The closing
    // comma shows that another entry follows level 1.
    EXPECT_EQ(text.rfind(R"({"SettingList":[)" + level1 + ",", 0), 0u);

    auto doc = engine::Json::parse(text);
    // SettingList is the only member at the top.
    ASSERT_EQ(doc.size(), 1u);
    const auto& list = doc.at("SettingList");
    ASSERT_EQ(list.size(), 100u);
    for (int i = 0; i < 100; ++i) {
        const auto& e = list[i];
        SCOPED_TRACE(i + 1);
        EXPECT_EQ(e.at("level"), i + 1);
        // Four slots with five members each, plus the level: 4 * 5 + 1 = 21. An extra or misspelt
        // member breaks the count.
        EXPECT_EQ(e.size(), 21u);
        for (const char* slot : {"short1", "short2", "long1", "long2"}) {
            std::string s = slot;
            // The slot's final digit selects the values: short1 and long1 share one set of
            // parameters, short2 and long2 the other.
            bool second = s.back() == '2';
            // Only the first level uses "N"; from level 2 on, all four slots hold "A".
            EXPECT_EQ(e.at(s + "_pat"), i == 0 ? "N" : "A");
            EXPECT_EQ(e.at(s + "_rate"), 50);
            EXPECT_EQ(e.at(s + "_time"), 3);
            // Read as double because the text has both 1 and 1.5. Both are exact in binary, so
            // plain equality is enough.
            EXPECT_EQ(e.at(s + "_param1").get<double>(), second ? 1.5 : 1.0);
            EXPECT_EQ(e.at(s + "_param2"), second ? 20 : 15);
        }
    }
}

}  // namespace
