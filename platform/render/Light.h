#pragma once

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/Vector3.h"

namespace render {

// The scene's directional light: it shines along its object's forward axis. When several are
// enabled the first one enabled lights the scene.
class Light : public engine::Component {
public:
    // The light that shades the scene now, or none.
    static Light* Active();

    engine::Color GetColor() const { return color_; }
    void SetColor(engine::Color c) { color_ = c; }
    float Intensity() const { return intensity_; }
    void SetIntensity(float i) { intensity_ = i < 0 ? 0 : i; }
    engine::Vector3 Direction() const;  // unit vector the light travels along

    bool WantsFrameCallbacks() const override { return false; }
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Color color_{1.0f, 0.96f, 0.9f, 1};
    float intensity_ = 1.0f;
};

}  // namespace render
