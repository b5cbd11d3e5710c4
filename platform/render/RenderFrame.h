#pragma once

#include <functional>
#include <vector>

namespace render {

class Camera;
class Renderer;
class Light;
class SineDeformer;
class Overlay;
struct Environment;

// What one frame draws: per camera (in draw order) the renderers it sees, then the overlay.
struct RenderFrame {
    struct CameraPass {
        Camera* camera = nullptr;
        std::vector<Renderer*> renderers;
    };
    std::vector<CameraPass> passes;
    const Environment* environment = nullptr;
    const Light* light = nullptr;  // none: the environment's fallback light
    const std::vector<SineDeformer*>* deformers = nullptr;
    const Overlay* overlay = nullptr;
    const std::vector<std::function<void()>>* lateDraws = nullptr;  // after the overlay
    float time = 0;  // unscaled seconds, for shader animation
};

}  // namespace render
