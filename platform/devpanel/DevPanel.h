#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/devpanel/DebugPanel.h"
#include "platform/devpanel/FrameTimeGraph.h"
#include "platform/devpanel/OptionList.h"
#include "platform/devpanel/ThreeFingerTap.h"

struct ImGuiContext;

namespace devpanel {

// The in-game debug panel (Dear ImGui over the window's SDL2 and OpenGL context), built into
// the window module (the game makes it through DebugPanel::Create). It lists
// option lists page by page, one tab per category, with a graph of the last frame times at the
// top, and opens and closes with F1 or a three-finger tap.
//
// The window side plugs it in: every SDL event goes through HandleEvent first (which tells
// whether the panel used it, so the game does not see a click meant for the panel), and Draw
// runs after the frame's own drawing, into the frame. Without a window nothing calls either,
// and the option lists still serve the command line.
class DevPanel final : public DebugPanel {
public:
    DevPanel();
    ~DevPanel() override;
    DevPanel(const DevPanel&) = delete;
    DevPanel& operator=(const DevPanel&) = delete;

    // Starts the panel on an SDL window with a current OpenGL 3.3 context. False (with the
    // reason) when the backends do not start; the panel then stays closed.
    bool Attach(void* sdlWindow, void* glContext, const Fonts& fonts, std::string* error) override;
    bool Attached() const { return attached_; }

    // Lists `options` (owned by the caller, who keeps it alive while the panel is); later lists
    // come after earlier ones.
    void AddOptions(const OptionList* options) override;
    // A page that shows a text refreshed every frame it is open (the screen metrics).
    void AddTextPage(std::string title, std::function<std::string()> text) override;
    void AddFloatingSlider(FloatingSlider slider) override;

    // The page shown when the panel first opens (a category or a text page's title).
    void SetFirstPage(std::string page) override { firstPage_ = std::move(page); }
    void Open() override { open_ = true; }
    void Close() override { open_ = false; }
    void Toggle() override { open_ = !open_; }
    bool IsOpen() const override { return open_; }

    // The frame times the graph shows; Draw adds one per frame.
    const FrameTimeGraph& Graph() const { return graph_; }
    // The last refusal of a value typed into the panel (empty when none).
    const std::string& LastError() const { return lastError_; }

    // One SDL event (an SDL_Event*); true when the panel used it and the game should not.
    bool HandleEvent(const void* sdlEvent) override;
    // Draws the panel into the frame's target.
    void Draw() override;

    // The panel's window and widgets for the current ImGui frame; the tests run it in an ImGui
    // context of their own, without a window.
    void DrawContents();

private:
    struct TextPage {
        std::string title;
        std::function<std::string()> text;
    };

    void BuildFonts();
    void DrawOption(const OptionList& list, const PanelOption& option);
    void DrawFloatingSliders();
    void DrawGraph();
    std::string AllLabels() const;

    ImGuiContext* context_ = nullptr;
    bool attached_ = false;
    bool fontsBuilt_ = false;
    Fonts fonts_;
    bool open_ = false;
    std::string firstPage_;
    bool firstPageShown_ = false;
    std::vector<const OptionList*> lists_;
    std::vector<TextPage> pages_;
    std::vector<FloatingSlider> sliders_;
    FrameTimeGraph graph_;
    std::string lastError_;
    ThreeFingerTap tap_;
    std::vector<int64_t> captured_;  // pointers whose press went to the panel (-1: the mouse)
    std::array<float, 2> panelMin_{-1, -1}, panelMax_{-1, -1};  // its window, in window pixels
    double lastDrawSeconds_ = -1;
};

}  // namespace devpanel
