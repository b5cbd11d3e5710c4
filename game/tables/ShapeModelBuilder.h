#pragma once

#include <memory>
#include <string_view>

#include "platform/engine/Component.h"

namespace engine {
class GameObject;
}
namespace render {
class Mesh;
}

namespace TavrikBattle {

class ShapeModel;

// Turns the ShapeModelRef marks of an object tree into what the engine draws and collides
// with: every marked object without a renderer gets a MeshRenderer of its model (one sub-mesh
// and material per part, or the mark's one material for all), and a solid one without a
// collider gets a static box collider around the model. Arenas, hats and weapons all pass
// through here.
//
// As a component it keeps the tree under its object dressed: whatever is added below it (an
// arena, a broken wall) is dressed before the next physics step and the next drawn frame.
class ShapeModelBuilder : public engine::Component {
public:
    // Dresses every mark under `root` (itself included, inactive objects too). A model that
    // cannot be read leaves its object bare, with the loader's warning.
    static void Build(engine::GameObject& root);
    // The mesh of a model, built once and shared by every renderer that draws it.
    static std::shared_ptr<render::Mesh> MeshOf(const ShapeModel& model);
    static std::shared_ptr<render::Mesh> MeshOf(std::string_view modelName);

    void FixedUpdate() override { Watch(); }
    void LateUpdate() override { Watch(); }

private:
    void Watch();
    unsigned m_HierarchyVersion = 0;
};

}  // namespace TavrikBattle
