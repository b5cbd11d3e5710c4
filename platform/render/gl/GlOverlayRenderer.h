#pragma once

#include <epoxy/gl.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/render/Overlay.h"
#include "platform/render/gl/GlProgram.h"
#include "platform/render/gl/GlTextureCache.h"

namespace render {

// Draws the overlay's commands in order, batching neighbours that share a texture and clip.
class GlOverlayRenderer {
public:
    bool Init(std::string* error);
    ~GlOverlayRenderer();
    void Draw(const Overlay& overlay, int width, int height, GlTextureCache& textures);

private:
    struct Vertex {
        float x, y, u, v;
        float r, g, b, a;
        float lx, ly;
        float mode, p1, p2, p3;
        float soft;
    };
    struct BatchKey {
        GLuint texture = 0;
        bool clipped = false;
        Rect clip;
        // The clip rectangle counts only when clipping is on, so unclipped commands with different
        // leftover rectangles still share a batch.
        bool operator==(const BatchKey& o) const {
            return texture == o.texture && clipped == o.clipped && (!clipped || clip == o.clip);
        }
    };
    void Quad(Rect r, Rect uv, engine::Color c, float mode, float p1, float p2, float p3);
    // `bottom` colours the two lower corners (a vertical gradient); soft is the rounded
    // rect's edge width in pixels.
    void Quad(const Overlay::Corners& corners, Rect uv, engine::Color c, float mode, float p1,
              float p2, float p3, const engine::Color* bottom = nullptr, float soft = 1.0f);
    void Text(const OverlayCommand& cmd);
    void Flush();
    void Begin(const BatchKey& key);

    std::unique_ptr<GlProgram> program_;
    GLuint vao_ = 0, vbo_ = 0;
    std::vector<Vertex> vertices_;
    BatchKey key_;
    int width_ = 1, height_ = 1;
    GlTextureCache* textures_ = nullptr;
};

}  // namespace render
