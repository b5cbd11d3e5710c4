#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <unordered_map>

namespace render {

class Font;
class Texture;

// GPU copies of textures and font atlases, uploaded on first use and again when their
// version rises; copies not drawn for a while are let go.
class GlTextureCache {
public:
    GlTextureCache() = default;
    ~GlTextureCache();
    GlTextureCache(const GlTextureCache&) = delete;
    GlTextureCache& operator=(const GlTextureCache&) = delete;

    GLuint Get(const Texture& texture);
    GLuint GetAtlas(const Font& font);  // one channel of coverage
    // Frees copies unused for `maxIdleFrames` frames; call once a frame.
    void EndFrame(int maxIdleFrames = 600);

private:
    struct Entry {
        GLuint id = 0;
        unsigned version = 0;
        int64_t lastUsed = 0;
    };
    std::unordered_map<uint64_t, Entry> textures_;
    std::unordered_map<uint64_t, Entry> atlases_;
    int64_t frame_ = 0;
};

}  // namespace render
