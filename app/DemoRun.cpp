/*
 * Lets a bot play the game in one GameSession and prints a line for each bout and a closing total.
 * RunDemo adds the BotPlayer and then a BoutWatcher, whose callback feeds the Tally and reads the
 * bot's taps to word the line. The frame loop runs until the time is up, the window asks to quit
 * or SIGINT sets a flag, and the totals are printed after it in all three cases.
 */
#include "app/DemoRun.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <iostream>
#include <random>

#include "app/GameSession.h"
#include "game/bot/BotPlayer.h"
#include "game/data/Data.h"
#include "platform/engine/Log.h"
#include "platform/render/RenderSystem.h"

namespace tavrik {

namespace {

using TavrikBattle::BotPlayer;
using TavrikBattle::BoutRecord;
using TavrikBattle::BoutWatcher;

constexpr float kDefaultStrength = 0.8f;  // good enough to get somewhere

// The handler does nothing but set this flag, since little else is allowed inside a signal
// handler. The loop reads it between frames, so a frame under way is completed first.
volatile std::sig_atomic_t g_interrupted = 0;

extern "C" void OnInterrupt(int) {
    g_interrupted = 1;
}

// Bouts so far, for the closing line.
struct Tally {
    int bouts = 0, won = 0, lost = 0, timedOut = 0;
    long coins = 0;
    int firstLevel = 0, lastLevel = 0;

    // An outcome other than these three raises only `bouts`, so won, lost and timed out need not
    // add up to it. `bouts` is raised first, which is why the first record is recognised by 1, not
    // 0.
    void Add(const BoutRecord& r) {
        ++bouts;
        if (r.outcome == BoutRecord::Outcome::Won) ++won;
        if (r.outcome == BoutRecord::Outcome::Lost) ++lost;
        if (r.outcome == BoutRecord::Outcome::TimedOut) ++timedOut;
        coins += r.coins;
        if (bouts == 1) firstLevel = r.level;
        lastLevel = r.level;
    }
};

std::string Fixed(double v, int decimals) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    return buf;
}

// As given: "30", "1.5".
std::string Seconds(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

uint64_t BotSeed(const AppOptions& o) {
    if (o.seed) return *o.seed;
    // Two draws fill the high and low halves of the seed. The cast must come before the shift,
    // because shifting a 32-bit value by 32 is undefined.
    return (static_cast<uint64_t>(std::random_device{}()) << 32) | std::random_device{}();
}

}  // namespace

// The secret skin is mentioned only after a win; for other outcomes the flag is ignored. A won
// bout with both offers refused ends in "no thanks, secret skin declined, next level".
std::string DemoBoutLine(int bout, const BoutRecord& r, bool declinedSecretSkin) {
    char buf[240];
    std::string then = "retry";  // a bout called off
    if (r.outcome == BoutRecord::Outcome::Won) {
        then = r.offerTaken ? "claimed" : "no thanks";
        if (declinedSecretSkin) then += ", secret skin declined";
        then += ", next level";
    } else if (r.outcome == BoutRecord::Outcome::Lost) {
        then = r.offerTaken ? "power-up retry" : "retry";
    }
    std::snprintf(buf, sizeof buf,
                  "bout %3d  level %3d %-6s %-9s %6.1f s  hits %2d given %2d taken  EX %d  "
                  "coins %+5d  then %s",
                  bout, r.level, r.bonusLevel ? "bonus" : "", BoutRecord::OutcomeName(r.outcome),
                  r.seconds, r.hitsGiven, r.hitsTaken, r.exAttacks, r.coins, then.c_str());
    return buf;
}

// Returns 1 when a window is wanted but there is no display or it fails to open, and 0 once the
// loop has run, even if it was interrupted.
int RunDemo(const AppOptions& options) {
    const bool window = options.mode != AppOptions::Mode::Headless;
    if (window && !render::RenderSystem::HasDisplay()) {
        std::cerr << "tavrik --demo: there is no display to open a window on.\n"
                     "Watch it headless instead:\n    tavrik --headless --demo --seconds 30\n";
        return 1;
    }

    GameSession::Setup setup;
    setup.dataDir = options.dataDir;
    // With no folder named, the preferences are opened in memory, so the bot's progress leaves
    // nothing behind on disk.
    setup.memoryData = options.dataDir.empty();
    setup.seed = options.seed;
    setup.headless = !window;
    GameSession session(setup);
    if (window && !session.WindowError().empty()) {
        std::cerr << "tavrik --demo: the window cannot open: " << session.WindowError() << "\n";
        return 1;
    }
    engine::Log::SetConsoleMinLevel(engine::LogLevel::Warning);
    // Placed after the session has opened the saved data and before Boot loads the first scene.
    if (options.level) HyperCasualTemplate::Data::SetCurrentLevel(*options.level);

    BotPlayer::Setup bot;
    bot.seed = BotSeed(options);
    bot.strength = static_cast<float>(options.strength.value_or(kDefaultStrength));
    engine::Runtime& rt = session.Runtime();
    const BotPlayer* player = rt.AddSystem<BotPlayer>(bot);
    Tally tally;
    BoutWatcher* watcher = rt.AddSystem<BoutWatcher>([&tally, player](const BoutRecord& r) {
        // Counted before printing, so tally.bouts is already this bout's own number, starting from
        // 1.
        tally.Add(r);
        // the record closes as the scene goes, before the bot forgets the scene's taps
        const std::vector<std::string>& taps = player->Tapped();
        const bool declined =
            std::find(taps.begin(), taps.end(), "OnClickCancelGetSkinButton") != taps.end();
        std::cout << DemoBoutLine(tally.bouts, r, declined) << std::endl;
    });

    std::cout << "The bot plays from level " << HyperCasualTemplate::Data::CurrentLevel()
              << " at strength " << Fixed(bot.strength, 2)
              << (options.seconds ? " for " + Seconds(*options.seconds) + " s" : std::string())
              << (window ? "; close the window to stop." : "; Ctrl-C stops.") << std::endl;

    // Cleared before the handler goes in, so that an interrupt left from an earlier run cannot end
    // this one at once. The previous handler is put back after the loop.
    g_interrupted = 0;
    auto previous = std::signal(SIGINT, OnInterrupt);
    session.Boot();

    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    Clock::time_point last = start;
    // Headless, every frame keeps this fixed step, so game time advances independently of real
    // time. In a window it serves the first frame only.
    float delta = GameSession::HeadlessFrameTime;
    render::RenderSystem* rs = session.Renderer();
    while (!g_interrupted && !(rs && rs->QuitRequested())) {
        // Checked before the frame and against real time: a limit of 0 runs no frame, and a bout
        // may be cut off midway.
        if (options.seconds &&
            std::chrono::duration<double>(Clock::now() - start).count() >= *options.seconds)
            break;
        rt.Frame(delta);
        // The limit is in game seconds. A bout that is already decided is left alone, however long
        // it took, so its result is not replaced by a time-out.
        if (watcher->InBout() && !watcher->Decided() &&
            watcher->FightSeconds() > kDemoBoutTimeLimit) {
            watcher->TimeOut();
            BotPlayer::GoOn(false);
        }
        if (window) {
            // real time drives the window's frames, as when a player plays
            const Clock::time_point now = Clock::now();
            delta = std::chrono::duration<float>(now - last).count();
            last = now;
        }
    }
    std::signal(SIGINT, previous);
    // Comes before the totals are printed, so that a record still handed to the callback here is
    // counted in them.
    watcher->Finish();

    const double real = std::chrono::duration<double>(Clock::now() - start).count();
    std::cout << tally.bouts << (tally.bouts == 1 ? " bout" : " bouts") << " in " << Fixed(real, 1)
              << " s: " << tally.won << " won, " << tally.lost << " lost";
    if (tally.timedOut) std::cout << ", " << tally.timedOut << " timed out";
    // Without a bout the levels would read "0 to 0", so that part is left out.
    if (tally.bouts)
        std::cout << "; levels " << tally.firstLevel << " to " << tally.lastLevel << "; "
                  << tally.coins << " coins";
    std::cout << std::endl;
    return 0;
}

}  // namespace tavrik
