#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/Image.h"
#include "platform/render/InputEvents.h"
#include "platform/render/RenderFrame.h"

namespace render {

// What the render system needs from a way of drawing. Game code never sees it.
class RenderBackend {
public:
    using RawEventHook = std::function<bool(const void* sdlEvent)>;  // true: consumed

    virtual ~RenderBackend() = default;
    virtual std::string_view Name() const = 0;  // "null", "gl"
    virtual std::string Description() const { return std::string(Name()); }
    // Headless backends draw nothing; the render system then skips building frames.
    virtual bool IsHeadless() const = 0;
    // Turns window events into input events (and quit requests).
    virtual void PumpEvents(InputEvents& input, const std::vector<RawEventHook>& hooks) {
        (void)input;
        (void)hooks;
    }
    virtual void Render(const RenderFrame& frame) = 0;
    // The last rendered frame; false with the reason when there is none to read.
    virtual bool ReadPixels(Image& out, std::string* error) = 0;
    virtual void Present() {}
    virtual void* NativeWindow() { return nullptr; }   // SDL_Window*
    virtual void* NativeContext() { return nullptr; }  // SDL_GLContext
};

}  // namespace render
