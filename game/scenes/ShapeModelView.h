#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/tables/ShapeModel.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace engine {
class GameObject;
}

namespace TavrikBattle {

// Draws the objects that content marks with a ShapeModelRef (arena floors, walls and props):
// each gets a MeshRenderer of its model, one sub-mesh per part, each part with its material
// (or the reference's own material for every part). A model's mesh is built once and shared.
class ShapeModelView {
public:
    struct Look {
        std::shared_ptr<render::Mesh> Mesh;
        std::vector<std::shared_ptr<render::Material>> Materials;  // one per part
    };

    // Every marked object under `root`, itself and inactive ones included, that has no
    // renderer yet. Returns how many got one; a model that cannot be read is skipped (its
    // loader has said why).
    static int Build(engine::GameObject& root);

    // The drawing of a model by resource name; none when the model cannot be read.
    static std::shared_ptr<const Look> LookOf(const std::string& model);

    // One part's shape, sized and placed as the part says.
    static render::Mesh PartMesh(const ShapeModel::Part& part);
};

}  // namespace TavrikBattle
