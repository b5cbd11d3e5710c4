/*
 * Stores colours as RGBA bytes with the bottom row first and converts to and from PNG through stb.
 * Float colours are clamped and rounded on the way in and divided by 255 on the way out, so a
 * stored colour can differ slightly from the one given. Both PNG paths rely on FlipRows to change
 * the row order, saving on a copy and loading in place.
 */
#include "platform/render/Image.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <system_error>

// stb is used header-only with private (static) definitions, so no other module's copy can
// clash with ours.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

namespace render {

namespace {
uint8_t ToByte(float v) {
    // Clamping comes first because a value outside 0..1 would not fit a byte; 0.5 becomes 127.5
    // and rounds to 128.
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}
}  // namespace

// Negative sizes become 0, which gives an empty image without pixels.
Image::Image(int width, int height, engine::Color fill)
    : width_(std::max(width, 0)), height_(std::max(height, 0)) {
    pixels_.resize(static_cast<size_t>(width_) * height_ * 4);
    Fill(fill);
}

engine::Color Image::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return engine::Color::Clear();
    // Four bytes a pixel, rows stored one after another: in an image 10 wide, (3, 2) starts at
    // byte (2 * 10 + 3) * 4 = 92. The cast widens the product before it can overflow an int.
    const uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void Image::SetPixel(int x, int y, engine::Color c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
    p[0] = ToByte(c.r);
    p[1] = ToByte(c.g);
    p[2] = ToByte(c.b);
    p[3] = ToByte(c.a);
}

void Image::Fill(engine::Color c) {
    const uint8_t px[4] = {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
    for (size_t i = 0; i < pixels_.size(); i += 4)
        std::memcpy(&pixels_[i], px, 4);
}

void Image::FlipRows() {
    const size_t stride = static_cast<size_t>(width_) * 4;
    // Stops at half the height, since going further would swap the rows back; the middle row of an
    // odd height stays put.
    for (int y = 0; y < height_ / 2; ++y)
        std::swap_ranges(pixels_.begin() + y * stride, pixels_.begin() + (y + 1) * stride,
                         pixels_.begin() + (height_ - 1 - y) * stride);
}

bool Image::WritePng(const std::filesystem::path& file, std::string* error) const {
    auto fail = [&](const std::string& why) {
        if (error) *error = "Could not write " + file.string() + ": " + why;
        return false;
    };
    if (Empty()) return fail("the image is empty");
    std::error_code ec;
    if (file.has_parent_path() && !std::filesystem::exists(file.parent_path(), ec)) {
        std::filesystem::create_directories(file.parent_path(), ec);
        if (ec) return fail(ec.message());
    }
    // Flips a copy, because stb writes the first row as the top one and this image must not
    // change.
    Image flipped = *this;
    flipped.FlipRows();
    if (!stbi_write_png(file.string().c_str(), width_, height_, 4, flipped.pixels_.data(),
                        width_ * 4))
        return fail("the file could not be created");
    return true;
}

std::optional<Image> Image::LoadPng(const std::filesystem::path& file, std::string* error) {
    int w = 0, h = 0, n = 0;
    // The last argument makes stb deliver four channels whatever the file holds, which the copy
    // below depends on.
    stbi_uc* data = stbi_load(file.string().c_str(), &w, &h, &n, 4);
    if (!data) {
        if (error)
            *error = "Could not read " + file.string() + ": " +
                     (stbi_failure_reason() ? stbi_failure_reason() : "unknown reason");
        return std::nullopt;
    }
    Image img;
    img.width_ = w;
    img.height_ = h;
    img.pixels_.assign(data, data + static_cast<size_t>(w) * h * 4);
    // The buffer belongs to the caller, so it is released once its bytes have been copied.
    stbi_image_free(data);
    img.FlipRows();
    return img;
}

}  // namespace render
