/*
 * Turns ShapeModelRef marks into renderers and box colliders. Control runs from Build down the
 * object tree; each mark's model is read by name, its parts become one merged mesh, and the
 * material list is built in the same part order so that sub-mesh and material indexes agree.
 * Models and meshes sit in two function-local maps keyed by name and shared by the static calls
 * and the component alike. Components already present are left alone, so walking the same tree
 * again adds nothing twice.
 */
#include "game/tables/ShapeModelBuilder.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "game/tables/ShapeModel.h"
#include "game/tables/ShapeModelRef.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Matrix4x4.h"
#include "platform/engine/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"

namespace TavrikBattle {

using engine::Vector3;
using Shape = ShapeModel::Shape;

namespace {

// The part's shape at its size: the builder's shape made round, then stretched to the size.
render::Mesh PartMesh(const ShapeModel::Part& part, Vector3& stretch) {
    const Vector3 s = part.Size;
    const float r = s.x * 0.5f;
    // Round shapes are built with diameter x and then scaled along z: size (2, 3, 1) gives r = 1
    // and a z scale of 0.5, so a depth of 1. A zero x keeps scale 1 instead of dividing by zero.
    stretch = {1, 1, s.x > 0 ? s.z / s.x : 1};
    switch (part.ShapeKind) {
        case Shape::Box:
            stretch = {1, 1, 1};
            return render::MeshBuilder::Box(s);
        case Shape::Wedge:
            stretch = {1, 1, 1};
            return render::MeshBuilder::Wedge(s);
        case Shape::Sphere:
            // A sphere has one radius, so y needs scaling too: size (2, 1, 4) gives r = 1 and
            // stretch (1, 0.5, 2).
            stretch = {1, s.x > 0 ? s.y / s.x : 1, s.x > 0 ? s.z / s.x : 1};
            return render::MeshBuilder::Sphere(r, 12, 6);
        case Shape::Capsule:
            // The height is never less than the diameter x: size (2, 1, 2) is built 2 high, not 1.
            return render::MeshBuilder::Capsule(r, std::max(s.y, s.x), 10, 3);
        case Shape::Cylinder:
            return render::MeshBuilder::Cylinder(r, s.y, 12);
        case Shape::Cone:
            return render::MeshBuilder::Cone(r, s.y, 12);
        case Shape::Torus:
            // The ring radius leaves room for the tube, so the outer edge lands on r: x = 2 and y
            // = 0.5 give 0.75 + 0.25 = 1.
            return render::MeshBuilder::Torus(r - s.y * 0.5f, s.y * 0.5f, 20, 8);
        case Shape::Prism:
            return render::MeshBuilder::Prism(part.Sides, r, s.y);
    }
    return render::MeshBuilder::Box(s);
}

// Both MeshOf overloads share this map; std::less<> lets them look up a string_view without making
// a string.
std::map<std::string, std::shared_ptr<render::Mesh>, std::less<>>& MeshCache() {
    static std::map<std::string, std::shared_ptr<render::Mesh>, std::less<>> cache;
    return cache;
}

// With an override the list holds that one material, or nothing if it cannot be loaded. Otherwise
// a part whose material fails gets a default one, since skipping it would shift the materials of
// all later parts.
std::vector<std::shared_ptr<render::Material>> Materials(const ShapeModel& model,
                                                         const std::string& override) {
    std::vector<std::shared_ptr<render::Material>> out;
    if (!override.empty()) {
        if (auto m = render::Material::Load(override)) out.push_back(m);
        return out;
    }
    for (const auto& part : model.Parts)
        if (auto m = render::Material::Load(part.Material))
            out.push_back(m);
        else
            out.push_back(std::make_shared<render::Material>());
    return out;
}

// Models by name, read once; a model that cannot be read is remembered as missing, so its
// warning is not repeated every time the tree is dressed again.
std::shared_ptr<ShapeModel> LoadModel(std::string_view name) {
    static std::map<std::string, std::shared_ptr<ShapeModel>, std::less<>> models;
    if (auto it = models.find(name); it != models.end()) return it->second;
    auto model = ShapeModel::Load(name);
    models.emplace(std::string(name), model);
    return model;
}

// The renderer and the collider are checked separately, so an object that brings its own renderer
// can still get a collider. Changing Model or Material on a mark after its object has a renderer
// has no effect here.
void Dress(engine::GameObject& go, const ShapeModelRef& ref) {
    auto model = LoadModel(ref.Model);
    if (!model) return;
    if (!go.GetComponent<render::Renderer>()) {
        auto* renderer = go.AddComponent<render::MeshRenderer>(ShapeModelBuilder::MeshOf(*model));
        renderer->SetSharedMaterials(Materials(*model, ref.Material));
    }
    if (ref.Solid && !go.GetComponent<physics::Collider>()) {
        const ShapeModel::Box box = model->Bounds();
        auto* collider = go.AddComponent<physics::BoxCollider>();
        collider->SetCenter((box.Min + box.Max) * 0.5f);
        collider->SetSize(box.Max - box.Min);
    }
}

void DressTree(engine::GameObject& go) {
    if (auto* ref = go.GetComponent<ShapeModelRef>()) Dress(go, *ref);
    for (engine::Transform* child : go.transform()->Children())
        DressTree(*child->gameObject());
}

}  // namespace

std::shared_ptr<render::Mesh> ShapeModelBuilder::MeshOf(const ShapeModel& model) {
    auto& cache = MeshCache();
    // Nameless models are neither looked up nor stored, or two different ones would share a mesh.
    // For named ones the first mesh built under a name is returned from then on.
    if (auto it = cache.find(model.Name); it != cache.end() && !model.Name.empty())
        return it->second;
    std::vector<render::Mesh> meshes;
    meshes.reserve(model.Parts.size());
    std::vector<render::MeshBuilder::Part> parts;
    for (const auto& part : model.Parts) {
        Vector3 stretch;
        meshes.push_back(PartMesh(part, stretch));
        // TRS scales first, then rotates, then moves, so the stretch acts along the part's own
        // axes.
        parts.push_back({nullptr,
                         engine::Matrix4x4::TRS(part.Position,
                                                engine::Quaternion::Euler(part.Rotation), stretch),
                         std::nullopt});
    }
    // Mesh addresses are taken only once the vector has stopped growing, and it must outlive the
    // Merge call that reads through them.
    for (size_t i = 0; i < parts.size(); ++i)
        parts[i].mesh = &meshes[i];
    auto mesh = std::make_shared<render::Mesh>(render::MeshBuilder::Merge(parts, true));
    mesh->SetName(model.Name);
    if (!model.Name.empty()) cache[model.Name] = mesh;
    return mesh;
}

// A cached mesh is returned without touching the model. Otherwise the mesh is stored under the
// model's own Name, and an unreadable model gives null.
std::shared_ptr<render::Mesh> ShapeModelBuilder::MeshOf(std::string_view modelName) {
    auto& cache = MeshCache();
    if (auto it = cache.find(modelName); it != cache.end()) return it->second;
    auto model = LoadModel(modelName);
    return model ? MeshOf(*model) : nullptr;
}

void ShapeModelBuilder::Build(engine::GameObject& root) {
    DressTree(root);
}

// The version belongs to Transform as a whole, not to this subtree, so a change elsewhere also
// causes a walk. It is stored before Build, so a change made while dressing is noticed at the next
// call.
void ShapeModelBuilder::Watch() {
    const unsigned version = engine::Transform::HierarchyVersion();
    if (version == m_HierarchyVersion) return;
    m_HierarchyVersion = version;
    Build(*gameObject());
}

}  // namespace TavrikBattle
