#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Color.h"

namespace render {

// RGBA pixels, 8 bits a channel. Row 0 is the bottom row, as on screen and in OpenGL;
// PNG files (top row first) are flipped on the way in and out.
class Image {
public:
    Image() = default;
    Image(int width, int height, engine::Color fill = engine::Color::Clear());

    int Width() const { return width_; }
    int Height() const { return height_; }
    bool Empty() const { return width_ == 0 || height_ == 0; }
    const std::vector<uint8_t>& Pixels() const { return pixels_; }
    std::vector<uint8_t>& Pixels() { return pixels_; }

    engine::Color GetPixel(int x, int y) const;  // (0, 0) bottom-left; clear outside
    void SetPixel(int x, int y, engine::Color c);
    void Fill(engine::Color c);
    void FlipRows();

    // False with a readable reason in `error` when the file cannot be written. Missing parent
    // folders are created.
    bool WritePng(const std::filesystem::path& file, std::string* error = nullptr) const;
    static std::optional<Image> LoadPng(const std::filesystem::path& file,
                                        std::string* error = nullptr);

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<uint8_t> pixels_;
};

}  // namespace render
