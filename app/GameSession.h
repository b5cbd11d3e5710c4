#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Runtime.h"
#include "platform/prefs/DataDirLock.h"
#include "platform/render/RenderOptions.h"

namespace render {
class RenderSystem;
}

namespace tavrik {

class DevTools;
class UiOverlayDrawer;

// One run of the game: the engine runtime with its frame systems, the saved data in its
// folder, the scenes registered. Headless sessions use the null backends (no window, no sound
// device); a window session opens the OpenGL window, joins its input and screen to the UI,
// draws the UI over the scene and plays sound through the audio device when asked to.
//
// The session holds its data dir for its whole life: a second game on the same folder gets
// DataError() instead of a session, as does a folder whose saved data cannot be read. Such a
// session has no runtime and must not be booted.
class GameSession {
public:
    struct Setup {
        std::filesystem::path dataDir;  // empty: $XDG_DATA_HOME/tavrik, or see throwawayData
        // With no dataDir: a fresh temporary folder, removed when the session ends, so tools
        // never touch the player's saved data.
        bool throwawayData = false;
        // Saved data (and the service stores beside it) in memory only, for bot bouts by the
        // thousand: nothing touches the disk. Wins over the two above.
        bool memoryData = false;
        std::optional<unsigned> seed;
        bool headless = true;
        render::RenderOptions window;  // a window session's window (its backend is always Gl)
        bool sound = true;             // a window session opens the audio device
        // the developer tools: --debug NAME=VALUE (checked already), --language, --debug-panel
        std::vector<std::pair<std::string, std::string>> debug;
        std::string language;
        bool debugPanel = false;
    };

    explicit GameSession(const Setup& setup);
    ~GameSession();

    engine::Runtime& Runtime() { return *runtime_; }
    const std::filesystem::path& DataDir() const { return dataDir_; }
    // Why the saved data cannot be used (the folder is in use by another game, or its store
    // is busy or unreadable); empty when the session is ready.
    const std::string& DataError() const { return dataError_; }
    static std::filesystem::path PreferenceFile(const std::filesystem::path& dataDir);

    // The render system of a window session (none headless).
    render::RenderSystem* Renderer() const { return renderer_; }
    // Why the window of a window session did not open (empty when it did, or headless).
    const std::string& WindowError() const { return windowError_; }

    // Loads "Loading" and applies the --debug values and commands; the first frames then bring
    // up "Main".
    void Boot();
    DevTools& Tools() { return *devTools_; }

    static constexpr float HeadlessFrameTime = 1.0f / 60.0f;

private:
    void OpenWindow(const Setup& setup);
    bool OpenData(const Setup& setup);

    std::filesystem::path dataDir_;
    bool dataDirIsThrowaway_ = false;
    prefs::DataDirLock dataLock_;
    std::string dataError_;
    std::unique_ptr<UiOverlayDrawer> uiDrawer_;
    std::unique_ptr<engine::Runtime> runtime_;
    render::RenderSystem* renderer_ = nullptr;
    DevTools* devTools_ = nullptr;  // a frame system of the runtime
    std::string windowError_;
};

}  // namespace tavrik
