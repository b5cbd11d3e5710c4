#pragma once

namespace render {

// GLSL 3.30 core sources of the window backend's two programs: one for everything in the 3D
// scene (lit, unlit, particle and sky surfaces) and one for the 2D overlay.
struct GlShaderSources {
    static const char* const kSurfaceVertex;
    static const char* const kSurfaceFragment;
    static const char* const kOverlayVertex;
    static const char* const kOverlayFragment;
};

}  // namespace render
