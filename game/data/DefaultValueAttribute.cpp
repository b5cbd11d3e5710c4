/*
 * Holds the built-in default, sort priority and label of the Config keys, and the defaults of the
 * player's saved values, in two constant tables. Each table is built at its first lookup and then
 * kept until the program ends. The getters go through Find, which picks the table by the key's
 * enumeration, and give a neutral result when a key has no row. Long defaults are kept apart from
 * the rows: as CSV text, as runs expanded by a helper, or as a JSON document assembled in a loop.
 */
#include "game/data/DefaultValueAttribute.h"

#include <initializer_list>
#include <map>
#include <utility>

namespace ThirdParty {

namespace {

using HyperCasualTemplate::Data;

// Per-level lists, level 1 first.
constexpr const char* kStageBGCsv =
    "0,1,2,7,4,5,19,20,17,22,23,24,25,26,27,7,4,5,19,20,17,22,23,24,0,1,2,28,25,26,6,7,4,18,19,20,"
    "25,26,27,24,21,22,2,3,0,5,6,7,17,18,19,28,25,26,23,24,21,1,2,3,4,5,6,20,17,18,23,24,21,26,27,"
    "28,4,5,6,20,17,18,23,24,21,1,2,3,25,26,27,7,4,5,19,20,17,26,27,28,21,22,23,3";
// One sequence of 15 numbers, repeated six times and followed by its first ten, which makes 6 x 15
// + 10 = 100 entries. Position is the only link to a level, so inserting or dropping a number
// shifts all the levels after it.
constexpr const char* kStageEnemyColorCsv =
    "9,5,11,6,9,11,0,10,9,4,10,2,8,7,1,9,5,11,6,9,11,0,10,9,4,10,2,8,7,1,9,5,11,6,9,11,0,10,9,4,10,"
    "2,8,7,1,9,5,11,6,9,11,0,10,9,4,10,2,8,7,1,9,5,11,6,9,11,0,10,9,4,10,2,8,7,1,9,5,11,6,9,11,0,"
    "10,9,4,10,2,8,7,1,9,5,11,6,9,11,0,10,9,4";
// 100 entries in blocks of five: three equal numbers, a different one, then 4. Levels 5, 10, 15
// and so on therefore all hold 4.
constexpr const char* kStageEnemySkinCsv =
    "-1,-1,-1,10,4,3,3,3,8,4,1,1,1,0,4,2,2,2,5,4,6,6,6,7,4,2,2,2,5,4,1,1,1,0,4,3,3,3,8,4,10,10,10,"
    "8,4,1,1,1,0,4,2,2,2,5,4,6,6,6,7,4,2,2,2,5,4,1,1,1,0,4,3,3,3,8,4,10,10,10,8,4,1,1,1,0,4,2,2,2,"
    "5,4,6,6,6,7,4,2,2,2,5,4";
// Adjacent literals are joined without a separator, and a line may break inside a number: the "-"
// that ends one line and the "1" that starts the next form -1. Keep the pieces in order and add no
// comma at such a break.
constexpr const char* kStageEnemyWeaponCsv =
    "-1,0,-1,1,-1,-1,4,4,-1,-1,-1,0,2,-1,-1,-1,4,-1,3,-1,-1,2,-1,4,-1,-1,0,2,-1,-1,-1,4,4,-1,-1,-1,"
    "2,-1,4,-1,-1,0,2,-1,-1,-1,4,-1,3,-1,-1,5,-1,3,-1,-1,4,4,-1,-1,-1,4,-1,3,-1,-1,2,-1,4,-1,-1,5,-"
    "1,3,-1,-1,0,2,-1,-1,-1,4,4,-1,-1,-1,4,-1,3,-1,-1,0,2,-1,-1,-1,2,-1,4,-1";
constexpr const char* kStageEnemyAtkLevelCsv =
    "9,9,8,10,10,10,11,12,13,14,14,12,13,14,14,13,14,14,14,12,13,15,15,14,15,15,15,12,13,14,15,15,"
    "15,16,16,13,14,15,16,16,16,16,16,16,16,17,17,17,17,17,17,17,17,17,17,18,18,18,18,18,18,19,19,"
    "19,19,19,19,20,20,20,20,20,20,21,21,21,21,21,21,21,21,21,22,22,22,22,22,22,22,22,22,23,23,23,"
    "23,23,23,24,24,24";
// Minus signs are split from their digits at some line ends here as well, for example "-" and "8"
// for -8.
constexpr const char* kStageEnemyDefLevelCsv =
    "-13,-13,-14,-13,-12,-13,-11,-11,-10,-9,-9,-11,-10,-9,-9,-10,-9,-9,-9,-11,-10,-8,-8,-9,-8,-8,-"
    "8,-11,-10,-9,-8,-8,-8,-7,-7,-10,-9,-8,-7,-7,-7,-7,-7,-7,-7,-6,-6,-6,-6,-6,-6,-6,-6,-6,-6,-5,-"
    "5,-5,-5,-5,-5,-4,-4,-4,-4,-4,-4,-3,-3,-3,-3,-3,-3,-2,-2,-2,-2,-2,-2,-2,-2,-2,-1,-1,-1,-1,-1,-"
    "1,-1,-1,-1,0,0,0,0,0,0,1,1,1";
// 29 entries, one fewer than the default ParamLevelMax of 30, which is the number of steps from
// level 1 to level 30. Unlike the stage lists, it does not run to 100.
constexpr const char* kLevelUpPriceCsv =
    "20,50,80,100,130,150,200,250,280,300,350,400,450,500,550,600,650,700,750,800,850,900,950,1000,"
    "1100,1200,1300,1400,1500";
// Some line breaks fall after a decimal point, so "1." and "4" join to 1.4.
constexpr const char* kEnemyPositionCsv =
    "0.7,0.7,1.4,2.8,0.7,2.1,3.5,2.8,1.4,4.2,0.7,3.5,0.7,1.4,2.1,4.2,2.8,2.1,1.4,3.5,2.1,2.8,3.5,1."
    "4,2.8,4.2,0.7,4.2,2.1,3.5,2.1,1.4,0.7,2.8,2.1,4.2,0.7,1.4,3.5,2.8,2.1,3.5,4.2,0.7,0.7,2.8,4.2,"
    "1.4,3.5,0.7,1.4,2.1,0.7,2.1,2.8,2.1,3.5,4.2,0.7,2.8,0.7,3.5,1.4,4.2,0.7,2.1,1.4,0.7,2.1,2.8,2."
    "1,3.5,4.2,2.8,1.4,4.2,3.5,0.7,4.2,0.7,2.1,0.7,2.8,1.4,0.7,3.5,1.4,4.2,2.1,3.5,4.2,2.8,0.7,4.2,"
    "3.5,2.8,1.4,3.5,4.2,2.8";

// A per-level list made of runs of one value: {{"0.5", 4}, ...} is 0.5 four times.
std::string Runs(std::initializer_list<std::pair<const char*, int>> runs) {
    // {{"0", 1}, {"0.5", 4}} gives "0,0.5,0.5,0.5,0.5". Values are passed as text, so they appear
    // exactly as written, without float formatting. The counts have to add up to the number of
    // levels: those of EnemyAttackRate_CSV, 1 + 4 + 10 + 10 + 15 + 15 + 20 + 25, make 100.
    std::string out;
    for (const auto& [value, count] : runs)
        for (int i = 0; i < count; ++i) {
            // Puts commas only between values, so the list neither starts nor ends with one. A run
            // with a count of 0 adds nothing.
            if (!out.empty()) out += ',';
            out += value;
        }
    return out;
}

// The enemy's behaviour table for levels 1 to 100: level 1 only approaches (pattern N), every
// later level approaches and attacks (pattern A). Slot 1 of each range waits 1 s and pushes with
// 15, slot 2 waits 1.5 s and pushes with 20; every slot has a 50 % chance and runs 3 s.
std::string BuiltInEnemyActionSetting() {
    // Writes the five members of one slot. slot("short1", "A", "1", "15") gives
    // "short1_pat":"A","short1_rate":50,"short1_time":3,"short1_param1":1,"short1_param2":15.
    // Nothing is escaped, so name and pattern must not contain quotes or backslashes, while wait
    // and force must be valid JSON numbers because they go in unquoted.
    auto slot = [](const std::string& name, const char* pattern, const char* wait,
                   const char* force) {
        return "\"" + name + "_pat\":\"" + pattern + "\",\"" + name + "_rate\":50,\"" + name +
               "_time\":3,\"" + name + "_param1\":" + wait + ",\"" + name + "_param2\":" + force;
    };
    std::string out = "{\"SettingList\":[";
    // Each level becomes one flat object: its number plus four slots of five members, 21 members
    // in all. The slot helper adds no comma at its ends, so the separators between slots are
    // written here.
    for (int level = 1; level <= 100; ++level) {
        const char* pattern = level == 1 ? "N" : "A";
        // The comma goes in front of each object except the first, which avoids a trailing comma
        // that JSON does not allow.
        if (level > 1) out += ',';
        out += "{\"level\":" + std::to_string(level) + ",";
        out +=
            slot("short1", pattern, "1", "15") + "," + slot("short2", pattern, "1.5", "20") + ",";
        out += slot("long1", pattern, "1", "15") + "," + slot("long2", pattern, "1.5", "20") + "}";
    }
    out += "]}";
    return out;
}

const std::map<Config, DefaultValueAttribute>& ConfigTable() {
    // A function-local static is initialised once, at the first call, so other static objects can
    // look up defaults during start-up whatever the order of initialisation.
    static const std::map<Config, DefaultValueAttribute> table = {
        {Config::AdInterval, {10, 200, ""}},
        {Config::ShowAppReviewMission, {3, 201, ""}},
        {Config::NotificationTime, {std::string("19:00"), 202, ""}},
        {Config::is_gdpr_countries, {false, 203, "GDPR"}},
        {Config::StageOrderBank, {0, 204, "ステージ順バンク"}},
        {Config::HatID, {-1, 205, "帽子ID"}},
        {Config::WakeupSecond, {0.2f, 206, "起き上がり時間(秒)"}},
        {Config::WakeupAnimSpeed, {2.0f, 207, "起き上がりアニメーション速度"}},
        {Config::EnemyAttahickRate, {2.0f, 208, "敵攻撃頻度(%)"}},
        {Config::ParamLevelMax, {30, 209, "パラメータレベルMAX"}},
        {Config::AtkForceMin, {0.1f, 210, "通常吹き飛ばし力MIN"}},
        {Config::AtkForceMax, {2.5f, 211, "通常吹き飛ばし力MAX"}},
        {Config::CriticalAtkForcePow, {1.5f, 212, "弱点攻撃時吹き飛ばし力倍率"}},
        {Config::ExAtkForcePow, {4.0f, 213, "必殺技攻撃時吹き飛ばし力倍率"}},
        {Config::ParamPriceBank, {0, 214, "パラメータ価格テーブルバンク"}},
        {Config::WallLife, {2, 215, "壁耐久力"}},
        {Config::WallReflectPow, {0.4f, 216, "壁跳ね返り係数"}},
        {Config::BossEnemyScale, {1.3f, 217, "ボス表示サイズ"}},
        {Config::StageBG_CSV, {std::string(kStageBGCsv), 218, "ステージ背景設定CSV"}},
        {Config::StageEnemyColor_CSV,
         {std::string(kStageEnemyColorCsv), 219, "ステージ敵カラー設定CSV"}},
        {Config::StageEnemySkin_CSV,
         {std::string(kStageEnemySkinCsv), 220, "ステージ敵スキン設定CSV"}},
        {Config::StageEnemyWeapon_CSV,
         {std::string(kStageEnemyWeaponCsv), 221, "ステージ敵武器設定CSV"}},
        {Config::StageEnemyAtkLevel_CSV,
         {std::string(kStageEnemyAtkLevelCsv), 222, "ステージ敵ATKレベル設定CSV"}},
        {Config::StageEnemyDefLevel_CSV,
         {std::string(kStageEnemyDefLevelCsv), 223, "ステージ敵DEFレベル設定CSV"}},
        {Config::LevelUpPrice_CSV, {std::string(kLevelUpPriceCsv), 224, "レベルアップ価格設定CSV"}},
        {Config::EnemyAttackRate_CSV,
         {Runs({{"0", 1},
                {"0.5", 4},
                {"1", 10},
                {"1.5", 10},
                {"2", 15},
                {"2.5", 15},
                {"3", 20},
                {"3.5", 25}}),
          225, "攻撃頻度設定CSV"}},
        {Config::EnemyAttackTypeBank_CSV, {Runs({{"4", 100}}), 226, "敵攻撃種類割合バンク設定CSV"}},
        {Config::EnemyWeekPoint_CSV, {Runs({{"0", 100}}), 227, "弱点部位設定CSV"}},
        {Config::EnemyMovingType_CSV, {std::string(), 227, "敵移動設定CSV"}},
        {Config::EnemyPosition_CSV, {std::string(kEnemyPositionCsv), 228, "敵位置設定CSV"}},
        {Config::EnemyMoveWait_CSV, {Runs({{"2", 100}}), 229, "敵移動待ち時間設定CSV"}},
        {Config::EnemyUseShield_CSV, {std::string(), 230, "敵シールド設定CSV"}},
        {Config::WallCrackVFX, {true, 231, "壁ひび割れ演出有効化"}},
        {Config::WallShockEF, {true, 232, "壁の衝突エフェクト有効化"}},
        {Config::WallSE, {true, 233, "壁の割れSE有効化"}},
        {Config::SkinPriceBank, {0, 300, "スキン価格テーブルバンク"}},
        {Config::EnableMaterialSkin, {true, 302, "マテリアルスキン有効"}},
        {Config::CameraFreeze, {false, 401, "カメラ固定"}},
        {Config::CameraSideMargin, {0.4f, 402, "カメラ横余白"}},
        {Config::CameraZoomSpeed, {0.2f, 403, "カメラズーム速度"}},
        {Config::DragHapticType, {0, 421, "ひっぱり時ハプティック種類"}},
        {Config::DragMaxHapticType, {1, 422, "ひっぱりMAX時ハプティック種類"}},
        {Config::ExAttackReadyHapticType, {2, 423, "必殺技チャージ完了時ハプティック種類"}},
        {Config::DragHapticWait, {0.2f, 424, "ひっぱり時ハプティック間隔(秒)"}},
        {Config::EnablePlayerWeekPoint, {false, 440, "プレイヤー弱点有効"}},
        {Config::EnableMysteriousBonus, {true, 517, "ミステリアスボーナス有効"}},
        {Config::MysteriousFastRate, {34, 518, "ミステリアス前半上昇率"}},
        {Config::MysteriousLatterRate, {23, 519, "ミステリアス後半上昇率"}},
        {Config::MysteriousLatterRateNum, {6, 520, "ミステリアス後半開始獲得個数"}},
        {Config::XLimit, {14.0f, 522, "横方向境界位置"}},
        {Config::XLimitOverGameSet, {true, 523, "横方向境界超えでゲームセット"}},
        {Config::BossStageCount, {3, 524, "ボス区切り間隔"}},
        {Config::SkinSettingBank, {2, 525, "スキン設定バンク"}},
        {Config::RewardSettingBank, {0, 526, "リワード設定バンク"}},
        {Config::SkinRewardSettingBank, {0, 526, "スキンリワード設定バンク"}},
        {Config::EnableWallBreakBonus, {true, 530, "壁ボーナス有効"}},
        {Config::WallBreakBonusCoin, {40, 531, "壁ボーナスコイン"}},
        {Config::BonusWallStartX, {22.5f, 533, "ボーナス壁開始位置"}},
        {Config::BonusWallInterval, {10.0f, 534, "ボーナス壁間隔"}},
        {Config::BonusForcePow, {200.0f, 535, "ボーナス吹っ飛び力倍率"}},
        {Config::BonusForceLevelMin, {3, 536, "ボーナス吹っ飛び力LV MIN"}},
        {Config::BonusForceLevelMax, {6, 537, "ボーナス吹っ飛び力LV MAX"}},
        {Config::BonusForceAngle, {25, 538, "ボーナス吹っ飛び角度"}},
        {Config::BonusCameraDist, {30.0f, 539, "ボーナスカメラ引き距離"}},
        {Config::WallBonusAllStage, {false, 540, "全ステージ壁ボーナス"}},
        {Config::BonusWallLife1, {true, 541, "ボーナス時は壁1回にする"}},
        {Config::BonusDeadlyEffect, {true, 542, "ボーナスとどめ演出"}},
        {Config::BonusDemoTimeScale, {1.7f, 543, "ボーナスデモ再生速度"}},
        {Config::BonusDemoTimeScaleStartTime, {0.2f, 544, "ボーナスデモ再生速度変化開始時間"}},
        {Config::MysteriousGaugeSpeed, {120.0f, 545, "ミステリアスゲージ速度"}},
        {Config::RewardPowupMax, {3, 546, "リワードパワーアップ回数"}},
        {Config::EnemyActionChangeRange, {6.0f, 547, "行動パターン切替距離"}},
        {Config::EnemyActionSetting,
         {BuiltInEnemyActionSetting(), 548, "敵行動パターン設定(JSON)"}},
        {Config::ShieldLife, {3, 549, "盾耐久値"}},
        {Config::EnableProdDebug, {false, 900, ""}},
    };
    return table;
}

// Rows here pass only a value, with no priority or label. The HaveSkin default is an empty list
// although SelectMat starts as MAT_01; the two agree because Data::Skin adds that material to what
// it returns. As above, the type of each default decides how Data::Read decodes the stored value.
const std::map<Data::DataType, DefaultValueAttribute>& DataTypeTable() {
    using T = Data::DataType;
    static const std::map<T, DefaultValueAttribute> table = {
        {T::Seed, DefaultValueAttribute(std::string("0"))},
        {T::CurrentLevel, DefaultValueAttribute(1)},
        {T::IsSoundOn, DefaultValueAttribute(true)},
        {T::IsVibrationOn, DefaultValueAttribute(true)},
        {T::CurrentLanguage, DefaultValueAttribute(-1)},
        {T::GdprAnalyticsSupport, DefaultValueAttribute(false)},
        {T::GdprAdvertising, DefaultValueAttribute(false)},
        {T::GdprCheckState, DefaultValueAttribute(0)},
        {T::Coin, DefaultValueAttribute(0)},
        {T::AtkLevel, DefaultValueAttribute(1)},
        {T::DefLevel, DefaultValueAttribute(1)},
        {T::MysteriousPercent, DefaultValueAttribute(0)},
        {T::SelectSkin, DefaultValueAttribute(std::string())},
        {T::HaveSkin, DefaultValueAttribute(std::string("{\"HaveSkin\":[]}"))},
        {T::SelectMat, DefaultValueAttribute(std::string(Data::SkinData::kDefaultMaterial))},
    };
    return table;
}

// Shared by both tables. The result points into a static table that does not change after it is
// built, so callers may keep it for the rest of the run.
template <class Map, class Key>
const DefaultValueAttribute* FindIn(const Map& table, Key key) {
    auto it = table.find(key);
    return it == table.end() ? nullptr : &it->second;
}

}  // namespace

// Gives nullptr for a key without a row. ConfigData::CopyRemoteToLocal relies on this to skip such
// a key.
const DefaultValueAttribute* DefaultValueAttribute::Find(Config key) {
    return FindIn(ConfigTable(), key);
}
const DefaultValueAttribute* DefaultValueAttribute::Find(DataType key) {
    return FindIn(DataTypeTable(), key);
}

// Returns a copy, or an empty value when the key has no row. ConfigData::Awake turns that empty
// value into an exception, so a forgotten row shows up at start-up.
BoxedValue DefaultValueAttribute::GetDefaultValue(Config key) {
    const auto* a = Find(key);
    return a ? a->defaultValue : BoxedValue();
}
// The empty value for a missing row makes Data::Read throw at the first read of that key rather
// than at start-up.
BoxedValue DefaultValueAttribute::GetDefaultValue(DataType key) {
    const auto* a = Find(key);
    return a ? a->defaultValue : BoxedValue();
}

// The rows of the Config table start at 200, so 0 can only mean that the key has no row.
int DefaultValueAttribute::GetSortPriority(Config key) {
    const auto* a = Find(key);
    return a ? a->sortPriority : 0;
}
int DefaultValueAttribute::GetSortPriority(DataType key) {
    const auto* a = Find(key);
    return a ? a->sortPriority : 0;
}

// Empty both for a key without a row and for a row with an empty label, such as AdInterval.
// ConfigData::Awake shows the key's name in that case.
std::string DefaultValueAttribute::GetDisplayName(Config key) {
    const auto* a = Find(key);
    return a ? a->displayName : std::string();
}
std::string DefaultValueAttribute::GetDisplayName(DataType key) {
    const auto* a = Find(key);
    return a ? a->displayName : std::string();
}

}  // namespace ThirdParty
