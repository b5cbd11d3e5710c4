/*
 * Builds the caption catalogue on first use by trying one resource per system language and merging
 * each file found into a map from caption key to records. Instance drives the load and turns a
 * file that throws into a warning, while AddLanguage checks and merges a single file. Lookups hand
 * out references into that map, so they must not be kept past DestroyInstance.
 */
#include "game/shell/LocalizationSetting.h"

#include <algorithm>
#include <stdexcept>

#include "game/tables/SettingJson.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"

namespace HyperCasualTemplate {

using TavrikBattle::SettingJson;

std::unique_ptr<LocalizationSetting> LocalizationSetting::s_instance;

LocalizationSetting* LocalizationSetting::Instance() {
    if (s_instance) return s_instance.get();
    // Stored before any file is read, so a game without language files gets an empty catalogue and
    // later calls do not search again.
    s_instance = std::make_unique<LocalizationSetting>();
    // English first: it is the language every other one falls back to
    std::vector<SystemLanguage> order{SystemLanguage::English};
    for (int code = 0; code < kSystemLanguageCount; ++code)
        if (code != static_cast<int>(SystemLanguage::English))
            order.push_back(static_cast<SystemLanguage>(code));
    for (SystemLanguage language : order) {
        const std::string name = std::string(kResourcePrefix) + ToString(language);
        // A language without a file is skipped silently; the warning below is for a file whose
        // content is refused.
        if (!engine::Resources::FindFile(name)) continue;
        auto json = engine::Resources::LoadJson(name);
        if (!json) continue;
        try {
            s_instance->AddLanguage(*json, name);
        } catch (const std::exception& e) {
            engine::Log::Warning("Resource " + name + " could not be read: " + e.what() +
                                 "; its captions show in English");
        }
    }
    return s_instance.get();
}

void LocalizationSetting::DestroyInstance() {
    s_instance.reset();
}

void LocalizationSetting::AddLanguage(const engine::Json& json, std::string_view where) {
    SettingJson::RequireObject(json, where);
    const std::string name = SettingJson::String(json, "language", where);
    auto language = SystemLanguageFromName(name);
    // The language is taken from the file's own member, not from the resource name. Unknown is
    // refused too, so no caption can be filed under it.
    if (!language || *language == SystemLanguage::Unknown)
        SettingJson::Fail(where, "language", "a system language name (English, Japanese, ...)");
    if (!json.contains("captions") || !json["captions"].is_object())
        SettingJson::Fail(where, "captions", "an object of captions");
    // read everything first, so a file with one bad record adds nothing
    std::vector<std::pair<std::string, std::shared_ptr<const LocalizationDataBase>>> read;
    for (const auto& [key, record] : json["captions"].items())
        read.emplace_back(key, LocalizationData::FromJson(record, *language,
                                                          std::string(where) + ".captions." + key));
    for (auto& [key, record] : read) {
        auto& list = captions_[key];
        // Adding a language again replaces its record for each key the new file brings and moves
        // it to the end of the list. Keys that only the earlier file had keep their old record.
        std::erase_if(list, [&](const auto& r) { return r->language == *language; });
        list.push_back(std::move(record));
    }
    if (std::find(languages_.begin(), languages_.end(), *language) == languages_.end())
        languages_.push_back(*language);
}

const std::vector<std::shared_ptr<const LocalizationDataBase>>& LocalizationSetting::Records(
    std::string_view caption) const {
    // The result is a reference, so an unknown key needs an empty list that outlives the call.
    static const std::vector<std::shared_ptr<const LocalizationDataBase>> none;
    // The map's std::less<> comparator lets find take the string_view without building a
    // std::string.
    auto it = captions_.find(caption);
    return it == captions_.end() ? none : it->second;
}

std::vector<std::string> LocalizationSetting::CaptionKeys() const {
    std::vector<std::string> keys;
    for (const auto& [key, records] : captions_)
        keys.push_back(key);
    return keys;
}

}  // namespace HyperCasualTemplate
