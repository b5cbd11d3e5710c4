#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Json.h"
#include "platform/engine/Vector3.h"

namespace TavrikBattle {

// How a breakable model cracks and breaks: content/stages/breakables/Break_<model>.json, one
// per model that serves as a breakable wall or bonus object. A model without one breaks
// plainly (into its "broken" pieces, if it has them; no cracks, no effects).
//
//   { "comment": "...",
//     "kind": "fracture" | "dissolve",     falls into its pieces, or melts away where it stands
//     "crack": { "model": "Crack_WallGlass",       the crack lines, shown from DisplayTiming on
//                                                  (none: the cracks show on the model itself)
//                "material": "Env_GlassCracked",   the cracked look of the surface parts
//                "parts": ["pane"],                the parts that take it (none: all)
//                "displayTiming": 1,               the life at or below which the cracks show
//                "effect": "FX_GlassCrack", "breakEffect": "FX_GlassBurst" },
//     "shockEffect": "FX_WallShock",       sparks where a fighter hits it
//     "effect": "FX_IceBurst",             dissolve: the burst of its break
//     "pieceForce": [6, 4, 0],             fracture: the kick of the loose pieces, away from the
//                                          middle of the arena (x by the wall's side)
//     "triggerDepth": 3.0,                 thickness along x of the volume that meets a flying
//                                          fighter (at least the model's own)
//     "followPow": [0, 0.1, 0] }           bonus objects: how they follow the enemy's height
// Members that are not listed are errors.
struct BreakWallLook {
    enum class Kind { Fracture, Dissolve };

    Kind WallKind = Kind::Fracture;
    bool Cracks = false;  // it has a "crack" member
    std::string CrackModel;
    std::string CrackMaterial;
    std::vector<std::string> CrackParts;
    int DisplayTiming = 1;
    std::string CrackEffect;
    std::string BreakEffect;
    std::string ShockEffect;
    std::string Effect;
    engine::Vector3 PieceForce{4.0f, 3.0f, 0.0f};
    float TriggerDepth = 0.0f;
    engine::Vector3 FollowPow{0.0f, 0.1f, 0.0f};

    // The resource name of a model's look.
    static std::string ResourceName(std::string_view model) {
        return "Break_" + std::string(model);
    }
    // Throws std::runtime_error naming the bad member.
    static BreakWallLook FromJson(const engine::Json& json, std::string_view where);
    // The look of a model, read once; the plain look when it has none, and with a warning
    // when its file cannot be read.
    static const BreakWallLook& Of(const std::string& model);
};

}  // namespace TavrikBattle
