/*
 * Draws charts in software onto an image and uses that to render the balance report as a PNG.
 * Lines, dots, boxes and glyphs each work out how much of a pixel they cover and hand it to one
 * blending routine, which clips, flips rows and mixes colours. Later shapes therefore cover
 * earlier ones, and the chart relies on this: grid and axes first, then bout times, then win
 * rates. Both curves share the level axis but have their own vertical scale, rates on the left and
 * seconds on the right.
 */
#include "app/Plot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/render/Font.h"

namespace tavrik {

using engine::Color;

namespace {

// The balance chart's look.
constexpr int kWidth = 960, kHeight = 540;
// On the 960 by 540 image these margins leave a plot area from x 80 to 880 and from y 70 to 470.
constexpr float kLeft = 80, kRight = 80, kTop = 70, kBottom = 70;
constexpr float kLabelSize = 16, kTitleSize = 24;
constexpr Color kInk{0.15f, 0.15f, 0.18f};
constexpr Color kGrid{0.88f, 0.88f, 0.9f};
constexpr Color kWinColour{0.16f, 0.4f, 0.78f};
constexpr Color kWinBand{0.16f, 0.4f, 0.78f, 0.35f};
constexpr Color kTimeColour{0.9f, 0.5f, 0.1f};
constexpr Color kSlowColour{0.9f, 0.5f, 0.1f, 0.45f};
constexpr Color kFlagColour{0.85f, 0.1f, 0.1f};

// The format must take exactly one double; text beyond 31 characters is cut off.
std::string Format(const char* format, double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, format, v);
    return buf;
}

// A round top for an axis that reaches `v`: 1, 2 or 5 times a power of ten, in five steps.
double NiceTop(double v) {
    // Written as a negation so that NaN also lands here, along with zero and negatives. For 12 the
    // step is 2.4 and the power 1, so 5 is the first multiple that reaches it and the top becomes
    // 25.
    if (!(v > 0)) return 10.0;
    const double step = v / 5.0;
    const double power = std::pow(10.0, std::floor(std::log10(step)));
    for (double m : {1.0, 2.0, 5.0, 10.0})
        if (m * power >= step) return m * power * 5.0;
    return v;
}

}  // namespace

Plot::Plot(int width, int height, Color background) : image_(width, height, background) {}

// The single place where pixels are written. Callers may pass points outside the image and
// coverage outside 0 to 1, since both are dealt with here.
void Plot::Blend(int x, int y, Color c, float coverage) {
    // rows from the top, the image's from the bottom
    const int row = image_.Height() - 1 - y;
    // With a height of 540, y 0 maps to row 539 and y 540 to row -1, which is dropped.
    if (x < 0 || row < 0 || x >= image_.Width() || row >= image_.Height()) return;
    const float a = std::clamp(coverage, 0.0f, 1.0f) * c.a;
    if (a <= 0) return;
    const Color under = image_.GetPixel(x, row);
    image_.SetPixel(x, row,
                    {under.r + (c.r - under.r) * a, under.g + (c.g - under.g) * a,
                     under.b + (c.b - under.b) * a, 1.0f});
}

void Plot::Line(float x0, float y0, float x1, float y1, Color c, float width) {
    // Coverage from each pixel centre's distance to the segment: smooth at any slope.
    const float half = width / 2.0f;
    // The box is widened by half the width plus a pixel, so the soft edge is not cut off.
    const int xa = static_cast<int>(std::floor(std::min(x0, x1) - half - 1));
    const int xb = static_cast<int>(std::ceil(std::max(x0, x1) + half + 1));
    const int ya = static_cast<int>(std::floor(std::min(y0, y1) - half - 1));
    const int yb = static_cast<int>(std::ceil(std::max(y0, y1) + half + 1));
    const float dx = x1 - x0, dy = y1 - y0;
    const float length2 = dx * dx + dy * dy;
    for (int y = ya; y <= yb; ++y)
        for (int x = xa; x <= xb; ++x) {
            const float px = x + 0.5f - x0, py = y + 0.5f - y0;
            // Clamping t to the segment's ends gives rounded caps. A segment of zero length uses t
            // = 0 and comes out as a dot, with no division by zero.
            const float t =
                length2 > 0 ? std::clamp((px * dx + py * dy) / length2, 0.0f, 1.0f) : 0.0f;
            const float ex = px - t * dx, ey = py - t * dy;
            // For width 1, a pixel centre on the line gets full coverage, one half a pixel away
            // gets 0.5, and one a whole pixel away gets none. A horizontal line at a whole y thus
            // spreads evenly over two rows.
            Blend(x, y, c, half + 0.5f - std::sqrt(ex * ex + ey * ey));
        }
}

void Plot::Dot(float x, float y, float radius, Color c) {
    for (int py = static_cast<int>(y - radius - 1); py <= static_cast<int>(y + radius + 1); ++py)
        for (int px = static_cast<int>(x - radius - 1); px <= static_cast<int>(x + radius + 1);
             ++px) {
            const float d = std::hypot(px + 0.5f - x, py + 0.5f - y);
            Blend(px, py, c, radius + 0.5f - d);
        }
}

// Corners may come in either order. The far edge is excluded and edges are not smoothed: x from 2
// to 5 fills columns 2, 3 and 4.
void Plot::Box(float x0, float y0, float x1, float y1, Color c) {
    for (int y = static_cast<int>(std::min(y0, y1)); y < static_cast<int>(std::max(y0, y1)); ++y)
        for (int x = static_cast<int>(std::min(x0, x1)); x < static_cast<int>(std::max(x0, x1));
             ++x)
            Blend(x, y, c, 1.0f);
}

float Plot::TextWidth(std::string_view text, float size) const {
    const render::Font* font = render::Font::Get(render::FontStyle::Regular);
    return font ? font->Measure(text, size).x : 0.0f;
}

void Plot::Text(float x, float y, std::string_view text, float size, Color c, Align align) {
    render::Font* font = render::Font::Get(render::FontStyle::Regular);
    if (!font) return;
    // Moves the start left by half the measured width for centred text, or by all of it for
    // right-aligned text.
    if (align != Align::Left) x -= TextWidth(text, size) * (align == Align::Centre ? 0.5f : 1.0f);
    const std::u32string chars = render::Font::DecodeUtf8(text);
    float pen = x;
    for (size_t i = 0; i < chars.size(); ++i) {
        const render::Font::Glyph g = font->GetGlyph(chars[i], size);
        // Glyphs are baked at their own size, so everything measured in texels is scaled: baked at
        // 32 and drawn at 16, the factor is 0.5.
        const float scale = size / static_cast<float>(g.bakeSize);
        const std::vector<uint8_t>& atlas = font->AtlasPixels();
        // nearest texel of the baked glyph for each pixel it covers
        const int w = static_cast<int>(std::ceil(g.width * scale));
        const int h = static_cast<int>(std::ceil(g.height * scale));
        for (int gy = 0; gy < h; ++gy)
            for (int gx = 0; gx < w; ++gx) {
                // The minimum keeps rounding from reading a neighbouring glyph. A glyph of zero
                // width never enters the loop, so width - 1 is not used as an index then.
                const int ax = g.x + std::min(g.width - 1, static_cast<int>(gx / scale));
                const int ay = g.y + std::min(g.height - 1, static_cast<int>(gy / scale));
                const uint8_t cover = atlas[static_cast<size_t>(ay) * font->AtlasWidth() + ax];
                Blend(static_cast<int>(pen + g.left * scale) + gx,
                      static_cast<int>(y - g.top * scale) + gy, c, cover / 255.0f);
            }
        const char32_t next = i + 1 < chars.size() ? chars[i + 1] : 0;
        pen += font->Advance(chars[i], next, size);
    }
}

bool WriteBalancePlot(const BalanceRun& run, const std::vector<LevelSummary>& levels,
                      const std::string& file, std::string* error) {
    Plot plot(kWidth, kHeight);
    // y0 is the bottom and y1 the top, so values grow upwards: a rate of 0.5 lands at 470 - 400 *
    // 0.5 = 270.
    const float x0 = kLeft, x1 = kWidth - kRight, y0 = kHeight - kBottom, y1 = kTop;
    const int first = run.firstLevel, last = run.lastLevel;
    // A report on a single level has no range to divide by, so its point sits in the middle.
    auto xOf = [&](double level) {
        return last == first
                   ? (x0 + x1) / 2
                   : static_cast<float>(x0 + (x1 - x0) * (level - first) / (last - first));
    };
    double slowest = 0;
    for (const LevelSummary& s : levels)
        slowest = std::max(slowest, s.p90Seconds);
    // Scaled to the slowest 90th percentile; if no level has a time above zero, the axis runs to
    // 10 seconds.
    const double timeTop = NiceTop(slowest);
    auto yOfRate = [&](double r) { return static_cast<float>(y0 + (y1 - y0) * r); };
    auto yOfTime = [&](double t) { return static_cast<float>(y0 + (y1 - y0) * t / timeTop); };

    // grid, axes and their numbers
    for (int k = 0; k <= 5; ++k) {
        // Both axes have five equal steps, so one set of grid lines serves the percentages and the
        // seconds.
        const float y = yOfRate(k / 5.0);
        plot.Line(x0, y, x1, y, kGrid);
        plot.Text(x0 - 8, y + 5, Format("%.0f %%", k * 20.0), kLabelSize, kWinColour,
                  Plot::Align::Right);
        plot.Text(x1 + 8, y + 5, Format(timeTop < 10 ? "%.1f s" : "%.0f s", timeTop * k / 5.0),
                  kLabelSize, kTimeColour);
    }
    plot.Line(x0, y0, x1, y0, kInk);
    plot.Line(x0, y0, x0, y1, kInk);
    plot.Line(x1, y0, x1, y1, kInk);
    const int span = last - first + 1;
    // Thins out the level numbers: 50 levels give a step of 3, so 1, 4, 7 and so on are labelled.
    // The last level is labelled even when it falls between steps.
    const int every = std::max(1, static_cast<int>(std::ceil(span / 20.0)));
    for (int level = first; level <= last; ++level) {
        if ((level - first) % every != 0 && level != last) continue;
        const float x = xOf(level);
        plot.Line(x, y0, x, y0 + 5, kInk);
        plot.Text(x, y0 + 22, std::to_string(level), kLabelSize, kInk, Plot::Align::Centre);
    }
    plot.Text((x0 + x1) / 2, kHeight - 18, "level", kLabelSize, kInk, Plot::Align::Centre);
    plot.Text(kWidth / 2.0f, 30,
              "Win rate and bout time by level (bot strength " + Format("%.2f", run.strength) +
                  ", " + std::to_string(run.boutsPerLevel) + " bouts a level)",
              kTitleSize, kInk, Plot::Align::Centre);
    plot.Text(x0, 56, "win rate, 95 % interval (rings: bonus levels, red: flagged)", kLabelSize,
              kWinColour);
    plot.Text(x1, 56, "median and 90th percentile bout time", kLabelSize, kTimeColour,
              Plot::Align::Right);

    // bout time under the win rate
    const LevelSummary* previous = nullptr;
    // Levels without bouts are skipped and the line runs straight across the gap. Points are
    // joined in the order of the vector, so it should be sorted by level.
    for (const LevelSummary& s : levels) {
        if (s.bouts == 0) continue;
        if (previous) {
            plot.Line(xOf(previous->level), yOfTime(previous->p90Seconds), xOf(s.level),
                      yOfTime(s.p90Seconds), kSlowColour, 1.5f);
            plot.Line(xOf(previous->level), yOfTime(previous->medianSeconds), xOf(s.level),
                      yOfTime(s.medianSeconds), kTimeColour, 2.5f);
        }
        plot.Dot(xOf(s.level), yOfTime(s.medianSeconds), 3.0f, kTimeColour);
        previous = &s;
    }
    // Cleared so the win rate line does not start from the last point of the time curve.
    previous = nullptr;
    for (const LevelSummary& s : levels) {
        if (s.bouts == 0) continue;
        const float x = xOf(s.level);
        plot.Line(x, yOfRate(s.winLow), x, yOfRate(s.winHigh), kWinBand, 5.0f);
        if (previous)
            plot.Line(xOf(previous->level), yOfRate(previous->winRate), x, yOfRate(s.winRate),
                      kWinColour, 2.5f);
        // Drawn from largest to smallest, so each dot leaves a ring of the one beneath: red at
        // radius 7, blue at 4, white at 2. Reversing the order would hide the marks.
        if (s.flag != LevelSummary::Flag::None) plot.Dot(x, yOfRate(s.winRate), 7.0f, kFlagColour);
        plot.Dot(x, yOfRate(s.winRate), 4.0f, kWinColour);
        if (s.bonus) plot.Dot(x, yOfRate(s.winRate), 2.0f, Color::White());
        previous = &s;
    }
    return plot.Image().WritePng(file, error);
}

}  // namespace tavrik
