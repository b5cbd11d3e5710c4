#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/render/Image.h"

namespace render {

// A picture that materials sample. The pixels stay on the CPU side; the window backend
// uploads them when first drawn and again whenever Version() rises.
class Texture {
public:
    // Trilinear also keeps smaller copies (mipmaps), so a picture drawn much smaller than its
    // pixels (a UI sprite on a small screen) stays smooth instead of shimmering.
    enum class Filter { Point, Bilinear, Trilinear };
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
    // '@' are the built-ins ("@white", "@soft_dot", "@streak"); names registered with a maker
    // come first. Nothing (with a warning) when it is missing or unreadable.
    static std::shared_ptr<Texture> Load(std::string_view name);

    // Pictures drawn by code (UI sprites made at start-up): `make` runs on the first Load of
    // the name, so a run that never draws never pays for them. Registering a name again
    // replaces its maker and forgets a picture already made.
    using Maker = std::function<std::shared_ptr<Texture>()>;
    static void Register(const std::string& name, Maker make);
    static bool IsRegistered(std::string_view name);

private:
    std::string name_;
    Image image_;
    Filter filter_ = Filter::Bilinear;
    Wrap wrap_ = Wrap::Repeat;
    uint64_t id_;
    unsigned version_ = 1;
};

}  // namespace render
