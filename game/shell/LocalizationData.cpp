/*
 * Turns one caption's JSON object into a record, refusing unknown members before any value is
 * read, so a misspelt member fails loudly instead of being ignored.
 */
#include "game/shell/LocalizationData.h"

#include <stdexcept>
#include <string>

#include "game/tables/SettingJson.h"

namespace HyperCasualTemplate {

using TavrikBattle::SettingJson;

std::shared_ptr<LocalizationData> LocalizationData::FromJson(const engine::Json& json,
                                                             SystemLanguage language,
                                                             std::string_view where) {
    SettingJson::RequireObject(json, where);
    static constexpr const char* kMembers[] = {
        "text", "font", "mainMaterial", "outlineMaterial", "castShadowMaterial", "image"};
    for (const auto& [key, value] : json.items()) {
        bool known = false;
        for (const char* m : kMembers)
            known = known || key == m;
        // With where "Localization_Japanese.captions.Next", a member "colour" throws
        // "Localization_Japanese.captions.Next.colour: not a caption member".
        if (!known)
            throw std::runtime_error(std::string(where) + "." + key + ": not a caption member");
    }
    auto data = std::make_shared<LocalizationData>();
    // The language comes from the caller; a "language" member inside the record itself would have
    // been refused above.
    data->language = language;
    // Tests only that the key is there, so an empty text passes this check.
    if (!json.contains("text")) SettingJson::Fail(where, "text", "a text");
    data->uiText.text = SettingJson::String(json, "text", where);
    data->uiText.font = SettingJson::String(json, "font", where);
    data->uiText.mainMaterial = SettingJson::String(json, "mainMaterial", where);
    data->uiText.outlineMaterial = SettingJson::String(json, "outlineMaterial", where);
    data->uiText.castShadowMaterial = SettingJson::String(json, "castShadowMaterial", where);
    data->uiImage = SettingJson::String(json, "image", where);
    return data;
}

}  // namespace HyperCasualTemplate
