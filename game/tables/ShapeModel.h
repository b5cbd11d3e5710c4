#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Json.h"
#include "platform/engine/Vector3.h"

namespace TavrikBattle {

// A low-poly model made of simple shapes: hats, weapons, arena floors, walls, props and bonus
// objects. The renderer builds one mesh per part; the game only reads names and bounds.
//
// content/models/**/<Name>.json:
//   { "comment": "...",
//     "broken": "<model>",              optional: the same object in loose pieces, one per part
//     "parts": [ { "name": "...",        optional
//                  "shape": "box" | "sphere" | "capsule" | "cylinder" | "cone" | "torus" |
//                           "wedge" | "prism",
//                  "size": [x, y, z],    the part's extent along its own axes (below)
//                  "position": [x, y, z], "rotation": [ex, ey, ez] (degrees, z then x then y),
//                  "material": "<material resource name>",
//                  "sides": 6 } ] }      prism only: 3 … 64
// Sizes: box and wedge are their full extents; sphere, cylinder, cone, capsule and prism have
// diameter x by z and height y (a capsule's height is tip to tip); a torus lies in x-z with
// outer diameter x by z and tube thickness y. A wedge is a ramp seen from the side: the right
// angle at the bottom left (-x, -y), the slope falling to +x. Members that are not listed are
// errors, so typos are caught.
class ShapeModel {
public:
    enum class Shape { Box, Sphere, Capsule, Cylinder, Cone, Torus, Wedge, Prism };

    struct Part {
        std::string Name;
        Shape ShapeKind = Shape::Box;
        engine::Vector3 Size{1, 1, 1};
        engine::Vector3 Position;
        engine::Vector3 Rotation;  // Euler degrees
        std::string Material;
        int Sides = 6;
    };

    struct Box {
        engine::Vector3 Min, Max;
    };

    std::string Name;
    std::string Broken;
    std::vector<Part> Parts;

    // Throws std::runtime_error naming the bad member.
    static std::shared_ptr<ShapeModel> FromJson(const engine::Json& json,
                                                std::string_view name = "model");
    // The model of that resource name; nothing, with a warning, when it is missing or
    // malformed.
    static std::shared_ptr<ShapeModel> Load(std::string_view name);

    // The axis-aligned box around every part (rotated parts by the corners of their boxes).
    Box Bounds() const;
    // The Bounds of the model of that resource name, read once and kept; nothing when it
    // cannot be read (Load's warning comes once, and the model is not read again).
    static const Box* BoundsOf(std::string_view name);

    static const char* ToString(Shape shape);
    static std::optional<Shape> ShapeFromName(std::string_view name);
};

}  // namespace TavrikBattle
