#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/engine/Runtime.h"
#include "platform/render/RenderOptions.h"

namespace render {
class RenderSystem;
}

namespace tavrik {

class UiOverlayDrawer;

// One run of the game: the engine runtime with its frame systems, the saved data in its
// folder, the scenes registered. Headless sessions use the null backends (no window, no sound
// device); a window session opens the OpenGL window, joins its input and screen to the UI,
// draws the UI over the scene and plays sound through the audio device when asked to.
class GameSession {
public:
    struct Setup {
        std::filesystem::path dataDir;  // empty: $XDG_DATA_HOME/tavrik
        bool throwaway = false;         // saved data in memory only, gone with the session
        std::optional<unsigned> seed;
        bool headless = true;
        render::RenderOptions window;  // a window session's window (its backend is always Gl)
        bool sound = true;             // a window session opens the audio device
    };

    explicit GameSession(const Setup& setup);
    ~GameSession();

    engine::Runtime& Runtime() { return *runtime_; }
    const std::filesystem::path& DataDir() const { return dataDir_; }
    static std::filesystem::path PreferenceFile(const std::filesystem::path& dataDir);

    // The render system of a window session (none headless).
    render::RenderSystem* Renderer() const { return renderer_; }
    // Why the window of a window session did not open (empty when it did, or headless).
    const std::string& WindowError() const { return windowError_; }

    // Loads "Loading"; the first frames then bring up "Main".
    void Boot();

    static constexpr float HeadlessFrameTime = 1.0f / 60.0f;

private:
    void OpenWindow(const Setup& setup);

    std::filesystem::path dataDir_;
    std::unique_ptr<UiOverlayDrawer> uiDrawer_;
    std::unique_ptr<engine::Runtime> runtime_;
    render::RenderSystem* renderer_ = nullptr;
    std::string windowError_;
};

}  // namespace tavrik
