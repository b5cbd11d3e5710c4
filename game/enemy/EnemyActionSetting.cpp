/*
 * Turns the setting's JSON text into the behaviour table, caches it and looks up entries by level.
 * The first Instance call fetches the text and parses it, and only empty or malformed text leads
 * to the built-in document. Valid JSON of an unexpected shape still counts as a table, possibly
 * one without entries, and lookups then answer with fallback values. Faulty members are tallied
 * during the parse and reported together at its end.
 */
#include "game/enemy/EnemyActionSetting.h"

#include <cmath>
#include <limits>

#include "game/data/ConfigData.h"
#include "game/data/DefaultValueAttribute.h"
#include "platform/engine/Json.h"
#include "platform/engine/Log.h"

namespace TavrikBattle {

using engine::Json;
using ThirdParty::Config;

// Filled in during dynamic initialisation, so static initialisers in other source files must not
// depend on it or on Instance.
const std::string EnemyActionSetting::s_defaultEnemyActionSettingJson =
    ThirdParty::DefaultValueAttribute::GetDefaultValue<std::string>(Config::EnemyActionSetting);

std::unique_ptr<EnemyActionSetting> EnemyActionSetting::s_instance;

namespace {

// Reads entry members; counts the ones of the wrong kind and remembers the first.
struct EntryReader {
    const Json& entry;
    int index;
    // The tally and the first fault are references to Parse's locals: a new reader is made for
    // each entry, yet the count runs on through the whole document.
    int& badCount;
    std::string& firstBad;

    void Bad(const char* key) {
        if (badCount++ == 0) firstBad = "SettingList[" + std::to_string(index) + "]." + key;
    }
    void Read(const char* key, std::string& out) {
        auto it = entry.find(key);
        if (it == entry.end()) return;
        if (it->is_string())
            out = it->get<std::string>();
        else
            Bad(key);
    }
    void Read(const char* key, int& out) {
        auto it = entry.find(key);
        if (it == entry.end()) return;
        // A non-number becomes NAN, which fails the finite test and so shares the path of
        // out-of-range numbers. The range is tested before the cast because converting an
        // unrepresentable double to int is undefined. Fractions are cut: 2.9 is stored as 2, while
        // 3000000000 is rejected and the old value stays.
        const double d = it->is_number() ? it->get<double>() : NAN;
        if (std::isfinite(d) && d >= std::numeric_limits<int>::min() &&
            d <= std::numeric_limits<int>::max())
            out = static_cast<int>(d);
        else
            Bad(key);
    }
    void Read(const char* key, float& out) {
        auto it = entry.find(key);
        if (it == entry.end()) return;
        const double d = it->is_number() ? it->get<double>() : NAN;
        if (std::isfinite(d) && std::fabs(d) <= std::numeric_limits<float>::max())
            out = static_cast<float>(d);
        else
            Bad(key);
    }
};

}  // namespace

EnemyActionSetting::EnemyActionSetting() : SettingList(1) {}

EnemyActionSetting* EnemyActionSetting::Instance() {
    // A null result is not kept, so the next call would fetch again.
    if (!s_instance) s_instance = FetchRemoteConfig();
    return s_instance.get();
}

void EnemyActionSetting::DestroyInstance() {
    // Pointers handed out by Instance dangle from here on; the next Instance call reads the
    // setting afresh.
    s_instance.reset();
}

std::unique_ptr<EnemyActionSetting> EnemyActionSetting::FetchRemoteConfig() {
    const std::string text =
        ThirdParty::ConfigData::GetValue<std::string>(Config::EnemyActionSetting);
    if (!text.empty()) {
        std::string error;
        // Tests the pointer, not the entries: a table with an empty list is accepted and does not
        // bring in the built-in document.
        if (auto table = Parse(text, &error)) return table;
        engine::Log::Warning("Setting EnemyActionSetting ignored: " + error +
                             "; the built-in behaviour table is used");
    }
    return Parse(s_defaultEnemyActionSettingJson);
}

std::unique_ptr<EnemyActionSetting> EnemyActionSetting::Parse(std::string_view text,
                                                              std::string* error) {
    Json doc;
    try {
        doc = Json::parse(text);
    } catch (const Json::parse_error& e) {
        if (error) {
            // "[json.exception.parse_error.101] parse error at line 1, column 5: ..."
            std::string what = e.what();
            const size_t tag = what.find("] ");
            *error = "not valid JSON, " + (tag == std::string::npos ? what : what.substr(tag + 2));
        }
        return nullptr;
    }
    auto table = std::make_unique<EnemyActionSetting>();
    // The constructor has put in one fallback entry, which would otherwise stay ahead of the
    // parsed ones.
    table->SettingList.clear();
    if (!doc.is_object()) return table;
    auto list = doc.find("SettingList");
    if (list == doc.end() || !list->is_array()) return table;

    int badCount = 0;
    std::string firstBad;
    int index = 0;
    for (const Json& e : *list) {
        EnemyActionSettingItem item;
        if (!e.is_object()) {
            if (badCount++ == 0) firstBad = "SettingList[" + std::to_string(index) + "]";
            ++index;
            continue;
        }
        // The reader takes the index before it is raised. Skipped non-objects raise it too, so the
        // position in the warning matches the document's array, counted from 0.
        EntryReader r{e, index++, badCount, firstBad};
        r.Read("level", item.level);
        r.Read("short1_pat", item.short1_pat);
        r.Read("short1_rate", item.short1_rate);
        r.Read("short1_time", item.short1_time);
        r.Read("short1_param1", item.short1_param1);
        r.Read("short1_param2", item.short1_param2);
        r.Read("short2_pat", item.short2_pat);
        r.Read("short2_rate", item.short2_rate);
        r.Read("short2_time", item.short2_time);
        r.Read("short2_param1", item.short2_param1);
        r.Read("short2_param2", item.short2_param2);
        r.Read("long1_pat", item.long1_pat);
        r.Read("long1_rate", item.long1_rate);
        r.Read("long1_time", item.long1_time);
        r.Read("long1_param1", item.long1_param1);
        r.Read("long1_param2", item.long1_param2);
        r.Read("long2_pat", item.long2_pat);
        r.Read("long2_rate", item.long2_rate);
        r.Read("long2_time", item.long2_time);
        r.Read("long2_param1", item.long2_param1);
        r.Read("long2_param2", item.long2_param2);
        table->SettingList.push_back(std::move(item));
    }
    if (badCount > 0)
        engine::Log::Warning(
            "Setting EnemyActionSetting: " + std::to_string(badCount) +
            " member(s) of the wrong kind kept their fallback values (first: " + firstBad + ")");
    return table;
}

EnemyActionSettingItem EnemyActionSetting::GetEnemyActionSetting(int level) const {
    for (const auto& item : SettingList)
        if (item.level == level) return item;
    // This entry carries level 0, not the level asked for.
    return EnemyActionSettingItem{};
}

}  // namespace TavrikBattle
