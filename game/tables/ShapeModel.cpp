/*
 * Reads shape models from JSON, checks them strictly and works out the box that encloses them.
 * Load fetches the asset and passes it to FromJson, which throws at the first bad member; Load
 * turns that into a warning and a null result. BoundsOf builds on Load and Bounds and remembers
 * the outcome per name, failures included.
 */
#include "game/tables/ShapeModel.h"

#include <algorithm>
#include <limits>
#include <map>
#include <memory>
#include <set>

#include "game/tables/SettingJson.h"
#include "platform/engine/Log.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Resources.h"

namespace TavrikBattle {

namespace {

// Indexed by the value of Shape, so the order must match the enum; ShapeFromName casts the index
// straight back.
constexpr const char* kShapeNames[] = {"box",  "sphere", "capsule", "cylinder",
                                       "cone", "torus",  "wedge",   "prism"};

// Without this check a misspelt optional member, such as "rotaton", would silently take its
// fallback.
void RejectUnknown(const engine::Json& obj, const std::set<std::string_view>& known,
                   const std::string& where) {
    for (const auto& [key, value] : obj.items())
        if (!known.count(key)) throw std::runtime_error(where + "." + key + ": unknown member");
}

}  // namespace

const char* ShapeModel::ToString(Shape shape) {
    return kShapeNames[static_cast<int>(shape)];
}

// The match is exact, so "Box" finds nothing. The bound of 8 has to grow together with
// kShapeNames.
std::optional<ShapeModel::Shape> ShapeModel::ShapeFromName(std::string_view name) {
    for (int i = 0; i < 8; ++i)
        if (name == kShapeNames[i]) return static_cast<Shape>(i);
    return std::nullopt;
}

std::shared_ptr<ShapeModel> ShapeModel::FromJson(const engine::Json& json, std::string_view name) {
    const std::string where(name);
    SettingJson::RequireObject(json, where);
    // "comment" is accepted here but not stored.
    RejectUnknown(json, {"comment", "broken", "parts"}, where);
    auto model = std::make_shared<ShapeModel>();
    model->Name = std::string(name);
    model->Broken = SettingJson::String(json, "broken", where);
    int i = 0;
    for (const auto& p : SettingJson::Array(json, "parts", where)) {
        const std::string at = where + ".parts[" + std::to_string(i++) + "]";
        SettingJson::RequireObject(p, at);
        RejectUnknown(p, {"name", "shape", "size", "position", "rotation", "material", "sides"},
                      at);
        Part part;
        part.Name = SettingJson::String(p, "name", at);
        // An absent shape reads as an empty string, which matches no name and so fails below like
        // a misspelt one.
        const auto shape = ShapeFromName(SettingJson::String(p, "shape", at));
        if (!shape)
            SettingJson::Fail(at, "shape",
                              "one of box, sphere, capsule, cylinder, cone, torus, wedge, prism");
        part.ShapeKind = *shape;
        // Tested before reading, because Vector3 would give an absent member its fallback instead
        // of an error.
        if (!p.contains("size")) SettingJson::Fail(at, "size", "[x, y, z]");
        part.Size = SettingJson::Vector3(p, "size", at);
        if (part.Size.x <= 0 || part.Size.y <= 0 || part.Size.z <= 0)
            SettingJson::Fail(at, "size", "three sizes above 0");
        // The ring crosses its diameter twice, so two tube thicknesses must fit: with x and z at
        // 1, a y of 0.5 passes (1.0) and 0.6 fails (1.2).
        if (part.ShapeKind == Shape::Torus && part.Size.y * 2 > std::min(part.Size.x, part.Size.z))
            SettingJson::Fail(at, "size", "a tube thickness (y) at most half the diameter");
        part.Position = SettingJson::Vector3(p, "position", at);
        part.Rotation = SettingJson::Vector3(p, "rotation", at);
        part.Material = SettingJson::String(p, "material", at);
        if (part.Material.empty()) SettingJson::Fail(at, "material", "a material resource name");
        part.Sides = SettingJson::Int(p, "sides", at, 6);
        // Checked for every shape, though only a prism uses it; an absent member takes 6 and
        // passes.
        if (part.Sides < 3 || part.Sides > 64) SettingJson::Fail(at, "sides", "3 to 64 sides");
        model->Parts.push_back(std::move(part));
    }
    if (model->Parts.empty()) SettingJson::Fail(where, "parts", "at least one part");
    return model;
}

std::shared_ptr<ShapeModel> ShapeModel::Load(std::string_view name) {
    auto json = engine::Resources::LoadJson(name);
    if (!json) return nullptr;
    try {
        return FromJson(*json, name);
    } catch (const std::exception& e) {
        engine::Log::Warning("Model " + std::string(name) + " could not be read: " + e.what());
        return nullptr;
    }
}

const ShapeModel::Box* ShapeModel::BoundsOf(std::string_view name) {
    // A null box records a model that could not be read. Entries are never removed, so returned
    // pointers stay valid, and std::less<> lets find take the string_view without building a
    // string.
    static std::map<std::string, std::unique_ptr<Box>, std::less<>> cache;
    auto it = cache.find(name);
    if (it == cache.end()) {
        std::unique_ptr<Box> box;
        if (auto shape = Load(name)) box = std::make_unique<Box>(shape->Bounds());
        it = cache.emplace(std::string(name), std::move(box)).first;
    }
    return it->second.get();
}

ShapeModel::Box ShapeModel::Bounds() const {
    constexpr float inf = std::numeric_limits<float>::infinity();
    // Starts inside out, so the first corner replaces both ends.
    Box box{{inf, inf, inf}, {-inf, -inf, -inf}};
    for (const Part& p : Parts) {
        const engine::Quaternion r = engine::Quaternion::Euler(p.Rotation);
        const engine::Vector3 h{p.Size.x * 0.5f, p.Size.y * 0.5f, p.Size.z * 0.5f};
        for (int c = 0; c < 8; ++c) {
            // Each bit of c picks a side of one axis: c = 5 (binary 101) is the corner at +x, -y,
            // +z.
            const engine::Vector3 corner{c & 1 ? h.x : -h.x, c & 2 ? h.y : -h.y,
                                         c & 4 ? h.z : -h.z};
            // Rotation comes before the shift, so a part turns about its own centre. A 2 x 1 x 1
            // box at x = 3 turned 90 degrees about y spans 2.5 to 3.5 in x and -1 to 1 in z.
            const engine::Vector3 w = p.Position + r * corner;
            box.Min = {std::min(box.Min.x, w.x), std::min(box.Min.y, w.y),
                       std::min(box.Min.z, w.z)};
            box.Max = {std::max(box.Max.x, w.x), std::max(box.Max.y, w.y),
                       std::max(box.Max.z, w.z)};
        }
    }
    // FromJson refuses a model without parts, but one filled in by code can have none and would
    // otherwise return infinite ends.
    if (Parts.empty()) box = {};
    return box;
}

}  // namespace TavrikBattle
