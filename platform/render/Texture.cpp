/*
 * Holds textures on the CPU side and hands them out by name. Load tries registered makers first,
 * then the built-in '@' names, then a cache of PNG files, and reads the file last. A texture's id
 * stays fixed while its version rises with each change, which is how a GPU copy is recognised as
 * out of date. The name tables live for the whole run and share ownership of what they hold.
 */
#include "platform/render/Texture.h"

#include <atomic>
#include <cmath>
#include <map>

#include "platform/engine/Log.h"
#include "platform/engine/Mathf.h"
#include "platform/engine/Resources.h"

namespace render {

namespace {
std::atomic<uint64_t> g_nextTextureId{1};

std::shared_ptr<Texture> MakeSoftDot() {
    constexpr int kSize = 64;
    Image img(kSize, kSize);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            float dx = (x + 0.5f) / kSize * 2 - 1, dy = (y + 0.5f) / kSize * 2 - 1;
            float r = std::sqrt(dx * dx + dy * dy);
            // Alpha falls from the middle to 0 at the inscribed circle, and the corners, where r
            // exceeds 1, clamp to 0. At r = 0.5, a is 0.5 and the eased alpha is 0.5 * 0.5 * 2 =
            // 0.5.
            float a = engine::Mathf::Clamp01(1.0f - r);
            img.SetPixel(x, y, {1, 1, 1, a * a * (3 - 2 * a)});
        }
    auto t = std::make_shared<Texture>(std::move(img), "@soft_dot");
    t->SetWrap(Texture::Wrap::Clamp);
    return t;
}

std::shared_ptr<Texture> MakeStreak() {
    constexpr int kW = 64, kH = 16;
    Image img(kW, kH);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            float u = (x + 0.5f) / kW, v = (y + 0.5f) / kH * 2 - 1;
            // The factor 4 makes the ends fade over the outer quarters: u = 0.125 gives 0.5, and
            // from u = 0.25 to 0.75 the stroke is at full strength.
            float along = engine::Mathf::SmoothStep(0, 1, std::min(u, 1 - u) * 4);
            float across = engine::Mathf::Clamp01(1 - std::fabs(v));
            img.SetPixel(x, y, {1, 1, 1, along * across * across});
        }
    auto t = std::make_shared<Texture>(std::move(img), "@streak");
    t->SetWrap(Texture::Wrap::Clamp);
    return t;
}
}  // namespace

Texture::Texture(Image image, std::string name)
    : name_(std::move(name)), image_(std::move(image)), id_(g_nextTextureId++) {}

Image& Texture::EditImage() {
    // The version rises when the reference is handed out, not when pixels change, so call this
    // again for edits made after a later upload.
    ++version_;
    return image_;
}

void Texture::SetFilter(Filter f) {
    filter_ = f;
    ++version_;
}

void Texture::SetWrap(Wrap w) {
    wrap_ = w;
    ++version_;
}

std::shared_ptr<Texture> Texture::White() {
    static const auto white =
        std::make_shared<Texture>(Image(1, 1, engine::Color::White()), "@white");
    return white;
}

std::shared_ptr<Texture> Texture::SoftDot() {
    static const auto dot = MakeSoftDot();
    return dot;
}

std::shared_ptr<Texture> Texture::Streak() {
    static const auto streak = MakeStreak();
    return streak;
}

namespace {
struct Made {
    Texture::Maker make;
    std::shared_ptr<Texture> texture;
    bool tried = false;
};
std::map<std::string, Made, std::less<>>& MadeTextures() {
    static std::map<std::string, Made, std::less<>> made;
    return made;
}
}  // namespace

void Texture::Register(const std::string& name, Maker make) {
    MadeTextures()[name] = Made{std::move(make), nullptr, false};
}

bool Texture::IsRegistered(std::string_view name) {
    return MadeTextures().count(name) != 0;
}

std::shared_ptr<Texture> Texture::Load(std::string_view name) {
    // Looked up before the '@' names, so a maker registered as "@white" replaces it here, though
    // White() still returns the built-in one.
    if (auto it = MadeTextures().find(name); it != MadeTextures().end()) {
        Made& m = it->second;
        if (!m.tried) {
            m.tried = true;
            m.texture = m.make ? m.make() : nullptr;
            if (!m.texture) engine::Log::Warning("Texture " + std::string(name) + " was not made");
        }
        return m.texture;
    }
    if (name == "@white") return White();
    if (name == "@soft_dot") return SoftDot();
    if (name == "@streak") return Streak();
    if (!name.empty() && name[0] == '@') {
        engine::Log::Warning("Unknown built-in texture " + std::string(name));
        return nullptr;
    }
    static std::map<std::string, std::shared_ptr<Texture>, std::less<>> cache;
    // Only pictures that loaded are cached; a missing or unreadable file is looked for again on
    // the next call.
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    auto path = engine::Resources::FindFile(name, ".png");
    if (!path) {
        engine::Log::Warning("Texture " + std::string(name) + " not found under " +
                             engine::Resources::ContentRoot().string());
        return nullptr;
    }
    std::string error;
    auto img = Image::LoadPng(*path, &error);
    if (!img) {
        engine::Log::Warning("Texture " + std::string(name) + " could not be read: " + error);
        return nullptr;
    }
    auto tex = std::make_shared<Texture>(std::move(*img), std::string(name));
    cache.emplace(std::string(name), tex);
    return tex;
}

}  // namespace render
