#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/BalanceReport.h"
#include "platform/engine/Color.h"
#include "platform/render/Image.h"

namespace tavrik {

// A small chart drawn into an image: anti-aliased lines and dots, filled boxes and text, in
// pixels from the top-left. Enough for the charts of the command line's reports.
class Plot {
public:
    enum class Align { Left, Centre, Right };

    Plot(int width, int height, engine::Color background = engine::Color::White());

    int Width() const { return image_.Width(); }
    int Height() const { return image_.Height(); }
    const render::Image& Image() const { return image_; }

    void Line(float x0, float y0, float x1, float y1, engine::Color c, float width = 1.0f);
    void Dot(float x, float y, float radius, engine::Color c);
    void Box(float x0, float y0, float x1, float y1, engine::Color c);
    // Text with its baseline at y; drawn when the game's font is there, else skipped.
    void Text(float x, float y, std::string_view text, float size, engine::Color c,
              Align align = Align::Left);
    float TextWidth(std::string_view text, float size) const;

private:
    void Blend(int x, int y, engine::Color c, float coverage);

    render::Image image_;
};

// Win rate (with its interval) and bout time over the levels of a balance report, as a PNG.
bool WriteBalancePlot(const BalanceRun& run, const std::vector<LevelSummary>& levels,
                      const std::string& file, std::string* error);

}  // namespace tavrik
