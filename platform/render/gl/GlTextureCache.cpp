/*
 * Maps texture and font ids to GL texture names, and uploads pixels only when an entry is new or
 * its version differs. A lookup stamps the entry with the current frame, and the end of each frame
 * deletes those whose stamp is too old. The GL context must be current for lookups, clean-up and
 * destruction.
 */
#include "platform/render/gl/GlTextureCache.h"

#include "platform/render/Font.h"
#include "platform/render/Texture.h"

namespace render {

GlTextureCache::~GlTextureCache() {
    for (auto& [key, e] : textures_)
        glDeleteTextures(1, &e.id);
    for (auto& [key, e] : atlases_)
        glDeleteTextures(1, &e.id);
}

GLuint GlTextureCache::Get(const Texture& t) {
    Entry& e = textures_[t.Id()];
    e.lastUsed = frame_;
    // A hit returns without binding, while an upload leaves the texture bound, so callers must
    // bind the name themselves.
    if (e.id && e.version == t.Version()) return e.id;
    if (!e.id) glGenTextures(1, &e.id);
    e.version = t.Version();
    glBindTexture(GL_TEXTURE_2D, e.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const Image& img = t.GetImage();
    if (img.Empty()) {
        const unsigned char white[4] = {255, 255, 255, 255};
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    } else {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, img.Width(), img.Height(), 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, img.Pixels().data());
    }
    const GLint filter = t.GetFilter() == Texture::Filter::Point ? GL_NEAREST : GL_LINEAR;
    const GLint wrap = t.GetWrap() == Texture::Wrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    // An empty image becomes one white texel, which leaves tint colours unchanged and needs no
    // mipmaps.
    const bool mipmaps = t.GetFilter() == Texture::Filter::Trilinear && !img.Empty();
    if (mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    mipmaps ? GL_LINEAR_MIPMAP_LINEAR : filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    return e.id;
}

GLuint GlTextureCache::GetAtlas(const Font& font) {
    Entry& e = atlases_[font.Id()];
    e.lastUsed = frame_;
    if (e.id && e.version == font.AtlasVersion()) return e.id;
    if (!e.id) glGenTextures(1, &e.id);
    e.version = font.AtlasVersion();
    glBindTexture(GL_TEXTURE_2D, e.id);
    // Atlas rows are one byte per pixel and tightly packed; under GL's default alignment of 4, a
    // row 5 pixels wide would be read as 8 bytes.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (font.AtlasPixels().empty()) {
        const unsigned char none = 0;
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, 1, 1, 0, GL_RED, GL_UNSIGNED_BYTE, &none);
    } else {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, font.AtlasWidth(), font.AtlasHeight(), 0, GL_RED,
                     GL_UNSIGNED_BYTE, font.AtlasPixels().data());
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return e.id;
}

void GlTextureCache::EndFrame(int maxIdleFrames) {
    ++frame_;
    for (auto* map : {&textures_, &atlases_})
        for (auto it = map->begin(); it != map->end();) {
            // With a limit of 600, an entry last used in frame 10 survives at 610 and goes at 611.
            if (frame_ - it->second.lastUsed > maxIdleFrames) {
                glDeleteTextures(1, &it->second.id);
                it = map->erase(it);
            } else {
                ++it;
            }
        }
}

}  // namespace render
