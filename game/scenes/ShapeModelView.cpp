/*
 * Turns marked objects into drawn ones: Build finds the references under a root, asks LookOf for
 * the model's shared mesh and materials, and attaches a renderer. LookOf loads the model, has
 * PartMesh shape each part and merges the results in part order, so that sub-meshes and materials
 * line up by index. Looks, and failures to get one, stay in a cache inside LookOf for the life of
 * the process.
 */
#include "game/scenes/ShapeModelView.h"

#include <algorithm>
#include <map>

#include "game/tables/ShapeModelRef.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Matrix4x4.h"
#include "platform/engine/Quaternion.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"

namespace TavrikBattle {

using engine::Vector3;
using render::Mesh;
using render::MeshBuilder;

namespace {

// Parts without a material of their own read as plain grey stone.
std::shared_ptr<render::Material> Fallback() {
    // Made on first use and shared by every part that falls back to it, so a change to this
    // instance would show on all of them.
    static const auto grey = std::make_shared<render::Material>(render::ShaderKind::Lit,
                                                                engine::Color{0.6f, 0.6f, 0.6f});
    return grey;
}

// An empty name and a material that does not load both end at the grey one, so callers need no
// null check.
std::shared_ptr<render::Material> MaterialOf(const std::string& name) {
    if (name.empty()) return Fallback();
    auto m = render::Material::Load(name);
    return m ? m : Fallback();
}

}  // namespace

Mesh ShapeModelView::PartMesh(const ShapeModel::Part& part) {
    const Vector3 s = part.Size;
    // the unit shape, then stretched to the part's extent
    Mesh unit;
    // Box and wedge are built at full size and reset this to one; stretching them again would turn
    // a side of 2 into 4.
    Vector3 stretch = s;
    switch (part.ShapeKind) {
        case ShapeModel::Shape::Box:
            unit = MeshBuilder::Box(s);
            stretch = {1, 1, 1};
            break;
        case ShapeModel::Shape::Wedge:
            unit = MeshBuilder::Wedge(s);
            stretch = {1, 1, 1};
            break;
        case ShapeModel::Shape::Sphere:
            // A radius of 0.5 makes the unit shape 1 across, so the stretch by Size alone gives
            // the final extent.
            unit = MeshBuilder::Sphere(0.5f);
            break;
        case ShapeModel::Shape::Cylinder:
            unit = MeshBuilder::Cylinder(0.5f, 1.0f);
            break;
        case ShapeModel::Shape::Cone:
            unit = MeshBuilder::Cone(0.5f, 1.0f);
            break;
        case ShapeModel::Shape::Prism:
            unit = MeshBuilder::Prism(part.Sides, 0.5f, 1.0f);
            break;
        case ShapeModel::Shape::Capsule: {
            // round caps stay round: built at its width, only its depth stretched
            const float radius = std::max(s.x, 1e-4f) * 0.5f;
            // The height is never below twice the radius: Size {1, 0.5, 1} gives radius 0.5 and
            // height 1.
            unit = MeshBuilder::Capsule(radius, std::max(s.y, 2.0f * radius));
            // The depth starts out equal to the width, so z / x brings it to z. This needs a
            // non-zero x, which ShapeModel::FromJson ensures for loaded models.
            stretch = {1, 1, s.z / s.x};
            break;
        }
        case ShapeModel::Shape::Torus: {
            // Here y is the tube's thickness and x the outer width: Size {2, 0.4, 2} gives a tube
            // radius of 0.2 and a ring radius of 0.8, which add up to half the width.
            const float tube = s.y * 0.5f;
            unit = MeshBuilder::Torus(std::max(s.x * 0.5f - tube, 1e-4f), tube);
            stretch = {1, 1, s.z / s.x};
            break;
        }
    }
    // The stretch applies before the rotation, so it runs along the part's own axes.
    const engine::Matrix4x4 place =
        engine::Matrix4x4::TRS(part.Position, engine::Quaternion::Euler(part.Rotation), stretch);
    return MeshBuilder::Merge({{&unit, place, std::nullopt}});
}

std::shared_ptr<const ShapeModelView::Look> ShapeModelView::LookOf(const std::string& model) {
    static std::map<std::string, std::shared_ptr<const Look>> cache;
    if (auto it = cache.find(model); it != cache.end()) return it->second;
    std::shared_ptr<Look> look;
    if (auto shape = ShapeModel::Load(model); shape && !shape->Parts.empty()) {
        std::vector<Mesh> meshes;
        meshes.reserve(shape->Parts.size());
        look = std::make_shared<Look>();
        for (const ShapeModel::Part& part : shape->Parts) {
            meshes.push_back(PartMesh(part));
            look->Materials.push_back(MaterialOf(part.Material));
        }
        // Pointers are taken only once meshes is complete, so no later push_back can move what
        // they point at. PartMesh has already placed each part, hence the identity matrices.
        std::vector<MeshBuilder::Part> pieces;
        for (const Mesh& m : meshes)
            pieces.push_back({&m, engine::Matrix4x4::Identity(), std::nullopt});
        look->Mesh = std::make_shared<Mesh>(MeshBuilder::Merge(pieces, true));
    }
    // A null look is stored too, so a model that fails is tried once and not again for every
    // object that refers to it.
    cache[model] = look;
    return look;
}

int ShapeModelView::Build(engine::GameObject& root) {
    int built = 0;
    for (ShapeModelRef* ref : root.GetComponentsInChildren<ShapeModelRef>(true)) {
        engine::GameObject* go = ref->gameObject();
        // Objects that already have a renderer are left alone and not counted, so Build can run
        // again on a root that has gained new objects.
        if (go->GetComponent<render::Renderer>()) continue;
        std::shared_ptr<const Look> look = LookOf(ref->Model);
        if (!look) continue;
        auto* renderer = go->AddComponent<render::MeshRenderer>(look->Mesh);
        // The look is shared between objects, so a reference's own material is set on its renderer
        // and never written into the look.
        if (ref->Material.empty())
            renderer->SetSharedMaterials(look->Materials);
        else
            renderer->SetSharedMaterial(MaterialOf(ref->Material));
        ++built;
    }
    return built;
}

}  // namespace TavrikBattle
