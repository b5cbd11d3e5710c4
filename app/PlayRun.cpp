#include "app/PlayRun.h"

#include <chrono>
#include <iostream>

#include "app/GameSession.h"
#include "game/data/Data.h"
#include "platform/engine/Log.h"
#include "platform/render/RenderSystem.h"

namespace tavrik {

namespace {

void SayNoDisplay(const std::string& why) {
    std::cerr << "tavrik: " << why << ".\n"
              << "Run headless instead, for example a scripted run:\n"
                 "    tavrik sim --seconds 20 --trace -\n"
                 "(tavrik --help lists every mode.)\n";
}

}  // namespace

int RunPlay(const AppOptions& options) {
    if (!render::RenderSystem::HasDisplay()) {
        SayNoDisplay("there is no display to open a window on");
        return 1;
    }
    GameSession::Setup setup;
    setup.dataDir = options.dataDir;
    setup.seed = options.seed;
    setup.debug = options.debug;
    setup.language = options.language;
    setup.debugPanel = options.debugPanel;
    setup.headless = false;
    GameSession session(setup);
    if (!session.WindowError().empty()) {
        SayNoDisplay("the window cannot open: " + session.WindowError());
        return 1;
    }
    // The start-up lines (what draws, what sounds or that nothing does) show; the game's own
    // info chatter from here on does not.
    engine::Log::SetConsoleMinLevel(engine::LogLevel::Warning);
    if (options.level) HyperCasualTemplate::Data::SetCurrentLevel(*options.level);
    session.Boot();

    // Real time drives the frames; the window holds them to the target rate, and the engine
    // caps a long frame's game time so a stall never turns into a leap.
    using Clock = std::chrono::steady_clock;
    engine::Runtime& rt = session.Runtime();
    render::RenderSystem& rs = *session.Renderer();
    Clock::time_point last = Clock::now();
    float delta = GameSession::HeadlessFrameTime;
    while (!rs.QuitRequested()) {
        rt.Frame(delta);
        const Clock::time_point now = Clock::now();
        delta = std::chrono::duration<float>(now - last).count();
        last = now;
    }
    return 0;
}

}  // namespace tavrik
