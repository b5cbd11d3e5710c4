#include "game/debug/ScreenSampler.h"

#include <cstdio>

#include "platform/ui/Label.h"
#include "platform/ui/ScreenMetrics.h"

namespace TavrikBattle {

namespace {
std::string Number(float v) {
    char text[32];
    std::snprintf(text, sizeof(text), "%g", v);
    return text;
}
}  // namespace

std::string ScreenSampler::Sample() {
    const ui::ScreenMetrics& m = ui::ScreenMetrics::Current();
    std::string out;
    out += "Screen: " + Number(m.width) + " x " + Number(m.height) + "\n";
    out += "Safe area:\n(" + Number(m.safeArea.x) + ", " + Number(m.safeArea.y) + ", " +
           Number(m.safeArea.width) + ", " + Number(m.safeArea.height) + ")\n";
    out += std::string("Orientation: ") + (m.height >= m.width ? "Portrait" : "Landscape") + "\n";
    // a desktop window has neither a brightness of its own nor display cutouts
    out += "Brightness: 1\n";
    out += "Cutouts: 0\n";
    out += "\n";  // the cutout rectangles, one a line: none
    return out;
}

void ScreenSampler::Update() {
    m_Text = Sample();
    if (inputField) inputField->SetText(m_Text);
}

}  // namespace TavrikBattle
