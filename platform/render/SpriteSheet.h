#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/Rect.h"
#include "platform/render/Texture.h"

namespace render {

// Numbered pictures cut from one texture: what the "<sprite=N>" tags of a text draw from
// (digit sets, icons). Sheets are made by code and registered by name; a sheet is made the
// first time it is asked for, so a run that never draws never makes one.
class SpriteSheet {
public:
    struct Sprite {
        Rect uv;             // the part of the texture, 0..1, v up
        float aspect = 0;    // width / height; 0 for an index with no picture
        float baseline = 0;  // how far below the text's baseline its bottom sits, in heights
        float scale = 1;     // its height in font sizes (the em)
    };

    SpriteSheet(std::shared_ptr<Texture> texture, std::vector<Sprite> sprites)
        : texture_(std::move(texture)), sprites_(std::move(sprites)) {}

    const std::shared_ptr<Texture>& GetTexture() const { return texture_; }
    // The sprite at an index, or null when the sheet has none there.
    const Sprite* Get(int index) const;
    int Count() const { return static_cast<int>(sprites_.size()); }

    using Maker = std::function<std::shared_ptr<SpriteSheet>()>;
    static void Register(const std::string& name, Maker make);
    // The sheet of that name, made on first use; null (with one warning) when there is none.
    static std::shared_ptr<const SpriteSheet> Find(std::string_view name);

private:
    std::shared_ptr<Texture> texture_;
    std::vector<Sprite> sprites_;
};

}  // namespace render
