#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/System.h"

namespace devpanel {
class DebugPanel;
}
namespace render {
class RenderSystem;
}
namespace TavrikBattle {
class DebugOptions;
class ScreenSampler;
}  // namespace TavrikBattle

namespace tavrik {

// The developer tools of one run of the game: the language the captions use (--language), the
// debug options object with the --debug values given (registered as the current one), and in a
// window the debug panel over the game (F1 or a three-finger tap; --debug-panel opens it at
// once), with the screen metrics, every setting's value and source, and the time-scale slider;
// capture mode hides the screens of every scene.
class DevTools final : public engine::System {
public:
    struct Setup {
        std::vector<std::pair<std::string, std::string>> debug;  // NAME=VALUE; a command: NAME, ""
        std::string language;                                    // empty: the desktop's
        bool openPanel = false;
    };

    explicit DevTools(Setup setup);
    ~DevTools() override;

    // Sets the --debug values. They were checked on the command line; one that is refused now
    // is logged as an error and skipped.
    void ApplyValues();
    // Runs the --debug commands, in order.
    void RunCommands();
    // Puts the panel on the window of `renderer`.
    void AttachWindow(render::RenderSystem& renderer);
    // Takes the panel off the window again (before the window goes).
    void DetachWindow();

    TavrikBattle::DebugOptions& Options() { return *options_; }
    devpanel::DebugPanel* Panel() const { return panel_.get(); }

    // Checks --debug pairs against the options' names, kinds and ranges; false with a message
    // naming the option and what it takes.
    static bool CheckDebugArguments(const std::vector<std::pair<std::string, std::string>>& debug,
                                    std::string* error);

    // engine::System
    void OnSceneLoaded(const std::string& name) override;

private:
    Setup setup_;
    std::unique_ptr<TavrikBattle::DebugOptions> options_;
    std::unique_ptr<devpanel::DebugPanel> panel_;
    render::RenderSystem* renderer_ = nullptr;
    std::vector<int> hooks_;
    TavrikBattle::ScreenSampler* sampler_ = nullptr;
};

}  // namespace tavrik
