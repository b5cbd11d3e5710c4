#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Json.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Vector3.h"

namespace TavrikBattle {

// One arena as content: a layout of objects shared by the arenas of one kind, the arena's own
// extra objects, and its sky. The arena's template builds a root named after the arena with a
// StageSky, and one child object per entry carrying a ShapeModelRef.
//
// content/stages/<Name>.json (Stage_BuildingDay, ...):
//   { "comment": "...", "layout": "Layout_Building", "sky": "Sky_Day",
//     "objects": [ ...more objects, as in a layout... ] }
// content/stages/layouts/<Name>.json:
//   { "comment": "...",
//     "objects": [ { "name": "Floor", "model": "Floor_Building",
//                    "position": [x, y, z], "rotation": [ex, ey, ez], "scale": [x, y, z],
//                    "solid": true, "breakable": false }, ... ] }
// Every arena has exactly one object named "Floor" (its top face at y = 0); the five-wall
// kinds have breakable side walls "WallL" and "WallR". Object names are unique in an arena.
class StageArena {
public:
    struct Object {
        std::string Name;
        std::string Model;
        engine::Vector3 Position;
        engine::Vector3 Rotation;  // Euler degrees
        engine::Vector3 Scale{1, 1, 1};
        bool Solid = false;
        bool Breakable = false;
    };

    std::string Name;
    std::string Layout;
    std::string Sky;
    std::vector<Object> Objects;  // the layout's objects first, then the arena's own

    // One file, its layout not yet read. Throws std::runtime_error naming the bad member.
    static std::shared_ptr<StageArena> FromJson(const engine::Json& json, std::string_view name);
    // The arena of that resource name with its layout's objects; nothing, with a warning, when
    // it or its layout is missing or malformed, or it has no single "Floor".
    static std::shared_ptr<StageArena> Load(std::string_view name);

    const Object* Find(std::string_view objectName) const;

    // The arena's object template (the sky is read now; a missing sky keeps the default look,
    // with a warning).
    engine::Prefab MakePrefab() const;
    // A bare floor under a plain sky, for an arena that cannot be read.
    static engine::Prefab FallbackPrefab(const std::string& name);
};

}  // namespace TavrikBattle
