#include "game/tables/StageArena.h"

#include <set>

#include "game/tables/SettingJson.h"
#include "game/tables/ShapeModelRef.h"
#include "game/tables/StageSky.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Resources.h"

namespace TavrikBattle {

namespace {

StageArena::Object ReadObject(const engine::Json& o, const std::string& where) {
    SettingJson::RequireObject(o, where);
    // A misspelt member is an error, not silently ignored, so it cannot leave a default value in
    // place unnoticed.
    for (const auto& [key, value] : o.items())
        if (key != "name" && key != "model" && key != "position" && key != "rotation" &&
            key != "scale" && key != "solid" && key != "breakable")
            throw std::runtime_error(where + "." + key + ": unknown member");
    StageArena::Object obj;
    obj.Name = SettingJson::String(o, "name", where);
    if (obj.Name.empty()) SettingJson::Fail(where, "name", "a name");
    obj.Model = SettingJson::String(o, "model", where);
    if (obj.Model.empty()) SettingJson::Fail(where, "model", "a model resource name");
    obj.Position = SettingJson::Vector3(o, "position", where);
    obj.Rotation = SettingJson::Vector3(o, "rotation", where);
    obj.Scale = SettingJson::Vector3(o, "scale", where, {1, 1, 1});
    // Every axis must be positive: {1, 0, 1} would flatten the model and a negative scale would
    // mirror it.
    if (obj.Scale.x <= 0 || obj.Scale.y <= 0 || obj.Scale.z <= 0)
        SettingJson::Fail(where, "scale", "three scales above 0");
    obj.Solid = SettingJson::Bool(o, "solid", where);
    obj.Breakable = SettingJson::Bool(o, "breakable", where);
    return obj;
}

// Runs when the prefab is built, with data already parsed and checked; it reads no files itself.
void Build(engine::GameObject& root, const std::string& skyName, const StageSky::Look& look,
           const std::vector<StageArena::Object>& objects) {
    auto* sky = root.AddComponent<StageSky>();
    sky->SkyName = skyName;
    sky->Colors = look;
    for (const auto& o : objects) {
        engine::GameObject* go = engine::GameObject::Create(o.Name, root.transform());
        // Position, rotation and scale are local to the root, so the arena moves as a whole with
        // it.
        go->transform()->SetLocalPosition(o.Position);
        go->transform()->SetLocalRotation(engine::Quaternion::Euler(o.Rotation));
        go->transform()->SetLocalScale(o.Scale);
        auto* ref = go->AddComponent<ShapeModelRef>();
        ref->Model = o.Model;
        ref->Solid = o.Solid;
        ref->Breakable = o.Breakable;
    }
}

}  // namespace

std::shared_ptr<StageArena> StageArena::FromJson(const engine::Json& json, std::string_view name) {
    const std::string where(name);
    SettingJson::RequireObject(json, where);
    for (const auto& [key, value] : json.items())
        if (key != "comment" && key != "layout" && key != "sky" && key != "objects")
            throw std::runtime_error(where + "." + key + ": unknown member");
    auto arena = std::make_shared<StageArena>();
    arena->Name = where;
    arena->Layout = SettingJson::String(json, "layout", where);
    arena->Sky = SettingJson::String(json, "sky", where);
    // Numbers the entries from 0 for error texts: an unknown member "colour" in the third object
    // reports "Stage_BuildingDay.objects[2].colour: unknown member".
    int i = 0;
    for (const auto& o : SettingJson::Array(json, "objects", where))
        arena->Objects.push_back(ReadObject(o, where + ".objects[" + std::to_string(i++) + "]"));
    return arena;
}

std::shared_ptr<StageArena> StageArena::Load(std::string_view name) {
    auto json = engine::Resources::LoadJson(name);
    if (!json) return nullptr;
    try {
        auto arena = FromJson(*json, name);
        // An arena that names no layout stands on its own objects alone, and must then supply the
        // Floor itself.
        if (!arena->Layout.empty()) {
            auto layoutJson = engine::Resources::LoadJson(arena->Layout);
            if (!layoutJson)
                throw std::runtime_error("its layout " + arena->Layout + " is missing");
            auto layout = FromJson(*layoutJson, arena->Layout);
            // Layouts go one level deep. Rejecting a nested layout or a sky here keeps such a
            // member from being dropped unnoticed, since only the layout's objects are taken over.
            if (!layout->Layout.empty() || !layout->Sky.empty())
                throw std::runtime_error("layout " + arena->Layout +
                                         " names a layout or sky; only arenas do");
            // Appending to the layout's list puts the shared objects first: layout [Floor, WallL]
            // and arena [Crate] give [Floor, WallL, Crate].
            layout->Objects.insert(layout->Objects.end(), arena->Objects.begin(),
                                   arena->Objects.end());
            arena->Objects = std::move(layout->Objects);
        }
        // Checked after the merge, so a name used by both the layout and the arena counts as a
        // duplicate. An arena therefore cannot override a layout object by repeating its name; the
        // whole arena is refused.
        std::set<std::string> names;
        for (const auto& o : arena->Objects)
            if (!names.insert(o.Name).second)
                throw std::runtime_error("two objects are called " + o.Name);
        if (!names.count("Floor")) throw std::runtime_error("it has no object called Floor");
        return arena;
    } catch (const std::exception& e) {
        engine::Log::Warning("Arena " + std::string(name) + " could not be read: " + e.what());
        return nullptr;
    }
}

// Exact, case-sensitive match. The pointer leads into Objects and is valid only while that vector
// is unchanged and the arena exists.
const StageArena::Object* StageArena::Find(std::string_view objectName) const {
    for (const auto& o : Objects)
        if (o.Name == objectName) return &o;
    return nullptr;
}

engine::Prefab StageArena::MakePrefab() const {
    StageSky::Look look;
    if (!Sky.empty()) {
        // If the sky cannot be loaded, look keeps its defaults, yet the prefab's StageSky still
        // carries the requested SkyName.
        if (auto loaded = StageSky::Load(Sky)) look = *loaded;
    }
    // The lambda holds copies and not `this`, because the prefab outlives the arena: StageSetting
    // caches the prefab and lets the StageArena go.
    return engine::Prefab(Name, [sky = Sky, look, objects = Objects](engine::GameObject& root) {
        Build(root, sky, look, objects);
    });
}

engine::Prefab StageArena::FallbackPrefab(const std::string& name) {
    Object floor;
    floor.Name = "Floor";
    floor.Model = "Floor_Plain";
    floor.Solid = true;
    return engine::Prefab(name, [floor](engine::GameObject& root) {
        Build(root, std::string(), StageSky::Look{}, {floor});
    });
}

}  // namespace TavrikBattle
