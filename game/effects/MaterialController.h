#pragma once

#include <string>

#include "game/effects/MaterialValueAnimator.h"
#include "platform/ui/Image.h"

namespace TavrikBattle {

// Animates a float property ("_DisolvePow" unless told otherwise) of its renderers' materials.
// Before its first frame it gives each renderer a private copy and shows _initFloat.
//
// _image is accepted for scenes that name one, but UI images carry no material yet, so nothing
// is applied to it.
class MaterialController : public MaterialValueAnimator {
public:
    engine::Ref<ui::Image> _image;
    std::string _parametorName = "_DisolvePow";

    void Start() override;

protected:
    const std::string& PropertyName() const override { return _parametorName; }
};

}  // namespace TavrikBattle
