/*
 * Paints the interface icons and number digits from simple shapes and font glyphs, and offers them
 * as textures and sprite sheets. A picture starts as a Pic: shapes are gathered in masks, cut
 * against each other and painted in layers, and the finished image is copied out. Single icons
 * come from the table in Recipes, which Draw searches by name. Digits and badges go through Pack,
 * which puts them in one texture and keeps their order as sprite indices. Register ties both
 * routes to names through callbacks, so painting waits until a callback runs. Heights grow upwards
 * from the bottom edge.
 */
#include "game/ui/HudSprites.h"

#include <cmath>
#include <functional>
#include <map>
#include <vector>

#include "game/shell/Localization.h"
#include "game/ui/UiStyle.h"
#include "platform/engine/Mathf.h"
#include "platform/render/Font.h"
#include "platform/render/Image.h"
#include "platform/render/ImagePainter.h"
#include "platform/render/SpriteSheet.h"
#include "platform/render/Texture.h"

namespace TavrikBattle {

using engine::Color;
using engine::Vector2;
using render::ShapeMask;

namespace {

using C = UiStyle;

// The palette shared by the pictures: the near-white pair runs from a bluish bottom to pure white
// at the top, and the shadow is black at 35 percent.
constexpr Color kInk = C::Ink;
constexpr Color kShadow{0, 0, 0, 0.35f};
constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kWhiteBottom{0.86f, 0.9f, 0.96f, 1};

// A picture being drawn: masks are filled into it one over the other.
struct Pic {
    // The painter works on this image, so the image has to be declared first: members are
    // initialised in the order of declaration.
    render::Image image;
    render::ImagePainter paint;
    Pic(int w, int h) : image(w, h), paint(image) {}
    // A copy is ruled out because the painter is tied to the image of its own Pic.
    Pic(const Pic&) = delete;

    int W() const { return image.Width(); }
    int H() const { return image.Height(); }
    ShapeMask Mask() const { return ShapeMask(W(), H()); }

    // The way every icon is drawn: a soft shadow, an ink outline, the face in a gradient
    // over the shape's height.
    void Badge(const ShapeMask& m, Color bottom, Color top, float outline = 6,
               Color outlineColor = kInk, bool shadow = true) {
        // The outline is a larger copy of the shape painted behind the face, so the layers must go
        // down in the order shadow, outline, face. With an outline of 0 the shape itself casts the
        // shadow and outlineColor has no effect.
        const ShapeMask grown = outline > 0 ? m.Grown(outline) : m;
        // The shadow drops further for a thicker outline, so that it still shows below it: an
        // outline of 6 moves it down 6.8 pixels, an outline of 0 only 2.
        if (shadow) paint.Fill(grown.Blurred(6), kShadow, {0, -outline * 0.8f - 2});
        if (outline > 0) paint.Fill(grown, outlineColor);
        // The gradient spans the middle 80 percent of the picture, not of the shape: at a height
        // of 128 it runs from 12.8 to 115.2. Separate pieces of one picture therefore shade alike
        // at the same height.
        paint.FillGradient(m, bottom, top, H() * 0.1f, H() * 0.9f);
    }
};

// A picture done: its clear edge takes its colours, so filtering never blends in black.
std::shared_ptr<render::Image> Finished(Pic& pic) {
    // The bleeding must come after the last fill, since it spreads the colours that are there at
    // that moment. The result is a copy, so it outlives the Pic.
    pic.paint.BleedColors(4);
    return std::make_shared<render::Image>(pic.image);
}

// Turns the points about c, counter-clockwise for positive degrees. The list is taken by value, so
// the caller's points stay as they were.
std::vector<Vector2> Rotated(std::vector<Vector2> pts, Vector2 c, float degrees) {
    const float a = degrees * engine::Mathf::Deg2Rad, s = std::sin(a), k = std::cos(a);
    for (Vector2& p : pts) {
        const Vector2 d = p - c;
        p = {c.x + d.x * k - d.y * s, c.y + d.x * s + d.y * k};
    }
    return pts;
}

// A five-pointed star as convex pieces: the middle and one triangle per point.
void Star(ShapeMask& m, Vector2 c, float outer, float inner) {
    std::vector<Vector2> in(5), out(5);
    for (int i = 0; i < 5; ++i) {
        // Point i stands at 90 + 72 * i degrees, so the first points straight up. The inner corner
        // with the same index lies 36 degrees further on, halfway to the next point.
        const float a = engine::Mathf::PI * 0.5f + i * engine::Mathf::PI * 0.4f;
        const float b = a + engine::Mathf::PI * 0.2f;
        out[i] = {c.x + std::cos(a) * outer, c.y + std::sin(a) * outer};
        in[i] = {c.x + std::cos(b) * inner, c.y + std::sin(b) * inner};
    }
    m.Polygon(in);
    // Each point joins the inner corners on both its sides. (i + 4) % 5 is the corner before it
    // without going negative: for point 0 it is corner 4.
    for (int i = 0; i < 5; ++i)
        m.Polygon({out[i], in[(i + 4) % 5], in[i]});
}

// The parts are laid out around c on a grid where `size` is 100 units, with the blade tip at 48
// and the knob centred at -50. All of them turn about the same c, so they stay joined at any
// angle.
void Sword(ShapeMask& m, Vector2 c, float size, float degrees) {
    const float s = size / 100.0f;
    auto P = [&](float x, float y) { return Vector2{c.x + x * s, c.y + y * s}; };
    // The blade begins at -18, one unit inside the guard that ends at -17, which leaves no seam
    // between them. At -40 degrees the tip leans to the upper right.
    m.Polygon(Rotated({P(-9, -18), P(9, -18), P(9, 34), P(0, 48), P(-9, 34)}, c, degrees));
    m.Polygon(Rotated({P(-26, -26), P(26, -26), P(26, -17), P(-26, -17)}, c, degrees));
    m.Polygon(Rotated({P(-6, -46), P(6, -46), P(6, -26), P(-6, -26)}, c, degrees));
    // A circle looks the same at any angle, so only its centre is turned.
    const std::vector<Vector2> knob = Rotated({P(0, -50)}, c, degrees);
    m.Circle(knob[0], 8 * s);
}

void ShieldShape(ShapeMask& m, Vector2 c, float size) {
    const float s = size / 100.0f;
    auto P = [&](float x, float y) { return Vector2{c.x + x * s, c.y + y * s}; };
    m.Polygon({P(-36, 36), P(36, 36), P(36, -4), P(0, -44), P(-36, -4)});
    // The circle has a radius of 7.2 units and its centre is 2 above the flat top edge, so it adds
    // a small bump in the middle of that edge.
    m.Circle(P(0, 38), 36 * s * 0.2f);
}

// --- single pictures -------------------------------------------------------------------------

void DrawCoin(Pic& pic) {
    const Vector2 c{pic.W() * 0.5f, pic.H() * 0.5f};
    // On the 128 pixel coin the radius is 52.48. With the outline of 5 it reaches 57.48 of the 64
    // available, which leaves room for the blurred shadow.
    const float r = pic.W() * 0.41f;
    ShapeMask face = pic.Mask();
    face.Circle(c, r);
    pic.Badge(face, C::Rgb(0xe39400), C::Rgb(0xffdd55), 5, C::Rgb(0x6e3f00));
    // A ring is a disc with a smaller disc cut out, here from 0.68 to 0.8 of the coin's radius. It
    // is filled at 80 percent, so the face's gradient shows through.
    ShapeMask ring = pic.Mask();
    ring.Circle(c, r * 0.8f);
    ShapeMask hole = pic.Mask();
    hole.Circle(c, r * 0.68f);
    ring.Cut(hole);
    pic.paint.Fill(ring, C::Rgb(0xd88a00, 0.8f));
    ShapeMask star = pic.Mask();
    Star(star, c, r * 0.5f, r * 0.22f);
    pic.paint.Fill(star, C::Rgb(0xfff3b0));
    ShapeMask shine = pic.Mask();
    shine.Circle({c.x - r * 0.45f, c.y + r * 0.45f}, r * 0.16f);
    pic.paint.Fill(shine, Color{1, 1, 1, 0.75f});
}

void DrawVideo(Pic& pic) {
    ShapeMask body = pic.Mask();
    body.RoundedRect({10, 12, pic.W() - 20.0f, pic.H() - 24.0f}, 16);
    ShapeMask play = pic.Mask();
    const float cx = pic.W() * 0.52f, cy = pic.H() * 0.5f, s = pic.H() * 0.22f;
    play.Polygon({{cx - s * 0.8f, cy - s}, {cx + s, cy}, {cx - s * 0.8f, cy + s}});
    // The triangle is cut before the badge is painted, so the grown outline also creeps into the
    // hole and rims it in ink. The rest of the hole stays clear.
    body.Cut(play);
    pic.Badge(body, kWhiteBottom, kWhite, 5);
}

void DrawPlay(Pic& pic) {
    const Vector2 c{pic.W() * 0.5f, pic.H() * 0.5f};
    ShapeMask ring = pic.Mask();
    ring.Circle(c, pic.W() * 0.44f);
    ShapeMask hole = pic.Mask();
    hole.Circle(c, pic.W() * 0.36f);
    ring.Cut(hole);
    const float s = pic.W() * 0.2f;
    // The triangle is added after the hole is cut out; the other way round the cut would erase it.
    ring.Polygon({{c.x - s * 0.7f, c.y - s}, {c.x + s, c.y}, {c.x - s * 0.7f, c.y + s}});
    // With no outline the ring and triangle get just the shadow and the white face.
    pic.Badge(ring, kWhiteBottom, kWhite, 0, kInk, true);
}

void DrawHand(Pic& pic) {
    ShapeMask hand = pic.Mask();
    // Positions scale with the width alone. The finger's line ends at 140 on a grid 128 wide, so
    // the picture has to be taller than wide, as the 128 by 160 in Recipes is.
    const float k = pic.W() / 128.0f;
    auto P = [k](float x, float y) { return Vector2{x * k, y * k}; };
    hand.RoundedRect({34 * k, 18 * k, 70 * k, 68 * k}, 20 * k);  // palm
    hand.Line(P(52, 76), P(52, 140), 26 * k);                    // the pointing finger
    hand.Line(P(74, 80), P(74, 100), 23 * k);                    // the folded ones
    hand.Line(P(93, 76), P(93, 94), 21 * k);
    hand.Line(P(40, 56), P(18, 84), 23 * k);  // thumb
    pic.Badge(hand, kWhiteBottom, kWhite, 6);
}

void DrawArrow(Pic& pic) {
    ShapeMask arrow = pic.Mask();
    const float h = static_cast<float>(pic.H()), w = static_cast<float>(pic.W());
    // The shaft runs under the head so that they merge into one shape: at a width of 256 it ends
    // near 167, while the head starts near 143.
    arrow.RoundedRect({8, h * 0.34f, w * 0.62f, h * 0.32f}, h * 0.12f);
    arrow.Polygon({{w * 0.56f, h * 0.06f}, {w - 8, h * 0.5f}, {w * 0.56f, h * 0.94f}});
    pic.Badge(arrow, kWhiteBottom, kWhite, 6, kInk, false);
}

void DrawBurst(Pic& pic) {
    ShapeMask rays = pic.Mask();
    const Vector2 c{pic.W() * 0.5f, pic.H() * 0.5f};
    const float r = pic.W() * 0.5f;
    constexpr int kRays = 14;
    for (int i = 0; i < kRays; ++i) {
        // Rays and gaps are equally wide. The 14 rays are about 25.7 degrees apart, and each
        // covers da on both sides of its middle, about 12.9 degrees in all.
        const float a = i * 2 * engine::Mathf::PI / kRays, da = engine::Mathf::PI / kRays * 0.5f;
        rays.Polygon({c,
                      {c.x + std::cos(a - da) * r, c.y + std::sin(a - da) * r},
                      {c.x + std::cos(a + da) * r, c.y + std::sin(a + da) * r}});
    }
    pic.paint.Fill(rays.Blurred(3), kWhite);
}

void DrawRetry(Pic& pic) {
    const Vector2 c{pic.W() * 0.5f, pic.H() * 0.5f};
    const float r = pic.W() * 0.34f;
    ShapeMask ring = pic.Mask();
    ring.Circle(c, r);
    ShapeMask hole = pic.Mask();
    hole.Circle(c, r * 0.6f);
    ring.Cut(hole);
    ShapeMask gap = pic.Mask();
    // This wedge opens the ring on its right side, from about 8 to 45 degrees above the
    // horizontal. It reaches 1.5 radii out, past the ring's outer edge.
    gap.Polygon({c, {c.x + r * 1.5f, c.y + r * 0.2f}, {c.x + r * 1.5f, c.y + r * 1.5f}});
    ring.Cut(gap);
    const float t = r * 0.45f;
    // The arrow head sits at the upper end of the opening and has to be added after the cut, which
    // would otherwise take part of it away.
    ring.Polygon({{c.x + r * 0.55f, c.y + r * 0.55f},
                  {c.x + r * 1.05f + t, c.y + r * 0.25f},
                  {c.x + r * 1.05f, c.y + r * 1.05f + t * 0.4f}});
    pic.Badge(ring, kWhiteBottom, kWhite, 5);
}

void DrawCheck(Pic& pic) {
    ShapeMask check = pic.Mask();
    const float k = pic.W() / 96.0f;
    check.Line({24 * k, 50 * k}, {42 * k, 30 * k}, 15 * k);
    // The long stroke starts where the short one ends, at (42, 30) on the 96 unit grid, so both
    // form one shape with a single outline.
    check.Line({42 * k, 30 * k}, {74 * k, 68 * k}, 15 * k);
    pic.Badge(check, kWhiteBottom, kWhite, 4);
}

void DrawSkull(Pic& pic) {
    const float k = pic.W() / 96.0f;
    ShapeMask skull = pic.Mask();
    skull.Circle({48 * k, 54 * k}, 30 * k);
    skull.RoundedRect({32 * k, 18 * k, 32 * k, 26 * k}, 7 * k);
    // The eyes and the nose are gathered in one mask and cut before painting, so the outline grows
    // into them as well and they are see-through, not filled.
    ShapeMask holes = pic.Mask();
    holes.Circle({37 * k, 54 * k}, 8.5f * k);
    holes.Circle({59 * k, 54 * k}, 8.5f * k);
    holes.Polygon({{48 * k, 44 * k}, {43 * k, 35 * k}, {53 * k, 35 * k}});
    skull.Cut(holes);
    pic.Badge(skull, kWhiteBottom, kWhite, 4);
}

void DrawWarning(Pic& pic) {
    const float k = pic.W() / 96.0f;
    ShapeMask sign = pic.Mask();
    sign.Polygon({{8 * k, 12 * k}, {88 * k, 12 * k}, {48 * k, 88 * k}});
    // The sign is painted first, as the mark is a plain fill laid over its face.
    pic.Badge(sign, C::Rgb(0xff7a1a), C::Rgb(0xffd23f), 5);
    ShapeMask mark = pic.Mask();
    mark.Text("!", {48 * k, 40 * k}, 52 * k);
    pic.paint.Fill(mark, kInk);
}

void DrawLock(Pic& pic) {
    const float k = pic.W() / 96.0f;
    ShapeMask lock = pic.Mask();
    lock.RoundedRect({20 * k, 12 * k, 56 * k, 44 * k}, 9 * k);
    ShapeMask shackle = pic.Mask();
    shackle.Circle({48 * k, 58 * k}, 22 * k);
    ShapeMask inside = pic.Mask();
    inside.Circle({48 * k, 58 * k}, 13 * k);
    shackle.Cut(inside);
    // Cutting everything below 56, the top of the body, turns the ring into an arch that stands on
    // the body.
    ShapeMask below = pic.Mask();
    below.RoundedRect({0, 0, 96 * k, 56 * k}, 0);
    shackle.Cut(below);
    // These stubs continue the arch's legs into the body. They are 9 units thick like the arch,
    // whose radii are 22 and 13, and sit close to the middle of its band, 17.5 units from the
    // centre.
    lock.Line({30 * k, 56 * k}, {30 * k, 50 * k}, 9 * k);
    lock.Line({66 * k, 56 * k}, {66 * k, 50 * k}, 9 * k);
    pic.Badge(lock, kWhiteBottom, kWhite, 4);
    // The arch goes over the body and casts no shadow of its own, which would darken the finished
    // body.
    pic.Badge(shackle, kWhiteBottom, kWhite, 4, kInk, false);
}

void DrawSwordIcon(Pic& pic) {
    ShapeMask sword = pic.Mask();
    Sword(sword, {pic.W() * 0.5f, pic.H() * 0.5f}, pic.W() * 0.8f, -40);
    pic.Badge(sword, kWhiteBottom, kWhite, 5);
}

void DrawShieldIcon(Pic& pic) {
    ShapeMask shield = pic.Mask();
    ShieldShape(shield, {pic.W() * 0.5f, pic.H() * 0.5f}, pic.W() * 0.8f);
    pic.Badge(shield, kWhiteBottom, kWhite, 5);
}

// The words drawn into pictures are captions: they read in the device language.
std::string Caption(const char* key) {
    return HyperCasualTemplate::Localization::Text(key);
}

// `size`, or smaller where the text would be wider than `width` pixels.
float Fitted(const std::string& text, float size, float width) {
    const render::Font* font = render::Font::Get(render::FontStyle::Bold);
    const float w = font ? font->Measure(text, size).x : 0;
    // Scales the size by the ratio of the allowed to the measured width, so size 54 measuring 600
    // against a limit of 484 becomes about 43.6. Without a font the width counts as 0 and the size
    // is returned unchanged.
    return w > width ? size * width / w : size;
}

// A word in a bold outlined face, with a gradient from `bottom` to `top`.
void DrawWord(Pic& pic, const std::string& text, float size, Color bottom, Color top,
              float outline) {
    ShapeMask word = pic.Mask();
    // The limit takes off the outline on both sides and 16 pixels of margin: 512 wide with an
    // outline of 6 leaves 484. Captions differ in length between languages, so the fit has to be
    // measured at run time.
    word.Text(text, {pic.W() * 0.5f, pic.H() * 0.5f},
              Fitted(text, size, pic.W() - 2 * outline - 16));
    pic.Badge(word, bottom, top, outline);
}

void DrawNext(Pic& pic) {
    const float w = static_cast<float>(pic.W()), h = static_cast<float>(pic.H());
    ShapeMask lip = pic.Mask();
    // The lip starts 8 pixels lower than the face, at 6 against 14, so a strip of it stays visible
    // below the face and gives the button its thickness.
    lip.RoundedRect({8, 6, w - 16, h - 20}, (h - 20) * 0.4f);
    pic.paint.Fill(lip.Blurred(6), kShadow, {0, -4});
    pic.paint.Fill(lip, C::Green.lip);
    ShapeMask face = pic.Mask();
    face.RoundedRect({8, 14, w - 16, h - 22}, (h - 22) * 0.4f);
    pic.paint.FillGradient(face, C::Green.bottom, C::Green.top, 14, h - 8);
    ShapeMask word = pic.Mask();
    const std::string next = Caption("Next");
    // The word may take 56 percent of the width around its centre at 45 percent. At a width of 512
    // it ends by about 374, just short of the arrow, which begins near 377.
    word.Text(next, {w * 0.45f, h * 0.55f}, Fitted(next, h * 0.5f, w * 0.56f));
    const float s = h * 0.16f, cx = w * 0.78f, cy = h * 0.55f;
    // The arrow joins the word's mask so that one badge gives both the same outline and gradient.
    word.Polygon({{cx - s, cy - s * 1.2f}, {cx + s, cy}, {cx - s, cy + s * 1.2f}});
    pic.Badge(word, kWhiteBottom, kWhite, 5, C::Green.lip, false);
}

void DrawBonusBox(Pic& pic) {
    const float k = pic.W() / 96.0f;
    ShapeMask box = pic.Mask();
    box.RoundedRect({12 * k, 12 * k, 72 * k, 72 * k}, 8 * k);
    pic.Badge(box, C::Rgb(0x9a5b22), C::Rgb(0xd4924a), 5);
    ShapeMask planks = pic.Mask();
    planks.Line({20 * k, 20 * k}, {76 * k, 76 * k}, 9 * k);
    planks.Line({20 * k, 48 * k}, {76 * k, 48 * k}, 5 * k);
    // The boards are partly transparent and keep some of the box's gradient.
    pic.paint.Fill(planks, C::Rgb(0x6b3a12, 0.8f));
}

// A digit of a set: the face in its colours and an outline of the set's colour.
struct DigitSet {
    Color bottom, top, outline;
};
constexpr DigitSet kWhiteInk{kWhiteBottom, kWhite, kInk};
constexpr DigitSet kGold{C::Rgb(0xffa200), C::Rgb(0xfff06a), C::Rgb(0x6e3f00)};
constexpr DigitSet kWhiteRed{kWhiteBottom, kWhite, C::Rgb(0x9c1f1f)};
constexpr DigitSet kWhiteBlue{kWhiteBottom, kWhite, C::Rgb(0x173f8a)};

// Digit pictures are this tall; in text they stand this many font sizes tall, their bottom
// this share of their height below the baseline, so the digit sits on the line like a glyph.
constexpr int kDigitHeight = 128;
// The size of the glyph inside the picture, smaller than the picture's 128 to leave room for the
// outline and the shadow. In text of size 40 the picture is 50 tall, starts 10 below the baseline,
// and its glyph comes out at size 37.5.
constexpr float kDigitFontSize = 96;
constexpr float kDigitOutline = 9;
constexpr float kDigitScale = 1.25f;
constexpr float kDigitBaseline = 0.2f;
// Badges stand a little taller and lower than digits: in text of size 40 they are 54 tall and
// start about 13 below the baseline.
constexpr float kIconScale = 1.35f;
constexpr float kIconBaseline = 0.24f;

std::shared_ptr<render::Image> DigitPicture(char digit, const DigitSet& set) {
    const render::Font* font = render::Font::Get(render::FontStyle::Bold);
    // Without a font 0.6 of the size stands in for the advance, giving 57.6 and a picture
    // ceil(51.84 + 18) = 70 pixels wide.
    const float advance = font ? font->Advance(static_cast<char32_t>(digit), 0, kDigitFontSize)
                               : kDigitFontSize * 0.6f;
    // as wide as the digit's advance less its side bearings, plus the outline: digits in a
    // row sit as close as the font's own would
    const int w = static_cast<int>(std::ceil(advance * 0.9f + kDigitOutline * 2));
    auto pic = std::make_shared<Pic>(w, kDigitHeight);
    // The text needs a terminating zero, so the single character is wrapped in a two-element
    // array.
    const char text[2] = {digit, 0};
    ShapeMask m = pic->Mask();
    m.Text(text, {w * 0.5f, kDigitHeight * 0.5f + 2}, kDigitFontSize);
    pic->Badge(m, set.bottom, set.top, kDigitOutline, set.outline);
    return Finished(*pic);
}

std::shared_ptr<render::Image> IconBadge(bool attack) {
    auto pic = std::make_shared<Pic>(128, 128);
    const Vector2 c{64, 64};
    ShapeMask disc = pic->Mask();
    disc.Circle(c, 52);
    const UiStyle::ButtonColors& col = attack ? C::Red : C::Blue;
    pic->Badge(disc, col.bottom, col.top, 6, kInk);
    ShapeMask sign = pic->Mask();
    if (attack)
        Sword(sign, c, 78, -40);
    else
        ShieldShape(sign, c, 74);
    // The sign's outline takes the lip colour of the disc's own set instead of ink, and it has no
    // shadow because it lies on the disc.
    pic->Badge(sign, kWhiteBottom, kWhite, 4, col.lip, false);
    return Finished(*pic);
}

std::shared_ptr<render::Image> MaxBadge(bool attack) {
    auto pic = std::make_shared<Pic>(200, 128);
    const UiStyle::ButtonColors& col = attack ? C::Red : C::Blue;
    ShapeMask pill = pic->Mask();
    pill.RoundedRect({10, 22, 180, 84}, 40);
    pic->Badge(pill, col.bottom, col.top, 5, kInk);
    ShapeMask word = pic->Mask();
    const std::string max = Caption("UpgradeMax");
    // The pill is 180 wide; keeping the word within 160 leaves 10 pixels at each end for the curve
    // and the outline.
    word.Text(max, {100, 64}, Fitted(max, 58, 160));
    pic->Badge(word, kWhiteBottom, kWhite, 4, col.lip, false);
    return Finished(*pic);
}

std::shared_ptr<render::Image> LevelWord() {
    auto pic = std::make_shared<Pic>(300, kDigitHeight);
    DrawWord(*pic, Caption("Level"), 72, kWhiteBottom, kWhite, 8);
    return Finished(*pic);
}

// The break count's digits: fiery, with a dark red rim, so they read over any sky.
constexpr DigitSet kCombo{C::Rgb(0xff5a1f), C::Gold, C::Rgb(0x6b1405)};
constexpr int kComboStepSize = 256;

// A picture number of the first break counts: the count in the combo digits, larger, on a
// burst of rays.
void DrawComboStep(Pic& pic, char digit) {
    const Vector2 c{pic.W() * 0.5f, pic.H() * 0.5f};
    ShapeMask rays = pic.Mask();
    constexpr int kRays = 12;
    const float r = pic.W() * 0.48f;
    for (int i = 0; i < kRays; ++i) {
        // The half step puts the first ray at 15 degrees, so with 12 rays none points straight up,
        // down or sideways. Each is 13.5 degrees wide at a spacing of 30.
        const float a = (i + 0.5f) * 2 * engine::Mathf::PI / kRays;
        const float da = engine::Mathf::PI / kRays * 0.45f;
        rays.Polygon({c,
                      {c.x + std::cos(a - da) * r, c.y + std::sin(a - da) * r},
                      {c.x + std::cos(a + da) * r, c.y + std::sin(a + da) * r}});
    }
    // The rays are filled before the digit so that they stay behind it.
    pic.paint.Fill(rays.Blurred(6), C::Rgb(0xffd23f, 0.55f));
    const char text[2] = {digit, 0};
    ShapeMask m = pic.Mask();
    m.Text(text, {c.x, c.y + 4}, pic.H() * 0.72f);
    pic.Badge(m, kCombo.bottom, kCombo.top, 14, kCombo.outline);
}

// Lays pictures out in rows of one texture; index i of `pictures` becomes sprite i.
std::shared_ptr<render::SpriteSheet> Pack(
    const std::vector<std::pair<std::shared_ptr<render::Image>, std::pair<float, float>>>&
        pictures) {
    constexpr int kWidth = 1024, kGap = 4;
    int x = kGap, y = kGap, row = 0;
    struct Place {
        int x, y;
    };
    std::vector<Place> places(pictures.size());
    for (size_t i = 0; i < pictures.size(); ++i) {
        const auto& img = pictures[i].first;
        // An empty entry takes no room, but its sprite keeps its index, so the numbers of the
        // later ones do not shift.
        if (!img) continue;
        // The row breaks when the picture and its right gap would pass the edge. Pictures 128 wide
        // start at 4, 136 and so on; the eighth would start at 928 and need 1060, so it opens a
        // new row below the tallest of the current one.
        if (x + img->Width() + kGap > kWidth) {
            x = kGap;
            y += row + kGap;
            row = 0;
        }
        places[i] = {x, y};
        x += img->Width() + kGap;
        row = std::max(row, img->Height());
    }
    // Rounds the height up to a power of two. One row of digits needs 4 + 128 + 4 = 136 and gets
    // 256.
    int height = 1;
    while (height < y + row + kGap)
        height *= 2;
    render::Image atlas(kWidth, height);
    render::ImagePainter paint(atlas);
    std::vector<render::SpriteSheet::Sprite> sprites(pictures.size());
    for (size_t i = 0; i < pictures.size(); ++i) {
        const auto& img = pictures[i].first;
        if (!img) continue;
        // each picture brings its edge colours into the gap round it (see Finished)
        paint.Copy(*img, places[i].x, places[i].y);
        render::SpriteSheet::Sprite& s = sprites[i];
        // The place and size become fractions of the texture, so they must be divided by the final
        // height.
        s.uv = {static_cast<float>(places[i].x) / kWidth, static_cast<float>(places[i].y) / height,
                static_cast<float>(img->Width()) / kWidth,
                static_cast<float>(img->Height()) / height};
        s.aspect = static_cast<float>(img->Width()) / static_cast<float>(img->Height());
        s.scale = pictures[i].second.first;
        s.baseline = pictures[i].second.second;
    }
    // The atlas is moved into the texture, so the painter must not be used after this.
    auto texture = std::make_shared<render::Texture>(std::move(atlas), "HudSheet");
    texture->SetFilter(render::Texture::Filter::Trilinear);
    texture->SetWrap(render::Texture::Wrap::Clamp);
    return std::make_shared<render::SpriteSheet>(texture, std::move(sprites));
}

struct Recipe {
    int width, height;
    std::function<void(Pic&)> draw;
};

// The table is built on the first call and then kept. Each size belongs to its drawing function,
// as several of them use fixed pixel margins or a grid of a certain shape.
const std::map<std::string, Recipe>& Recipes() {
    static const std::map<std::string, Recipe> recipes = {
        {HudSprites::Coin, {128, 128, DrawCoin}},
        {HudSprites::Video, {128, 100, DrawVideo}},
        {HudSprites::Play, {160, 160, DrawPlay}},
        {HudSprites::Hand, {128, 160, DrawHand}},
        {HudSprites::Arrow, {256, 96, DrawArrow}},
        {HudSprites::Burst, {256, 256, DrawBurst}},
        {HudSprites::Retry, {128, 128, DrawRetry}},
        {HudSprites::Check, {96, 96, DrawCheck}},
        {HudSprites::Skull, {96, 96, DrawSkull}},
        {HudSprites::Warning, {96, 96, DrawWarning}},
        {HudSprites::Lock, {96, 96, DrawLock}},
        {HudSprites::Sword, {128, 128, DrawSwordIcon}},
        {HudSprites::Shield, {128, 128, DrawShieldIcon}},
        {HudSprites::NoThanks,
         {512, 112, [](Pic& p) { DrawWord(p, Caption("NoThanks"), 54, kWhiteBottom, kWhite, 6); }}},
        {HudSprites::Next, {512, 140, DrawNext}},
        {HudSprites::BonusBox, {96, 96, DrawBonusBox}},
        {std::string(HudSprites::ComboPrefix) + "1",
         {kComboStepSize, kComboStepSize, [](Pic& p) { DrawComboStep(p, '1'); }}},
        {std::string(HudSprites::ComboPrefix) + "2",
         {kComboStepSize, kComboStepSize, [](Pic& p) { DrawComboStep(p, '2'); }}},
        {std::string(HudSprites::ComboPrefix) + "3",
         {kComboStepSize, kComboStepSize, [](Pic& p) { DrawComboStep(p, '3'); }}},
    };
    return recipes;
}

}  // namespace

std::shared_ptr<render::Image> HudSprites::Draw(const std::string& name) {
    auto it = Recipes().find(name);
    // An unknown name gives null, which callers have to check.
    if (it == Recipes().end()) return nullptr;
    Pic pic(it->second.width, it->second.height);
    it->second.draw(pic);
    pic.paint.BleedColors(4);
    return std::make_shared<render::Image>(pic.image);
}

std::shared_ptr<render::SpriteSheet> HudSprites::MakeHudSheet() {
    // Four sets of ten digits plus four badges make 44. A digit's index is set * 10 + d, so a 7 in
    // the third set is sprite 27; reordering `sets` would change the colours of existing text.
    std::vector<std::pair<std::shared_ptr<render::Image>, std::pair<float, float>>> pictures(44);
    const DigitSet sets[4] = {kWhiteInk, kGold, kWhiteRed, kWhiteBlue};
    for (int set = 0; set < 4; ++set)
        for (int d = 0; d < 10; ++d)
            pictures[static_cast<size_t>(set * 10 + d)] = {
                DigitPicture(static_cast<char>('0' + d), sets[set]), {kDigitScale, kDigitBaseline}};
    pictures[40] = {IconBadge(true), {kIconScale, kIconBaseline}};
    pictures[41] = {IconBadge(false), {kIconScale, kIconBaseline}};
    pictures[42] = {MaxBadge(true), {kIconScale, kIconBaseline}};
    pictures[43] = {MaxBadge(false), {kIconScale, kIconBaseline}};
    return Pack(pictures);
}

std::shared_ptr<render::SpriteSheet> HudSprites::MakeLevelSheet() {
    // Entries 10 to 19 stay empty so that the word lands on index 20, the number LevelCounter
    // writes in its text.
    std::vector<std::pair<std::shared_ptr<render::Image>, std::pair<float, float>>> pictures(21);
    for (int d = 0; d < 10; ++d)
        pictures[static_cast<size_t>(d)] = {DigitPicture(static_cast<char>('0' + d), kWhiteInk),
                                            {kDigitScale, kDigitBaseline}};
    pictures[20] = {LevelWord(), {kDigitScale, kDigitBaseline}};
    return Pack(pictures);
}

std::shared_ptr<render::SpriteSheet> HudSprites::MakeComboSheet() {
    std::vector<std::pair<std::shared_ptr<render::Image>, std::pair<float, float>>> pictures(10);
    for (int d = 0; d < 10; ++d)
        pictures[static_cast<size_t>(d)] = {DigitPicture(static_cast<char>('0' + d), kCombo),
                                            {kDigitScale, kDigitBaseline}};
    return Pack(pictures);
}

void HudSprites::Register() {
    for (const auto& [name, recipe] : Recipes())
        render::Texture::Register(name, [name = name] {
            auto image = Draw(name);
            if (!image) return std::shared_ptr<render::Texture>();
            // Draw makes a new image on each call, so its contents can be moved out without
            // affecting anyone else.
            auto t = std::make_shared<render::Texture>(std::move(*image), name);
            t->SetFilter(render::Texture::Filter::Trilinear);
            t->SetWrap(render::Texture::Wrap::Clamp);
            return t;
        });
    render::SpriteSheet::Register(HudSheet, [] { return MakeHudSheet(); });
    render::SpriteSheet::Register(LevelSheet, [] { return MakeLevelSheet(); });
    render::SpriteSheet::Register(ComboSheet, [] { return MakeComboSheet(); });
}

}  // namespace TavrikBattle
