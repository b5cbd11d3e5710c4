/*
 * Builds one row of facts per level from the game's own stage and upgrade tables and prints the
 * rows as JSON or as an aligned table. The command first fetches any remote document, then opens
 * the settings store, starts a runtime, and lays the document and the --set overrides on top
 * before a row is read. That order matters, because the tables are asked only once every source of
 * settings is in place. Teardown runs the other way: runtime, table instances, then the store. Bad
 * input ends with code 2 and a message on the error stream.
 */
#include "app/LevelsCommand.h"

#include <charconv>
#include <iomanip>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/GameSession.h"
#include "app/SettingOverrides.h"
#include "game/core/GameManager.h"
#include "game/data/ConfigData.h"
#include "game/services/FirebaseController.h"
#include "game/tables/StageSetting.h"
#include "game/tables/UpgradeSetting.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Runtime.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/sdk/RemoteConfig.h"

namespace tavrik {

namespace {

using TavrikBattle::GameManager;
using TavrikBattle::StageSetting;
using TavrikBattle::UpgradeSetting;

// One level's answers, copied out of the tables so that printing never has to call them again.
// That matters for a weak point drawn at random, where a second call could give another value.
struct LevelRow {
    int level = 0;
    std::string arena;
    TavrikBattle::StageSettingItem stage;
    float position = 0;
    int weekPoint = 0;
    bool weekPointRandom = false;
    bool shield = false;
    int bank = 0;
    bool boss = false;
    bool bonus = false;
    int price = 0;
};

// Expects the settings to be in place already; RunLevels calls it only after the overrides have
// been applied.
LevelRow ReadLevel(int level) {
    const StageSetting* stages = StageSetting::Instance();
    const UpgradeSetting* tuning = UpgradeSetting::Instance();
    LevelRow row;
    row.level = level;
    row.stage = stages->GetStageSetting(level);
    row.arena = TavrikBattle::ToString(row.stage.StagePrefabType);
    row.position = tuning->GetEnemyPosition(level);
    row.weekPoint = tuning->GetEnemyWeekPoint(level);
    // Marks levels beyond the table: with 30 entries, level 30 is unmarked and level 31 is marked.
    // An empty table marks none.
    row.weekPointRandom = !tuning->EnemyWeekPointTable.empty() &&
                          level > static_cast<int>(tuning->EnemyWeekPointTable.size());
    row.shield = tuning->GetEnemyUseShield(level);
    row.bank = tuning->GetEnemyAttackTypeBank(level);
    row.boss = GameManager::IsBossLevel(level);
    row.bonus = GameManager::IsBonusLevel(level);
    row.price = tuning->GetUpgradePrice(level);
    return row;
}

// The float as its shortest decimal text reads back, so 0.7f prints as 0.7.
double Shortest(float v) {
    // Widening 0.7f directly would give about 0.699999988 in the JSON. Writing the shortest float
    // text and parsing that as a double gives 0.7 instead.
    char buf[32];
    auto end = std::to_chars(buf, buf + sizeof buf, v).ptr;
    double d = 0;
    std::from_chars(buf, end, d);
    return d;
}

std::string ShortestText(float v) {
    char buf[32];
    return std::string(buf, std::to_chars(buf, buf + sizeof buf, v).ptr);
}

// The ordered JSON type keeps keys in insertion order, so the assignments below fix the order of
// the output. Ids stay raw numbers here, negative ones included, and the random weak point mark is
// left out.
void PrintJson(const std::vector<LevelRow>& rows, std::ostream& out) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const LevelRow& r : rows) {
        nlohmann::ordered_json o;
        o["level"] = r.level;
        o["StagePrefabType"] = r.arena;
        o["EnemyMaterialId"] = r.stage.EnemyMaterialId;
        o["EnemyHatId"] = r.stage.EnemyHatId;
        o["EnemyWeaponId"] = r.stage.EnemyWeaponId;
        o["EnemyAtkLevel"] = r.stage.EnemyAtkLevel;
        o["EnemyDefLevel"] = r.stage.EnemyDefLevel;
        o["EnemyPosition"] = Shortest(r.position);
        o["EnemyWeekPoint"] = r.weekPoint;
        o["EnemyUseShield"] = r.shield;
        o["EnemyAttackTypeBank"] = r.bank;
        o["IsBossStage"] = r.boss;
        o["IsBonusStage"] = r.bonus;
        o["UpgradePrice"] = r.price;
        list.push_back(std::move(o));
    }
    out << list.dump(2) << "\n";
}

void PrintTable(const std::vector<LevelRow>& rows, std::ostream& out) {
    // Negative ids mean no item, so they print as a dash.
    auto id = [](int v) { return v < 0 ? std::string("-") : std::to_string(v); };
    auto flag = [](bool b) { return std::string(b ? "yes" : "-"); };
    out << std::left << std::setw(6) << "level" << std::setw(23) << "arena" << std::right
        << std::setw(4) << "mat" << std::setw(5) << "hat" << std::setw(8) << "weapon"
        << std::setw(5) << "atk" << std::setw(5) << "def" << std::setw(7) << "x" << std::setw(6)
        << "weak" << std::setw(8) << "shield" << std::setw(6) << "bank" << std::setw(6) << "boss"
        << std::setw(7) << "bonus" << std::setw(8) << "price"
        << "\n";
    // Remembers whether a row carries the star, so the footnote is printed only when there is
    // something to explain.
    bool anyRandom = false;
    for (const LevelRow& r : rows) {
        anyRandom = anyRandom || r.weekPointRandom;
        out << std::left << std::setw(6) << r.level << std::setw(23) << r.arena << std::right
            << std::setw(4) << r.stage.EnemyMaterialId << std::setw(5) << id(r.stage.EnemyHatId)
            << std::setw(8) << id(r.stage.EnemyWeaponId) << std::setw(5) << r.stage.EnemyAtkLevel
            << std::setw(5) << r.stage.EnemyDefLevel << std::setw(7) << ShortestText(r.position)
            << std::setw(6) << (std::to_string(r.weekPoint) + (r.weekPointRandom ? "*" : ""))
            << std::setw(8) << flag(r.shield) << std::setw(6) << r.bank << std::setw(6)
            << flag(r.boss) << std::setw(7) << flag(r.bonus) << std::setw(8) << r.price << "\n";
    }
    out << "\nmat, hat, weapon: indexes into the skin catalogue ('-' none); x: the enemy's start;"
           "\nprice: raising an attack or defence level from this number to the next.\n";
    if (anyRandom)
        out << "weak *: past the end of the weak-point table, drawn at random on every call.\n";
}

}  // namespace

int RunLevels(const AppOptions& options, std::ostream& out, std::ostream& err) {
    // The remote document is fetched there and then: a table of values the designer did not
    // ask for would mislead, so a source that gives none is an error.
    std::optional<engine::Json> remote;
    // Both failures here return directly, which is fine only because the store and the runtime
    // have not been opened yet.
    if (!options.remoteConfig.empty()) {
        if (auto why = sdk::RemoteConfig::CheckSource(options.remoteConfig)) {
            err << "tavrik levels: --remote-config: " << *why << "\n";
            return 2;
        }
        auto doc = sdk::RemoteConfig::FetchDocument(options.remoteConfig,
                                                    sdk::RemoteConfig::kDefaultTimeoutSeconds);
        if (auto* e = std::get_if<sdk::FetchError>(&doc)) {
            err << "tavrik levels: --remote-config "
                << sdk::RemoteConfig::Redacted(options.remoteConfig) << ": " << e->message << "\n";
            return 2;
        }
        remote = std::get<engine::Json>(std::move(doc));
    }
    engine::Log::SetConsoleMinLevel(engine::LogLevel::Warning);
    if (options.seed) engine::Random::InitState(*options.seed);
    // Without a folder the store starts in memory, so no saved values from disk reach the output.
    if (options.dataDir.empty())
        prefs::PlayerPrefs::OpenInMemory();
    else
        prefs::PlayerPrefs::Open(GameSession::PreferenceFile(options.dataDir));

    // Failures past this point set the code instead of returning, so that the teardown at the end
    // still runs.
    int code = 0;
    {
        // The inner block ends the runtime's life before the table instances are destroyed and the
        // store is closed.
        engine::Runtime runtime;
        engine::GameObject::Create("ThirdPartyManager")->AddComponent<ThirdParty::ConfigData>();
        // The remote document goes in before the --set overrides, so the overrides are applied
        // over it.
        if (remote) ThirdParty::FirebaseController::CopyDocument(*remote);
        std::string error;
        if (!ApplySettingOverrides(options.sets, &error)) {
            err << "tavrik levels: " << error << "\n";
            code = 2;
        } else {
            std::vector<LevelRow> rows;
            // Both ends are included: 3 to 5 gives three rows. A first level above the last gives
            // none, which prints as an empty JSON array or a bare table heading.
            for (int level = options.rangeFirst; level <= options.rangeLast; ++level)
                rows.push_back(ReadLevel(level));
            if (options.json)
                PrintJson(rows, out);
            else
                PrintTable(rows, out);
        }
    }
    StageSetting::DestroyInstance();
    UpgradeSetting::DestroyInstance();
    prefs::PlayerPrefs::Close();
    return code;
}

}  // namespace tavrik
