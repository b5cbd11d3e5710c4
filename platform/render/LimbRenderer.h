#pragma once

#include <memory>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"
#include "platform/render/Mesh.h"
#include "platform/render/Renderer.h"

namespace render {

// Draws a limb as capsules along a chain of bones (root -> middle -> end): a ball at every
// bone and a tube between each pair, so a stretched limb visibly stretches. The geometry is
// built in world space from the bones' current positions.
class LimbRenderer : public Renderer {
public:
    struct Segment {
        engine::Vector3 start, end;
        float startRadius = 0, endRadius = 0;
    };

    Kind GetKind() const override { return Kind::Limb; }

    void SetBones(const std::vector<engine::Transform*>& bones);
    // The bones still alive, in chain order.
    std::vector<engine::Transform*> Bones() const;
    // One radius for every bone, or one per bone (the last one repeats for the rest).
    void SetRadius(float radius) { SetRadii({radius}); }
    void SetRadii(std::vector<float> radii);
    float RadiusAt(size_t bone) const;
    // Sides of the tubes (at least 3); balls use the same count around.
    int Sides() const { return sides_; }
    void SetSides(int sides);

    std::vector<Segment> Segments() const;
    float Length() const;  // summed length of the segments
    Bounds WorldBounds() const override;

    // The capsule geometry for the bones' current pose, rebuilt only when a bone moved or a
    // setting changed since the last call.
    const Mesh& WorldMesh() const;

private:
    unsigned PoseStamp() const;

    std::vector<engine::Ref<engine::Transform>> bones_;
    std::vector<float> radii_{0.1f};
    int sides_ = 10;
    unsigned settingsVersion_ = 1;
    mutable unsigned builtStamp_ = 0;
    mutable Mesh mesh_;
};

}  // namespace render
