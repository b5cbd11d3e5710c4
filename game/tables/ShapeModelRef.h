#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Prefab.h"

namespace TavrikBattle {

// Marks an object as drawn with a model of content/models (ShapeModel), so the render and
// physics code can give it a renderer and, for solid objects, a collider. Holds names only.
class ShapeModelRef final : public engine::Component {
public:
    std::string Model;       // model resource name
    std::string Material;    // when set, every part is drawn with this material instead of its own
    bool Solid = false;      // stands in the fighters' way (floor, walls): collide with its bounds
    bool Breakable = false;  // a side wall that cracks and breaks

    bool WantsFrameCallbacks() const override { return false; }

    // An object template: one object named after the model carrying only this reference (an
    // empty template for an empty name). Hats, weapons and bonus objects are built this way.
    static engine::Prefab MakePrefab(const std::string& model, bool solid = false);
};

}  // namespace TavrikBattle
