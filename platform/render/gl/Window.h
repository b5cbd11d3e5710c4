#pragma once

#include <SDL.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/InputEvents.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/RenderOptions.h"

namespace render {

// The SDL2 window with its OpenGL 3.3 core context. It turns SDL's mouse and touch events
// into pointer events (the mouse's left button is pointer -1, fingers count from 0; SDL's
// mouse events made up from touches are ignored so a touch arrives once), keeps Screen in
// step with the drawable size, toggles fullscreen on F11 and holds the frame rate.
class Window {
public:
    static std::unique_ptr<Window> Open(const RenderOptions& options, std::string* error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    SDL_Window* Handle() const { return window_; }
    SDL_GLContext Context() const { return context_; }
    int DrawableWidth() const { return drawableWidth_; }
    int DrawableHeight() const { return drawableHeight_; }

    void Pump(InputEvents& input, const std::vector<RenderBackend::RawEventHook>& hooks);
    // Shows the frame, then waits out the rest of the frame time when vsync does not hold the
    // rate (`fps` <= 0: no wait).
    void Swap(int fps);
    void ToggleFullscreen();
    bool IsFullscreen() const;
    bool HasVsync() const { return vsync_; }

private:
    Window() = default;
    void UpdateSize();
    engine::Vector2 FromWindow(int x, int y) const;  // window coords -> screen pixels, y up
    int FingerSlot(SDL_FingerID id, bool create);
    void CancelPointers(InputEvents& input);

    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    bool vsync_ = false;
    bool pacing_ = true;
    int windowWidth_ = 1, windowHeight_ = 1;
    int drawableWidth_ = 1, drawableHeight_ = 1;
    bool mouseDown_ = false;
    std::map<SDL_FingerID, int> fingers_;
    uint64_t nextFrame_ = 0;
};

}  // namespace render
