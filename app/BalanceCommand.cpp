#include "app/BalanceCommand.h"

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <thread>

#include "app/GameSession.h"
#include "app/Plot.h"
#include "app/SettingOverrides.h"
#include "game/bot/BotPlayer.h"
#include "game/core/GameManager.h"
#include "game/data/Data.h"
#include "platform/engine/Log.h"

namespace tavrik {

namespace {

using TavrikBattle::BotPlayer;
using TavrikBattle::BoutRecord;
using TavrikBattle::BoutWatcher;

constexpr double kDefaultStrength = 0.5;  // a player who wins the first levels, not all
constexpr uint64_t kDefaultSeed = 1;
// Game seconds from a result to going on, as a quick player takes them.
constexpr float kResultPause = 0.5f;
// A worker takes this many bouts at most before the next worker starts on the rest.
constexpr size_t kMaxBoutsPerWorker = 16;
// For tests of the crash report only: "LEVEL/BOUT" makes the worker of that bout die in it.
constexpr const char* kCrashHook = "TAVRIK_BALANCE_CRASH_AT";

// --- one worker ------------------------------------------------------------------------

bool WriteAll(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

bool IsCrashHook(const BalanceBout& b) {
    const char* at = std::getenv(kCrashHook);
    return at && std::string(at) == std::to_string(b.level) + "/" + std::to_string(b.index);
}

// The child's whole life: each bout is announced, played and reported on `fd`.
[[noreturn]] void RunWorker(int fd, const std::vector<BalanceBout>& bouts, const BalanceRun& run) {
    engine::Log::SetConsole(false);
    WarmUpForBouts(run.seed);
    for (size_t i = 0; i < bouts.size(); ++i) {
        WriteAll(fd, nlohmann::json{{"start", i}}.dump() + "\n");
        if (IsCrashHook(bouts[i])) std::abort();
        BalanceBout b = bouts[i];
        b.record = PlayBalanceBout(b.level, b.seed, run.strength);
        nlohmann::ordered_json line = BoutJson(b);
        line["i"] = i;
        if (!WriteAll(fd, line.dump() + "\n")) break;
    }
    ::close(fd);
    std::_Exit(0);
}

std::string HowItDied(int status) {
    if (WIFSIGNALED(status)) {
        const int sig = WTERMSIG(status);
        const char* name = ::strsignal(sig);
        return "killed by signal " + std::to_string(sig) + (name ? std::string(", ") + name : "");
    }
    if (WIFEXITED(status)) return "exited with status " + std::to_string(WEXITSTATUS(status));
    return "stopped";
}

struct Worker {
    pid_t pid = -1;
    int fd = -1;
    std::vector<size_t> bouts;  // indices into the run's bouts
    std::vector<bool> done;
    std::optional<size_t> playing;  // announced, not reported
    std::string pending;            // a line not yet complete
};

}  // namespace

BoutRecord PlayBalanceBout(int level, uint64_t seed, double strength) {
    GameSession::Setup setup;
    setup.memoryData = true;
    setup.seed = static_cast<unsigned>(seed ^ (seed >> 32));
    GameSession session(setup);
    HyperCasualTemplate::Data::SetCurrentLevel(level);
    // a lost bout before this one in the worker may have earned its retry a power-up
    TavrikBattle::GameManager::ResetRewardPowupLevel();

    BotPlayer::Setup bot;
    bot.seed = seed;
    bot.strength = static_cast<float>(strength);
    bot.resultPause = kResultPause;
    engine::Runtime& rt = session.Runtime();
    rt.AddSystem<BotPlayer>(bot);
    std::optional<BoutRecord> record;
    BoutWatcher* watcher = rt.AddSystem<BoutWatcher>([&record](const BoutRecord& r) {
        if (!record) record = r;
    });
    session.Boot();
    // Bounded even if the game never reached its fight or never left its result screen: the
    // fight, a bonus flight (30 s at most), the result screen and the bot's patience with it.
    const int64_t maxFrames =
        static_cast<int64_t>((kBalanceBoutTimeLimit + 40.0 + BotPlayer::kResultPatience) /
                             GameSession::HeadlessFrameTime);
    while (!record && rt.GetClock().frameCount < maxFrames) {
        rt.Frame(GameSession::HeadlessFrameTime);
        if (watcher->InBout() && !watcher->Decided() &&
            watcher->FightSeconds() > kBalanceBoutTimeLimit) {
            watcher->TimeOut();
            watcher->Finish();
        }
    }
    // a decided bout still on its result screen counts as decided, with the coins paid so far
    if (!record) watcher->Finish();
    if (!record) {
        BoutRecord r;
        r.level = level;
        r.seconds = kBalanceBoutTimeLimit;
        record = r;
    }
    return *record;
}

void WarmUpForBouts(uint64_t seed) {
    GameSession::Setup setup;
    setup.memoryData = true;
    setup.seed = static_cast<unsigned>(seed ^ (seed >> 32));
    GameSession session(setup);
    session.Boot();
    session.Runtime().Frames(3, GameSession::HeadlessFrameTime);
}

std::vector<BalanceBout> PlayInWorkers(const BalanceRun& run, std::vector<BalanceBout> bouts,
                                       int jobs, const std::function<void(int, int)>& progress) {
    const size_t all = bouts.size();
    const size_t workersWanted = std::max<size_t>(1, static_cast<size_t>(jobs));
    const size_t chunk = std::clamp<size_t>(all / (workersWanted * 4), 1, kMaxBoutsPerWorker);
    std::deque<std::vector<size_t>> queue;
    for (size_t i = 0; i < all; i += chunk) {
        std::vector<size_t> part;
        for (size_t k = i; k < std::min(all, i + chunk); ++k)
            part.push_back(k);
        queue.push_back(part);
    }

    std::vector<Worker> workers;
    int finished = 0;
    auto report = [&] {
        if (progress) progress(finished, static_cast<int>(all));
    };
    auto start = [&](std::vector<size_t> part) {
        int fds[2];
        if (::pipe(fds) != 0) {
            for (size_t k : part)
                bouts[k].crash = std::string("no worker could start: ") + std::strerror(errno);
            finished += static_cast<int>(part.size());
            return;
        }
        std::cout.flush();
        std::cerr.flush();
        std::fflush(nullptr);
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::close(fds[0]);
            for (const Worker& w : workers)
                ::close(w.fd);
            std::vector<BalanceBout> mine;
            for (size_t k : part)
                mine.push_back(bouts[k]);
            RunWorker(fds[1], mine, run);
        }
        ::close(fds[1]);
        if (pid < 0) {
            ::close(fds[0]);
            for (size_t k : part)
                bouts[k].crash = std::string("no worker could start: ") + std::strerror(errno);
            finished += static_cast<int>(part.size());
            return;
        }
        Worker w;
        w.pid = pid;
        w.fd = fds[0];
        w.bouts = std::move(part);
        w.done.assign(w.bouts.size(), false);
        workers.push_back(std::move(w));
    };
    auto take = [&](Worker& w, const std::string& text) {
        nlohmann::json j;
        try {
            j = nlohmann::json::parse(text);
        } catch (const std::exception&) {
            return;
        }
        if (j.contains("start")) {
            w.playing = j["start"].get<size_t>();
            return;
        }
        auto bout = BoutFromJson(j);
        const size_t i = j.value("i", w.bouts.size());
        if (i >= w.bouts.size() || !std::holds_alternative<BalanceBout>(bout)) return;
        bouts[w.bouts[i]].record = std::get<BalanceBout>(bout).record;
        w.done[i] = true;
        w.playing.reset();
        ++finished;
        report();
    };
    // The worker is gone: the bout it was in is marked with how it died; the ones it did not
    // reach go to a new worker.
    auto bury = [&](Worker& w) {
        ::close(w.fd);
        int status = 0;
        while (::waitpid(w.pid, &status, 0) < 0 && errno == EINTR) {
        }
        const bool clean = WIFEXITED(status) && WEXITSTATUS(status) == 0;
        // Died between bouts: the next one is blamed, so a worker that cannot start at all
        // does not go round for ever.
        if (!clean && !w.playing)
            for (size_t i = 0; i < w.bouts.size() && !w.playing; ++i)
                if (!w.done[i]) w.playing = i;
        std::vector<size_t> rest;
        for (size_t i = 0; i < w.bouts.size(); ++i) {
            if (w.done[i]) continue;
            if (!clean && w.playing && *w.playing == i) {
                bouts[w.bouts[i]].crash = HowItDied(status);
                ++finished;
                report();
            } else {
                rest.push_back(w.bouts[i]);
            }
        }
        if (!rest.empty()) {
            if (clean) {
                // finished without reporting them: nothing to gain from trying again
                for (size_t k : rest)
                    bouts[k].crash = "the worker ended without playing it";
                finished += static_cast<int>(rest.size());
                report();
            } else {
                queue.push_front(rest);
            }
        }
    };

    report();
    while (!queue.empty() || !workers.empty()) {
        while (!queue.empty() && workers.size() < workersWanted) {
            std::vector<size_t> part = std::move(queue.front());
            queue.pop_front();
            start(std::move(part));
        }
        if (workers.empty()) continue;
        std::vector<pollfd> fds;
        for (const Worker& w : workers)
            fds.push_back({w.fd, POLLIN, 0});
        if (::poll(fds.data(), fds.size(), -1) < 0) {
            if (errno == EINTR) continue;
            break;
        }
        for (size_t k = workers.size(); k-- > 0;) {
            if (!(fds[k].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            Worker& w = workers[k];
            char buf[4096];
            const ssize_t n = ::read(w.fd, buf, sizeof buf);
            if (n < 0 && errno == EINTR) continue;
            if (n > 0) {
                w.pending.append(buf, static_cast<size_t>(n));
                for (size_t nl; (nl = w.pending.find('\n')) != std::string::npos;) {
                    take(w, w.pending.substr(0, nl));
                    w.pending.erase(0, nl + 1);
                }
                continue;
            }
            bury(w);
            workers.erase(workers.begin() + static_cast<long>(k));
        }
    }
    return bouts;
}

namespace {

// A bar on the terminal while the bouts come in; nothing when stderr is not one.
class ProgressBar {
public:
    ProgressBar() : shown_(::isatty(STDERR_FILENO) == 1), start_(Clock::now()) {}
    ~ProgressBar() { Clear(); }

    void Show(int done, int all) {
        if (!shown_ || all <= 0) return;
        const Clock::time_point now = Clock::now();
        if (done < all && now - last_ < std::chrono::milliseconds(100)) return;
        last_ = now;
        constexpr int kWidth = 30;
        const int filled = static_cast<int>(static_cast<long>(kWidth) * done / all);
        std::string bar(static_cast<size_t>(filled), '#');
        bar.resize(kWidth, '.');
        const double seconds = std::chrono::duration<double>(now - start_).count();
        std::fprintf(stderr, "\r[%s] %d/%d bouts  %.0f s ", bar.c_str(), done, all, seconds);
        std::fflush(stderr);
        drawn_ = true;
    }
    void Clear() {
        if (!drawn_) return;
        std::fprintf(stderr, "\r%*s\r", 60, "");
        std::fflush(stderr);
        drawn_ = false;
    }

private:
    using Clock = std::chrono::steady_clock;
    bool shown_;
    bool drawn_ = false;
    Clock::time_point start_;
    Clock::time_point last_;
};

int Report(const BalanceRun& run, const std::vector<BalanceBout>& bouts, const AppOptions& o) {
    const std::vector<LevelSummary> levels = Summarise(run, bouts);
    if (!o.plotFile.empty()) {
        std::string error;
        if (!WriteBalancePlot(run, levels, o.plotFile, &error)) {
            std::cerr << "tavrik balance: " << error << "\n";
            return 1;
        }
    }
    bool crashed = false;
    for (const BalanceBout& b : bouts) {
        if (!b.Crashed()) continue;
        crashed = true;
        // in the table too; the JSON's readers are programs, so people hear it here
        if (o.json)
            std::cerr << "tavrik balance: level " << b.level << ", bout " << b.index << " (seed "
                      << b.seed << "): the worker crashed (" << b.crash << ")\n";
    }
    if (o.json)
        std::cout << ReportJson(run, bouts, levels).dump(1) << "\n";
    else
        std::cout << FormatTable(run, levels, bouts);
    // the report is whole, but a run with a crash is not a clean one
    return crashed ? 1 : 0;
}

int Merge(const AppOptions& o) {
    auto merged = MergeReports(o.mergeFiles);
    if (auto* err = std::get_if<std::string>(&merged)) {
        std::cerr << "tavrik balance merge: " << *err << "\n";
        return 2;
    }
    const MergedRuns& m = std::get<MergedRuns>(merged);
    if (m.missing > 0)
        std::cerr << "tavrik balance merge: " << m.missing
                  << " bouts of the run are in none of the files; the table counts the rest\n";
    return Report(m.run, m.bouts, o);
}

}  // namespace

int RunBalance(const AppOptions& o) {
    if (o.merge) return Merge(o);
    // Before the workers start: each inherits the run's setting values.
    std::string setError;
    if (!ApplySettingOverrides(o.sets, &setError)) {
        std::cerr << "tavrik balance: " << setError << "\n";
        return 2;
    }

    BalanceRun run;
    run.firstLevel = o.rangeFirst;
    run.lastLevel = o.rangeLast;
    run.boutsPerLevel = o.bouts;
    run.strength = o.strength.value_or(kDefaultStrength);
    run.seed = o.seed.value_or(kDefaultSeed);
    run.shardIndex = o.shardIndex;
    run.shardCount = o.shardCount;
    run.sets = o.sets;
    const int jobs =
        o.jobs > 0 ? o.jobs : std::max(1, static_cast<int>(std::thread::hardware_concurrency()));

    const auto started = std::chrono::steady_clock::now();
    std::vector<BalanceBout> bouts;
    {
        ProgressBar bar;
        bouts = PlayInWorkers(run, run.SliceBouts(), jobs,
                              [&bar](int done, int all) { bar.Show(done, all); });
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    const int code = Report(run, bouts, o);
    char line[160];
    std::snprintf(line, sizeof line, "%zu bouts in %.1f s (%.1f bouts a second, %d workers)\n",
                  bouts.size(), seconds, seconds > 0 ? bouts.size() / seconds : 0.0, jobs);
    std::cerr << line;
    return code;
}

}  // namespace tavrik
