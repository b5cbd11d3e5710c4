/*
 * Reads how a breakable model cracks and breaks from its JSON file and keeps the result by model
 * name. Of is the lenient entry: it finds the file, passes it to FromJson and falls back to the
 * plain look. FromJson is strict and throws on the first bad member, so one mistake discards the
 * whole file and not just that member.
 */
#include "game/scenes/BreakWallLook.h"

#include <map>
#include <set>

#include "game/tables/SettingJson.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"

namespace TavrikBattle {

namespace {

// The message carries the full path of the member, so a misspelt "part" inside the crack object of
// Break_WallGlass reads "Break_WallGlass.crack.part: unknown member".
void OnlyKnown(const engine::Json& json, const std::set<std::string>& known,
               const std::string& where) {
    for (const auto& [key, value] : json.items())
        if (!known.count(key)) throw std::runtime_error(where + "." + key + ": unknown member");
}

}  // namespace

BreakWallLook BreakWallLook::FromJson(const engine::Json& json, std::string_view name) {
    const std::string where(name);
    SettingJson::RequireObject(json, where);
    OnlyKnown(json,
              {"comment", "kind", "crack", "shockEffect", "effect", "pieceForce", "triggerDepth",
               "followPow"},
              where);
    BreakWallLook look;
    // A file without a kind counts as a fracture.
    const std::string kind = SettingJson::String(json, "kind", where, "fracture");
    if (kind == "fracture")
        look.WallKind = Kind::Fracture;
    else if (kind == "dissolve")
        look.WallKind = Kind::Dissolve;
    else
        SettingJson::Fail(where, "kind", "\"fracture\" or \"dissolve\"");
    // The presence of the member is what turns cracks on. An empty crack object is enough, and
    // then gives a display timing of 1.
    if (auto it = json.find("crack"); it != json.end()) {
        const std::string at = where + ".crack";
        SettingJson::RequireObject(*it, at);
        OnlyKnown(*it, {"model", "material", "parts", "displayTiming", "effect", "breakEffect"},
                  at);
        look.Cracks = true;
        look.CrackModel = SettingJson::String(*it, "model", at);
        look.CrackMaterial = SettingJson::String(*it, "material", at);
        look.CrackParts = SettingJson::StringList(*it, "parts", at);
        look.DisplayTiming = SettingJson::Int(*it, "displayTiming", at, 1);
        look.CrackEffect = SettingJson::String(*it, "effect", at);
        look.BreakEffect = SettingJson::String(*it, "breakEffect", at);
    }
    look.ShockEffect = SettingJson::String(json, "shockEffect", where);
    look.Effect = SettingJson::String(json, "effect", where);
    // The look's own initial value is passed as the default, so a missing member keeps the value
    // set in the struct.
    look.PieceForce = SettingJson::Vector3(json, "pieceForce", where, look.PieceForce);
    look.TriggerDepth = SettingJson::Float(json, "triggerDepth", where);
    if (look.TriggerDepth < 0) SettingJson::Fail(where, "triggerDepth", "a depth of 0 or more");
    look.FollowPow = SettingJson::Vector3(json, "followPow", where, look.FollowPow);
    return look;
}

// The reference stays valid for the rest of the run, since nothing is erased from the map and its
// nodes do not move. Plain looks are stored too, so a bad file warns once, and an edited file is
// not read again.
const BreakWallLook& BreakWallLook::Of(const std::string& model) {
    static std::map<std::string, BreakWallLook, std::less<>> cache;
    if (auto it = cache.find(model); it != cache.end()) return it->second;
    BreakWallLook look;
    const std::string name = ResourceName(model);
    // Looked for first, because having no file is normal and should pass without a warning.
    if (engine::Resources::FindFile(name)) {
        if (auto json = engine::Resources::LoadJson(name)) {
            try {
                // Assigned only if FromJson returns, so after a throw the look still holds its
                // plain defaults.
                look = FromJson(*json, name);
            } catch (const std::exception& e) {
                engine::Log::Warning("Breakable look " + name + " could not be read: " + e.what() +
                                     "; " + model + " breaks plainly");
            }
        }
    }
    return cache.emplace(model, std::move(look)).first->second;
}

}  // namespace TavrikBattle
