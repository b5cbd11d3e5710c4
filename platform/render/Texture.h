#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/render/Image.h"

namespace render {

// A picture that materials sample. The pixels stay on the CPU side; the window backend
// uploads them when first drawn and again whenever Version() rises.
class Texture {
public:
    enum class Filter { Point, Bilinear };
    enum class Wrap { Clamp, Repeat };

    explicit Texture(Image image, std::string name = {});

    const std::string& Name() const { return name_; }
    const Image& GetImage() const { return image_; }
    // Edits the pixels; the next frame uploads them again.
    Image& EditImage();
    int Width() const { return image_.Width(); }
    int Height() const { return image_.Height(); }

    Filter GetFilter() const { return filter_; }
    void SetFilter(Filter f);
    Wrap GetWrap() const { return wrap_; }
    void SetWrap(Wrap w);

    uint64_t Id() const { return id_; }
    unsigned Version() const { return version_; }

    // Built-in pictures, made once and shared.
    static std::shared_ptr<Texture> White();
    static std::shared_ptr<Texture> SoftDot();  // round spot fading to its edge, for particles
    static std::shared_ptr<Texture> Streak();   // soft horizontal stroke, for speed lines
    // A content texture by resource name (a .png under content/), cached; names starting with
    // '@' are the built-ins ("@white", "@soft_dot", "@streak"). Nothing (with a warning) when
    // it is missing or unreadable.
    static std::shared_ptr<Texture> Load(std::string_view name);

private:
    std::string name_;
    Image image_;
    Filter filter_ = Filter::Bilinear;
    Wrap wrap_ = Wrap::Repeat;
    uint64_t id_;
    unsigned version_ = 1;
};

}  // namespace render
