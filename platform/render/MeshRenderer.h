#pragma once

#include <memory>

#include "platform/render/Mesh.h"
#include "platform/render/Renderer.h"

namespace render {

// Draws a mesh at its object's transform; sub-mesh i uses material i (the last material when
// there are fewer).
class MeshRenderer : public Renderer {
public:
    MeshRenderer() = default;
    explicit MeshRenderer(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material = nullptr);

    Kind GetKind() const override { return Kind::Mesh; }
    const std::shared_ptr<Mesh>& mesh() const { return mesh_; }
    void SetMesh(std::shared_ptr<Mesh> mesh) { mesh_ = std::move(mesh); }

    Bounds WorldBounds() const override;

private:
    std::shared_ptr<Mesh> mesh_;
};

}  // namespace render
