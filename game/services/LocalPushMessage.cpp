/*
 * Reads reminder messages from a JSON asset and picks the text for the player's language. LoadAll
 * passes each object in the asset's list to FromJson, which turns language names into codes
 * through LanguageCode; Message later compares those codes with the current language.
 */
#include "game/services/LocalPushMessage.h"

#include <array>
#include <utility>

#include "game/data/StaticValues.h"
#include "platform/engine/Resources.h"

namespace ThirdParty {

namespace {
constexpr std::array<std::pair<const char*, int>, 8> kLanguages = {{
    {"English", 10},
    {"French", 14},
    {"German", 15},
    {"Italian", 21},
    {"Japanese", 22},
    {"Korean", 23},
    {"Spanish", 34},
    {"ChineseSimplified", 40},
}};
constexpr int kEnglish = 10;
}  // namespace

// The first match wins when a language appears twice. With texts for 10 and 14 and a default of
// 10, current language 22 gets the text for 10.
std::string LocalPushMessage::Message() const {
    const int current = HyperCasualTemplate::StaticValues::CurrentLanguage();
    for (const auto& c : configs)
        if (c.language == current) return c.message;
    for (const auto& c : configs)
        if (c.language == defaultLanguage) return c.message;
    return {};
}

// An integer is taken as it is, without a lookup. Names must match exactly, so "german" gives
// English.
int LocalPushMessage::LanguageCode(const engine::Json& value) {
    if (value.is_number_integer()) return value.get<int>();
    if (value.is_string())
        for (const auto& [name, code] : kLanguages)
            if (value.get_ref<const std::string&>() == name) return code;
    return kEnglish;
}

// Missing fields keep their defaults: an empty title or message, and language 10.
std::shared_ptr<LocalPushMessage> LocalPushMessage::FromJson(const engine::Json& json) {
    auto m = std::make_shared<LocalPushMessage>();
    m->title = engine::JsonValueOr<std::string>(json, "title", "");
    if (json.contains("defaultLanguage"))
        m->defaultLanguage = LanguageCode(json["defaultLanguage"]);
    if (auto it = json.find("configs"); it != json.end() && it->is_array())
        for (const auto& c : *it) {
            NotificationConfig config;
            if (c.contains("language")) config.language = LanguageCode(c["language"]);
            config.message = engine::JsonValueOr<std::string>(c, "message", "");
            m->configs.push_back(std::move(config));
        }
    return m;
}

std::vector<std::shared_ptr<LocalPushMessage>> LocalPushMessage::LoadAll() {
    std::vector<std::shared_ptr<LocalPushMessage>> out;
    auto json = engine::Resources::LoadJson(kResourceName);
    // An asset that is missing or not an object gives an empty list, not an error.
    if (!json || !json->is_object()) return out;
    if (auto it = json->find("messages"); it != json->end() && it->is_array())
        for (const auto& m : *it)
            if (m.is_object()) out.push_back(FromJson(m));
    return out;
}

}  // namespace ThirdParty
