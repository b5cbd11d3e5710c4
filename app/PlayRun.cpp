#include "app/PlayRun.h"

#include <chrono>
#include <iostream>

#include "app/GameSession.h"
#include "game/data/Data.h"
#include "game/services/AdStandIn.h"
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
    engine::Log::SetConsoleMinLevel(engine::LogLevel::Warning);
    GameSession::Setup setup;
    setup.dataDir = options.dataDir;
    setup.seed = options.seed;
    setup.headless = false;
    if (options.windowSize) {
        setup.window.width = options.windowSize->first;
        setup.window.height = options.windowSize->second;
    }
    GameSession session(setup);
    if (!session.WindowError().empty()) {
        SayNoDisplay("the window cannot open: " + session.WindowError());
        return 1;
    }
    if (options.level) HyperCasualTemplate::Data::SetCurrentLevel(*options.level);
    // in the window the player watches (or closes) the ads
    ThirdParty::AdStandIn::Current().AskThePlayer();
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
