/*
 * Opens an SDL window with an OpenGL context and translates between SDL and the renderer's screen
 * and input state. Open decides how the frame rate is held and leaves that choice in pacing_ for
 * Swap. UpdateSize records the window and drawable sizes, which the pointer conversions in Pump
 * then use, so it has to run after a resize before further pointer events are converted. Pump also
 * keeps the pressed state of the mouse and the finger slots, which CancelPointers clears when
 * focus goes.
 */
#include "platform/render/gl/Window.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <set>

#include "platform/render/Screen.h"

namespace render {

namespace {
constexpr float kFallbackDpi = 96.0f;
}

// Builds the window step by step. An early return destroys the half-built object, and the
// destructor frees whichever of window and context exist by then.
std::unique_ptr<Window> Window::Open(const RenderOptions& o, std::string* error) {
    // Runs before w is destroyed on the way out, so SDL_GetError still describes the step that
    // failed and not the cleanup.
    auto fail = [&](const std::string& what) {
        if (error) *error = what + ": " + SDL_GetError();
        return nullptr;
    };
    std::unique_ptr<Window> w(new Window());
    // With both hints off, SDL does not make mouse events out of touches or touches out of mouse
    // events, so one press is not reported twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail("SDL video does not start");

    // SDL reads these attributes when it creates the window and the context, so they have to be
    // set before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);  // the scene draws into its own target
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (o.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (o.hidden) flags |= SDL_WINDOW_HIDDEN;
    if (o.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    w->window_ = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  std::max(o.width, 1), std::max(o.height, 1), flags);
    if (!w->window_) return fail("the window cannot be created");
    w->context_ = SDL_GL_CreateContext(w->window_);
    if (!w->context_) return fail("no OpenGL 3.3 core context");
    SDL_GL_MakeCurrent(w->window_, w->context_);
    // epoxy reports ten times the major version plus the minor, so 3.3 is 33 and a driver at 21 is
    // shown as 2.1. It needs a current context, hence the order. SDL has not failed here, so the
    // message is built without SDL_GetError.
    if (epoxy_gl_version() < 33) {
        if (error)
            *error = "OpenGL 3.3 is needed, the driver offers " +
                     std::to_string(epoxy_gl_version() / 10) + "." +
                     std::to_string(epoxy_gl_version() % 10);
        return nullptr;
    }
    // A driver may accept the interval and still not apply it, so vsync counts as on only when
    // reading it back gives 1.
    w->vsync_ = o.vsync && SDL_GL_SetSwapInterval(1) == 0 && SDL_GL_GetSwapInterval() == 1;
    if (!o.vsync) SDL_GL_SetSwapInterval(0);
    // vsync on a fast display still needs holding back to the target rate
    SDL_DisplayMode mode;
    int display = SDL_GetWindowDisplayIndex(w->window_);
    // Vsync alone is enough when the display is no faster than the target, with 1 Hz to spare for
    // rounding. For a target of 60, a 60 Hz display passes (60 <= 61) and pacing is off; a 144 Hz
    // one does not, and the option decides. An unreadable mode or a rate of 0 also leaves it to
    // the option.
    if (w->vsync_ && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0 &&
        mode.refresh_rate <= o.targetFrameRate + 1)
        w->pacing_ = false;
    else
        w->pacing_ = o.framePacing;
    float ddpi = 0;
    Screen::SetDpi(
        SDL_GetDisplayDPI(display, &ddpi, nullptr, nullptr) == 0 && ddpi > 0 ? ddpi : kFallbackDpi);
    w->UpdateSize();
    return w;
}

Window::~Window() {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    // SDL's video stays up until the process ends: quitting it closes the display and unloads
    // the GL driver, which leaves the driver's own allocations unreachable and without names,
    // so leak checkers report them against us. A later window starts up again cheaply.
}

void Window::UpdateSize() {
    SDL_GetWindowSize(window_, &windowWidth_, &windowHeight_);
    SDL_GL_GetDrawableSize(window_, &drawableWidth_, &drawableHeight_);
    // A size of 0 is raised to 1 because FromWindow divides by the window size.
    windowWidth_ = std::max(windowWidth_, 1);
    windowHeight_ = std::max(windowHeight_, 1);
    drawableWidth_ = std::max(drawableWidth_, 1);
    drawableHeight_ = std::max(drawableHeight_, 1);
    Screen::SetSize(drawableWidth_, drawableHeight_);
}

// Scales by the ratio of drawable to window size, which differs from 1 on high-DPI displays, and
// flips y. With an 800x600 window and a 1600x1200 drawable, (100, 50) becomes (200, 1100).
engine::Vector2 Window::FromWindow(int x, int y) const {
    const float sx = static_cast<float>(drawableWidth_) / windowWidth_;
    const float sy = static_cast<float>(drawableHeight_) / windowHeight_;
    return {x * sx, drawableHeight_ - y * sy};
}

int Window::FingerSlot(SDL_FingerID id, bool create) {
    if (auto it = fingers_.find(id); it != fingers_.end()) return it->second;
    // Only a finger-down creates a slot. Motion or release of an unknown finger, such as one
    // dropped by CancelPointers, gets -1 and is ignored by Pump.
    if (!create) return -1;
    std::set<int> used;
    for (auto& [f, slot] : fingers_)
        used.insert(slot);
    // Takes the lowest free number: with slots 0 and 2 in use, the next finger gets 1. Slots
    // therefore stay small and are reused after a release.
    int slot = 0;
    while (used.count(slot))
        ++slot;
    fingers_.emplace(id, slot);
    return slot;
}

// Ends every press in progress, since the matching release may go to another window once focus is
// lost. All the cancel events carry the last known pointer position.
void Window::CancelPointers(InputEvents& input) {
    PointerEvent e;
    e.type = PointerEvent::Type::Cancel;
    e.position = input.PointerPosition();
    if (mouseDown_) {
        e.pointerId = PointerEvent::kMouse;
        input.Queue(e);
        mouseDown_ = false;
    }
    for (auto& [id, slot] : fingers_) {
        e.pointerId = slot;
        e.touch = true;
        input.Queue(e);
    }
    fingers_.clear();
}

void Window::Pump(InputEvents& input, const std::vector<RenderBackend::RawEventHook>& hooks) {
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) {
        bool swallowed = false;
        // The hook is called on the left of the ||, so each hook sees the event even when an
        // earlier one has swallowed it.
        for (const auto& hook : hooks)
            swallowed = hook(&ev) || swallowed;
        switch (ev.type) {
            // Quit and window events are handled before the swallowed check, so a hook can't keep
            // the window from closing, resizing or cancelling its pointers.
            case SDL_QUIT:
                input.RequestQuit();
                continue;
            case SDL_WINDOWEVENT:
                if (ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) UpdateSize();
                if (ev.window.event == SDL_WINDOWEVENT_CLOSE) input.RequestQuit();
                if (ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST) CancelPointers(input);
                continue;
            default:
                break;
        }
        if (swallowed) continue;
        PointerEvent p;
        switch (ev.type) {
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                // Key repeats are skipped here, or holding F11 would flip the mode back and forth.
                // The key is still queued below like any other.
                if (ev.type == SDL_KEYDOWN && ev.key.keysym.sym == SDLK_F11 && !ev.key.repeat)
                    ToggleFullscreen();
                KeyEvent k;
                k.keyCode = ev.key.keysym.sym;
                k.name = SDL_GetKeyName(ev.key.keysym.sym);
                k.down = ev.type == SDL_KEYDOWN;
                k.repeat = ev.key.repeat != 0;
                input.Queue(k);
                break;
            }
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (ev.button.which == SDL_TOUCH_MOUSEID || ev.button.button != SDL_BUTTON_LEFT)
                    break;
                mouseDown_ = ev.type == SDL_MOUSEBUTTONDOWN;
                p.type = mouseDown_ ? PointerEvent::Type::Down : PointerEvent::Type::Up;
                p.pointerId = PointerEvent::kMouse;
                p.position = FromWindow(ev.button.x, ev.button.y);
                input.Queue(p);
                break;
            case SDL_MOUSEMOTION:
                if (ev.motion.which == SDL_TOUCH_MOUSEID) break;
                // The hover position follows the mouse whether or not a button is down; Move
                // events are queued only during a press.
                input.SetHoverPosition(FromWindow(ev.motion.x, ev.motion.y));
                if (!mouseDown_) break;
                p.type = PointerEvent::Type::Move;
                p.pointerId = PointerEvent::kMouse;
                p.position = FromWindow(ev.motion.x, ev.motion.y);
                input.Queue(p);
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                const bool down = ev.type == SDL_FINGERDOWN;
                int slot = FingerSlot(ev.tfinger.fingerId, down);
                if (slot < 0) break;
                p.type = down                      ? PointerEvent::Type::Down
                         : ev.type == SDL_FINGERUP ? PointerEvent::Type::Up
                                                   : PointerEvent::Type::Move;
                p.pointerId = slot;
                p.touch = true;
                // SDL gives touch positions as fractions of the window, so they scale straight to
                // drawable pixels without FromWindow. On a 1600x1200 drawable, (0.25, 0.25)
                // becomes (400, 900).
                p.position = {ev.tfinger.x * drawableWidth_,
                              (1.0f - ev.tfinger.y) * drawableHeight_};
                // The slot number was copied into p above, so the entry can go now and the number
                // is free for the next finger.
                if (ev.type == SDL_FINGERUP) fingers_.erase(ev.tfinger.fingerId);
                input.Queue(p);
                break;
            }
            default:
                break;
        }
    }
}

void Window::Swap(int fps) {
    SDL_GL_SwapWindow(window_);
    if (!pacing_ || fps <= 0) return;
    const uint64_t freq = SDL_GetPerformanceFrequency();
    // Length of one frame in counter ticks: at 1,000,000,000 ticks a second and 60 fps it is
    // 16,666,666.
    const uint64_t period = freq / static_cast<uint64_t>(fps);
    const uint64_t now = SDL_GetPerformanceCounter();
    // a frame that ran long starts a new schedule instead of rushing to catch up
    if (nextFrame_ == 0 || now > nextFrame_ + period) nextFrame_ = now;
    nextFrame_ += period;
    // SDL_Delay takes whole milliseconds, so the rest is cut off: 6.67 ms left waits 6. The error
    // does not add up, because the next deadline is counted from nextFrame_ and not from the time
    // of waking.
    if (nextFrame_ > now) SDL_Delay(static_cast<Uint32>((nextFrame_ - now) * 1000 / freq));
}

void Window::ToggleFullscreen() {
    SDL_SetWindowFullscreen(window_, IsFullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    // Updates the sizes at once instead of waiting for the size event to come through Pump.
    UpdateSize();
}

bool Window::IsFullscreen() const {
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

}  // namespace render
