#include "app/ScreenshotRun.h"

#include <iostream>

#include "app/GameSession.h"
#include "app/ServiceOptions.h"
#include "app/SettingOverrides.h"
#include "app/SimActions.h"
#include "app/SimScript.h"
#include "app/TraceWriter.h"
#include "game/data/Data.h"
#include "platform/engine/Log.h"
#include "platform/render/RenderSystem.h"

namespace tavrik {

namespace {
constexpr const char* kWho = "tavrik --screenshot: ";
}

int RunScreenshot(const AppOptions& options) {
    SimScript script;
    if (!options.scriptFile.empty()) {
        auto loaded = LoadSimScript(options.scriptFile);
        if (auto* err = std::get_if<ScriptError>(&loaded)) {
            std::cerr << kWho << err->message << "\n";
            return 2;
        }
        script = std::get<SimScript>(loaded);
    }
    // before the level is saved, so that a bad pair changes nothing
    std::string setError;
    if (!ApplySettingOverrides(options.sets, &setError)) {
        std::cerr << kWho << setError << "\n";
        return 2;
    }

    if (!render::RenderSystem::HasDisplay()) {
        std::cerr << kWho
                  << "there is no display; the picture is rendered by the game's window.\n"
                     "On a machine without a screen run it on a virtual one:\n"
                     "    xvfb-run -a -s \"-screen 0 1280x1024x24\" tavrik --screenshot FILE "
                     "--frames N\n";
        return 1;
    }
    std::string serviceError;
    if (!UseServiceOptions(options, &serviceError)) {
        std::cerr << kWho << serviceError << "\n";
        return 2;
    }
    engine::Log::SetConsoleMinLevel(engine::LogLevel::Warning);
    GameSession::Setup setup;
    setup.dataDir = options.dataDir;
    setup.throwawayData = true;  // a picture taken at --level N must not move the player there
    setup.seed = options.seed;
    setup.debug = options.debug;
    setup.language = options.language;
    setup.debugPanel = options.debugPanel;
    setup.headless = false;
    setup.sound = false;
    setup.window.hidden = true;
    setup.window.vsync = false;
    setup.window.framePacing = false;  // as fast as it renders: frames run on game time
    if (options.windowSize) {
        setup.window.width = options.windowSize->first;
        setup.window.height = options.windowSize->second;
    }
    GameSession session(setup);
    if (!session.DataError().empty()) {
        std::cerr << kWho << session.DataError() << "\n";
        return 3;
    }
    if (!session.WindowError().empty()) {
        std::cerr << kWho << "the window cannot open: " << session.WindowError() << "\n";
        return 1;
    }
    if (options.level) HyperCasualTemplate::Data::SetCurrentLevel(*options.level);

    TraceWriter trace;  // not written: the actions report through the log
    SimActions actions(script, trace);
    session.Runtime().AddSystem<SimActionSystem>(&actions);
    session.Boot();

    render::RenderSystem& rs = *session.Renderer();
    std::optional<render::ScreenshotResult> result;
    rs.RequestScreenshot(options.frames, options.screenshotFile,
                         [&](const render::ScreenshotResult& r) { result = r; });
    engine::Runtime& rt = session.Runtime();
    // frames run on game time, and a fetch is waited for as a sim waits for it: the picture
    // of frame N is the same on every run
    while (!result && !rs.QuitRequested()) {
        SettleHeadlessServices();
        rt.Frame(GameSession::HeadlessFrameTime);
    }
    if (!result) {
        std::cerr << kWho << "the window was closed before frame " << options.frames << "\n";
        return 1;
    }
    if (!result->ok) {
        std::cerr << kWho << result->message << "\n";
        return 1;
    }
    std::cout << result->message << "\n";
    return 0;
}

}  // namespace tavrik
