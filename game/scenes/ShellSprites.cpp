/*
 * Draws the shell's pictures in code and registers them as textures made on demand. A table ties
 * each sprite name to a canvas size and a drawing function. Register gives the texture system a
 * loader for each name, and the loader runs Draw, which looks up the name and paints on a fresh
 * Pic. The icon functions collect their outline in a ShapeMask and end with Badge, while the
 * switch paints its own layers. In all of them y grows upward.
 */
#include "game/scenes/ShellSprites.h"

#include <cmath>
#include <functional>
#include <map>

#include "game/ui/UiStyle.h"
#include "platform/engine/Mathf.h"
#include "platform/render/Image.h"
#include "platform/render/ImagePainter.h"
#include "platform/render/Texture.h"

namespace TavrikBattle {

using engine::Color;
using engine::Vector2;
using render::ShapeMask;
using C = UiStyle;

namespace {

constexpr Color kShadow{0, 0, 0, 0.35f};
constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kWhiteBottom{0.86f, 0.9f, 0.96f, 1};

// The painter works on `image`, so `image` must be declared before it, as members are built in
// that order. Copying is off because a copied painter would still paint the first object's image.
struct Pic {
    render::Image image;
    render::ImagePainter paint;
    Pic(int w, int h) : image(w, h), paint(image) {}
    Pic(const Pic&) = delete;

    float W() const { return static_cast<float>(image.Width()); }
    float H() const { return static_cast<float>(image.Height()); }
    ShapeMask Mask() const { return ShapeMask(image.Width(), image.Height()); }

    // An icon as the HUD draws its icons: soft shadow, ink outline, a gradient face.
    void Badge(const ShapeMask& m, Color bottom = kWhiteBottom, Color top = kWhite,
               float outline = 5) {
        // The layers go from back to front. The face covers the middle of the grown mask, so only
        // a rim as wide as `outline` stays ink.
        const ShapeMask grown = m.Grown(outline);
        // With the usual outline of 5 the shadow falls 5 * 0.8 + 2 = 6 pixels, so a shape needs
        // free space below it.
        paint.Fill(grown.Blurred(5), kShadow, {0, -outline * 0.8f - 2});
        paint.Fill(grown, C::Ink);
        paint.FillGradient(m, bottom, top, H() * 0.1f, H() * 0.9f);
    }
};

void DrawGear(Pic& pic) {
    const Vector2 c{pic.W() * 0.5f, pic.H() * 0.5f};
    // At 96 pixels r is 28.8. The teeth start at 23, inside the disc so that no gap opens, and end
    // near 39.7, about 8 from the canvas edge, where the outline still fits.
    const float r = pic.W() * 0.3f;
    ShapeMask gear = pic.Mask();
    gear.Circle(c, r);
    constexpr int kTeeth = 8;
    for (int i = 0; i < kTeeth; ++i) {
        const float a = i * 2 * engine::Mathf::PI / kTeeth;
        // `d` points out along the tooth and `n` across it. The half-width falls from w at the
        // root to 0.75 w at the tip.
        const Vector2 d{std::cos(a), std::sin(a)}, n{-d.y, d.x};
        const float w = r * 0.3f, in = r * 0.8f, out = r * 1.38f;
        gear.Polygon({c + d * in - n * w, c + d * out - n * w * 0.75f, c + d * out + n * w * 0.75f,
                      c + d * in + n * w});
    }
    ShapeMask hole = pic.Mask();
    hole.Circle(c, r * 0.42f);
    // Cut before Badge, so that the ink outline also runs round the inside of the hole.
    gear.Cut(hole);
    pic.Badge(gear);
}

void DrawSound(Pic& pic) {
    // Coordinates are written for a canvas 96 wide and scaled by k, which is 1 at the size the
    // table gives.
    const float k = pic.W() / 96.0f;
    ShapeMask speaker = pic.Mask();
    speaker.RoundedRect({14 * k, 36 * k, 18 * k, 24 * k}, 3 * k);
    speaker.Polygon({{28 * k, 36 * k}, {50 * k, 18 * k}, {50 * k, 78 * k}, {28 * k, 60 * k}});
    // two waves: arcs drawn as short strokes
    for (float radius : {18.0f, 32.0f}) {
        const Vector2 c{50 * k, 48 * k};
        constexpr int kSteps = 8;
        for (int i = 0; i < kSteps; ++i) {
            // The arc runs from -0.8 to 0.8 radians, about 46 degrees to either side of the right,
            // in steps of 0.2. Each stroke starts where the last one ended.
            const float a0 = -0.8f + 1.6f * i / kSteps, a1 = -0.8f + 1.6f * (i + 1) / kSteps;
            speaker.Line(c + Vector2{std::cos(a0), std::sin(a0)} * radius * k,
                         c + Vector2{std::cos(a1), std::sin(a1)} * radius * k, 7 * k);
        }
    }
    pic.Badge(speaker);
}

void DrawVibration(Pic& pic) {
    const float k = pic.W() / 96.0f;
    ShapeMask phone = pic.Mask();
    phone.RoundedRect({32 * k, 14 * k, 32 * k, 68 * k}, 7 * k);
    ShapeMask screen = pic.Mask();
    screen.RoundedRect({37 * k, 24 * k, 22 * k, 48 * k}, 3 * k);
    phone.Cut(screen);
    for (float side : {-1.0f, 1.0f}) {
        // Mirrored about the centre at 48: the long strokes are at 22 and 74, the short ones 10
        // further out at 12 and 84.
        const float x = 48 * k + side * 26 * k;
        phone.Line({x, 34 * k}, {x, 62 * k}, 6 * k);
        phone.Line({x + side * 10 * k, 40 * k}, {x + side * 10 * k, 56 * k}, 6 * k);
    }
    pic.Badge(phone);
}

void DrawChart(Pic& pic) {
    const float k = pic.W() / 96.0f;
    ShapeMask bars = pic.Mask();
    bars.RoundedRect({16 * k, 16 * k, 16 * k, 28 * k}, 3 * k);
    bars.RoundedRect({40 * k, 16 * k, 16 * k, 46 * k}, 3 * k);
    bars.RoundedRect({64 * k, 16 * k, 16 * k, 64 * k}, 3 * k);
    pic.Badge(bars);
}

void DrawCross(Pic& pic) {
    const float k = pic.W() / 96.0f;
    ShapeMask cross = pic.Mask();
    cross.Line({26 * k, 26 * k}, {70 * k, 70 * k}, 15 * k);
    cross.Line({26 * k, 70 * k}, {70 * k, 26 * k}, 15 * k);
    pic.Badge(cross);
}

// A switch: a rounded track in the colour of its state, the knob at its end.
void DrawSwitch(Pic& pic, bool on) {
    const float w = pic.W(), h = pic.H();
    ShapeMask track = pic.Mask();
    track.RoundedRect({6, 8, w - 12, h - 16}, (h - 16) * 0.5f);
    const ShapeMask outline = track.Grown(3);
    pic.paint.Fill(outline, C::Ink);
    if (on)
        pic.paint.FillGradient(track, C::Green.bottom, C::Green.top, 8, h - 8);
    else
        pic.paint.FillGradient(track, C::Rgb(0x646d80), C::Rgb(0x8d96a3), 8, h - 8);
    // At 128 by 72 the track is 116 by 56 and the knob's radius 24, which leaves 4 of track round
    // it. Its centre is at x 34 when off and 94 when on.
    const float r = (h - 16) * 0.5f - 4;
    const Vector2 knob{on ? w - 6 - (h - 16) * 0.5f : 6 + (h - 16) * 0.5f, h * 0.5f};
    ShapeMask disc = pic.Mask();
    disc.Circle(knob, r);
    pic.paint.Fill(disc.Blurred(3), kShadow, {0, -3});
    pic.paint.FillGradient(disc, kWhiteBottom, kWhite, knob.y - r, knob.y + r);
}

struct Recipe {
    int width, height;
    std::function<void(Pic&)> draw;
};

const std::map<std::string, Recipe>& Recipes() {
    // Built at the first call and kept, so loaders that run later still find it. The keys are
    // strings, so names match by their text and not by pointer.
    static const std::map<std::string, Recipe> recipes = {
        {ShellSprites::Gear, {96, 96, DrawGear}},
        {ShellSprites::Sound, {96, 96, DrawSound}},
        {ShellSprites::Vibration, {96, 96, DrawVibration}},
        {ShellSprites::Chart, {96, 96, DrawChart}},
        {ShellSprites::Cross, {96, 96, DrawCross}},
        {ShellSprites::SwitchOn, {128, 72, [](Pic& p) { DrawSwitch(p, true); }}},
        {ShellSprites::SwitchOff, {128, 72, [](Pic& p) { DrawSwitch(p, false); }}},
    };
    return recipes;
}

}  // namespace

std::shared_ptr<render::Image> ShellSprites::Draw(const std::string& name) {
    auto it = Recipes().find(name);
    if (it == Recipes().end()) return nullptr;
    Pic pic(it->second.width, it->second.height);
    it->second.draw(pic);
    pic.paint.BleedColors(4);
    // The image is copied out, since pic and the painter bound to its image end here.
    return std::make_shared<render::Image>(pic.image);
}

void ShellSprites::Register() {
    // each screen registers them as it is built: a picture drawn once is kept
    for (const auto& [name, recipe] : Recipes()) {
        if (render::Texture::IsRegistered(name)) continue;
        // The loader may run long after this loop, so it holds its own copy of the name.
        render::Texture::Register(name, [name = name] {
            auto image = Draw(name);
            if (!image) return std::shared_ptr<render::Texture>();
            // Nothing else holds this image, so its pixels can be moved into the texture.
            auto t = std::make_shared<render::Texture>(std::move(*image), name);
            t->SetFilter(render::Texture::Filter::Trilinear);
            t->SetWrap(render::Texture::Wrap::Clamp);
            return t;
        });
    }
}

}  // namespace TavrikBattle
