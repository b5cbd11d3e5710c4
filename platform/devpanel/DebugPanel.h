#pragma once

#include <functional>
#include <memory>
#include <string>

namespace devpanel {

class OptionList;

// What the game sees of the debug panel. The panel itself (DevPanel: Dear ImGui over SDL2 and
// OpenGL) builds into the window module with the window, so a headless run loads none of those
// libraries; Create makes one through the module once a window is open.
class DebugPanel {
public:
    struct Fonts {
        std::string regular;   // the face of the panel's text
        std::string fallback;  // lends the glyphs `regular` lacks (the Japanese labels)
        float size = 16.0f;
    };

    // A slider that floats over the game while `shown` says so, open panel or not (the debug
    // time-scale slider).
    struct FloatingSlider {
        std::string label;
        float min = 0, max = 1;
        std::function<bool()> shown;
        std::function<float()> get;
        std::function<void(float)> set;
    };

    // A panel from the window module, or null with the reason in `error`.
    static std::unique_ptr<DebugPanel> Create(std::string* error);

    virtual ~DebugPanel() = default;

    // Starts the panel on an SDL window with a current OpenGL 3.3 context. False (with the
    // reason) when the backends do not start; the panel then stays closed.
    virtual bool Attach(void* sdlWindow, void* glContext, const Fonts& fonts,
                        std::string* error) = 0;
    // Lists `options` (owned by the caller, who keeps it alive while the panel is); later lists
    // come after earlier ones.
    virtual void AddOptions(const OptionList* options) = 0;
    // A page that shows a text refreshed every frame it is open (the screen metrics).
    virtual void AddTextPage(std::string title, std::function<std::string()> text) = 0;
    virtual void AddFloatingSlider(FloatingSlider slider) = 0;
    // The page shown when the panel first opens (a category or a text page's title).
    virtual void SetFirstPage(std::string page) = 0;
    virtual void Open() = 0;
    virtual void Close() = 0;
    virtual void Toggle() = 0;
    virtual bool IsOpen() const = 0;
    // One SDL event (an SDL_Event*); true when the panel used it and the game should not.
    virtual bool HandleEvent(const void* sdlEvent) = 0;
    // Draws the panel into the frame's target.
    virtual void Draw() = 0;
};

}  // namespace devpanel
