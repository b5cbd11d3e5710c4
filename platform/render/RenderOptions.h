#pragma once

#include <string>

namespace render {

// How the renderer starts. Auto picks the window when there is a display (DISPLAY or
// WAYLAND_DISPLAY set and SDL's video starts) and runs headless otherwise; Null forces
// headless (--headless); Gl insists on the window and fails clearly without one.
struct RenderOptions {
    enum class Backend { Auto, Null, Gl };
    Backend backend = Backend::Auto;
    int width = 540;  // portrait, like the phone
    int height = 960;
    std::string title = "Tavrik";
    bool resizable = true;
    bool fullscreen = false;
    bool hidden = false;  // an off-screen window (tests, screenshots)
    bool vsync = true;
    bool framePacing = true;   // sleep to hold the target frame rate when vsync does not
    int targetFrameRate = 60;  // used when the engine's target frame rate is not set
    // 0 or 1: no multisampling; -1: 4 samples on a GPU, none on a software rasteriser
    // (llvmpipe), where it would double the cost of every frame
    int msaaSamples = -1;
};

}  // namespace render
