#pragma once

#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/render/Bounds.h"
#include "platform/render/Material.h"

namespace render {

class SineDeformer;

// Base of everything drawn in the 3D scene. A renderer draws while it is enabled and its
// object active; cameras see it when their culling mask has the bit of its object's layer.
//
// Materials follow the usual component-engine rule: sharedMaterial() is the asset the
// renderer points at (shared with others), material() gives this renderer its own copy the
// first time it is called and returns that copy from then on, so animating it changes nobody
// else.
class Renderer : public engine::Component {
public:
    enum class Kind { Mesh, Limb, Particles };
    virtual Kind GetKind() const = 0;

    std::shared_ptr<Material> sharedMaterial() const;
    void SetSharedMaterial(std::shared_ptr<Material> m);
    const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return materials_; }
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> m);
    // This renderer's own copy of its first material (a default lit white one when it has
    // none), made on first use.
    std::shared_ptr<Material> material();
    // Own copies of every material.
    const std::vector<std::shared_ptr<Material>>& materials();
    // Assigning through the instance path: the material becomes this renderer's own.
    void SetMaterial(std::shared_ptr<Material> m);
    bool HasInstancedMaterial(size_t index = 0) const;

    int Layer() const;
    int SortingLayer() const { return sortingLayer_; }
    void SetSortingLayer(int layer) { sortingLayer_ = layer; }
    int SortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }

    // World-space box around what it draws (empty when it draws nothing).
    virtual Bounds WorldBounds() const = 0;

    bool WantsFrameCallbacks() const override { return false; }
    void OnEnable() override;
    void OnDisable() override;

protected:
    Renderer();

private:
    std::vector<std::shared_ptr<Material>> materials_;
    std::vector<bool> instanced_;
    int sortingLayer_ = 0;
    int sortingOrder_ = 0;
};

}  // namespace render
