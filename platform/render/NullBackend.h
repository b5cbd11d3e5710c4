#pragma once

#include "platform/render/RenderBackend.h"

namespace render {

// Headless rendering: draws nothing and keeps no pixels. Everything the game sets on
// materials, cameras and effects is still kept by the components themselves.
class NullBackend : public RenderBackend {
public:
    std::string_view Name() const override { return "null"; }
    bool IsHeadless() const override { return true; }
    void Render(const RenderFrame& frame) override { (void)frame; }
    bool ReadPixels(Image& out, std::string* error) override;
};

}  // namespace render
