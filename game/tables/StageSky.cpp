/*
 * Parses a sky's colours and light from JSON into a Look. FromJson throws on a bad member, and
 * Load turns that into a warning and an empty result, so the caller can keep its default look.
 */
#include "game/tables/StageSky.h"

#include "game/tables/SettingJson.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"

namespace TavrikBattle {

StageSky::Look StageSky::FromJson(const engine::Json& json, std::string_view name) {
    const std::string where(name);
    SettingJson::RequireObject(json, where);
    for (const auto& [key, value] : json.items())
        if (key != "comment" && key != "top" && key != "horizon" && key != "bottom" &&
            key != "sun" && key != "sunDirection" && key != "sunIntensity" && key != "ambient")
            throw std::runtime_error(where + "." + key + ": unknown member");
    Look look;
    // The current value is passed as the fallback, so a sky may list only the members that differ
    // from the Look defaults.
    look.Top = SettingJson::Color(json, "top", where, look.Top);
    look.Horizon = SettingJson::Color(json, "horizon", where, look.Horizon);
    look.Bottom = SettingJson::Color(json, "bottom", where, look.Bottom);
    look.Sun = SettingJson::Color(json, "sun", where, look.Sun);
    look.SunDirection = SettingJson::Vector3(json, "sunDirection", where, look.SunDirection);
    // Tested before normalizing, as a zero vector has no direction. The limit is on the squared
    // length, so anything shorter than 0.001 is refused.
    if (look.SunDirection.SqrMagnitude() < 1e-6f)
        SettingJson::Fail(where, "sunDirection", "a direction that is not zero");
    // Only looks read from JSON get a unit direction; a default-constructed Look keeps {0.3, -1,
    // 0.5}, whose length is about 1.16.
    look.SunDirection = look.SunDirection.Normalized();
    look.SunIntensity = SettingJson::Float(json, "sunIntensity", where, look.SunIntensity);
    if (look.SunIntensity < 0) SettingJson::Fail(where, "sunIntensity", "0 or more");
    look.Ambient = SettingJson::Color(json, "ambient", where, look.Ambient);
    return look;
}

std::optional<StageSky::Look> StageSky::Load(std::string_view name) {
    auto json = engine::Resources::LoadJson(name);
    if (!json) return std::nullopt;
    try {
        return FromJson(*json, name);
    } catch (const std::exception& e) {
        engine::Log::Warning("Sky " + std::string(name) + " could not be read: " + e.what());
        return std::nullopt;
    }
}

}  // namespace TavrikBattle
