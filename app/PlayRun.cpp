#include "app/PlayRun.h"

#include <chrono>
#include <iostream>
#include <vector>

#include <SDL.h>
#include <fcntl.h>
#include <spawn.h>

#include "app/GameSession.h"
#include "app/ServiceOptions.h"
#include "game/data/Data.h"
#include "game/services/AdDisplay.h"
#include "platform/engine/Log.h"
#include "platform/render/RenderSystem.h"
#include "platform/sdk/ApplicationFocus.h"
#include "platform/sdk/LocalNotifications.h"

namespace tavrik {

namespace {

void SayNoDisplay(const std::string& why) {
    std::cerr << "tavrik: " << why << ".\n"
              << "Run headless instead, for example a scripted run:\n"
                 "    tavrik sim --seconds 20 --trace -\n"
                 "(tavrik --help lists every mode.)\n";
}

// A reminder that comes due after the game has closed is shown by a small deliverer of its
// own (`tavrik reminders --deliver --wait`), started here in a session of its own so it
// outlives the game, and gone once nothing is scheduled.
void StartReminderDeliverer(const std::filesystem::path& dataDir) {
    if (sdk::LocalNotifications::Shared().Scheduled().empty()) return;
    std::string self = "/proc/self/exe", dir = dataDir.string();
    std::vector<std::string> args = {"tavrik", "reminders",  "--deliver",
                                     "--wait", "--data-dir", dir};
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSID);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    for (int fd : {0, 1, 2})
        posix_spawn_file_actions_addopen(&files, fd, "/dev/null", fd == 0 ? O_RDONLY : O_WRONLY, 0);
    pid_t pid = 0;
    if (posix_spawn(&pid, self.c_str(), &files, &attr, argv.data(), environ) != 0)
        engine::Log::Warning(
            "The reminder deliverer did not start; a reminder due while the game "
            "is closed shows at its next start");
    posix_spawn_file_actions_destroy(&files);
    posix_spawnattr_destroy(&attr);
}

}  // namespace

int RunPlay(const AppOptions& options) {
    if (!render::RenderSystem::HasDisplay()) {
        SayNoDisplay("there is no display to open a window on");
        return 1;
    }
    std::string serviceError;
    if (!UseServiceOptions(options, &serviceError)) {
        std::cerr << "tavrik: " << serviceError << "\n";
        return 2;
    }
    GameSession::Setup setup;
    setup.dataDir = options.dataDir;
    setup.seed = options.seed;
    setup.debug = options.debug;
    setup.language = options.language;
    setup.debugPanel = options.debugPanel;
    setup.headless = false;
    if (options.windowSize) {
        setup.window.width = options.windowSize->first;
        setup.window.height = options.windowSize->second;
    }
    GameSession session(setup);
    if (!session.DataError().empty()) {
        std::cerr << "tavrik: " << session.DataError() << "\n";
        return 3;
    }
    if (!session.WindowError().empty()) {
        SayNoDisplay("the window cannot open: " + session.WindowError());
        return 1;
    }
    // The start-up lines (what draws, what sounds or that nothing does) show; the game's own
    // info chatter from here on does not.
    engine::Log::SetConsoleMinLevel(engine::LogLevel::Warning);
    if (options.level) HyperCasualTemplate::Data::SetCurrentLevel(*options.level);
    // in the window the player watches (or closes) the ads
    ThirdParty::AdDisplay::Current().AskThePlayer();
    session.Boot();

    // Real time drives the frames; the window holds them to the target rate, and the engine
    // caps a long frame's game time so a stall never turns into a leap.
    using Clock = std::chrono::steady_clock;
    engine::Runtime& rt = session.Runtime();
    render::RenderSystem& rs = *session.Renderer();
    // The reminder is handed over whenever the window loses the player's attention.
    rs.AddRawEventHook([](const void* raw) {
        const auto* ev = static_cast<const SDL_Event*>(raw);
        if (ev->type == SDL_WINDOWEVENT && ev->window.event == SDL_WINDOWEVENT_FOCUS_LOST)
            sdk::ApplicationFocus::Set(false);
        if (ev->type == SDL_WINDOWEVENT && ev->window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
            sdk::ApplicationFocus::Set(true);
        return false;
    });
    Clock::time_point last = Clock::now();
    float delta = GameSession::HeadlessFrameTime;
    while (!rs.QuitRequested()) {
        rt.Frame(delta);
        const Clock::time_point now = Clock::now();
        delta = std::chrono::duration<float>(now - last).count();
        last = now;
    }
    CloseServices();
    StartReminderDeliverer(session.DataDir());
    return 0;
}

}  // namespace tavrik
