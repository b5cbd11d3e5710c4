// Every figure of bench/README.md, each beside its peer, measured in one run:
//
//     build/release/bench/ratios            (under xvfb-run for the windowed start-up)
//     build/release/bench/ratios --frames   (the bout frames alone)
//     build/release/bench/ratios --startup  (the headless start-up alone)
//
// bout frames played by the bot (mean, p99, worst) against the phone's 16.7 ms frame and the
// 0.1 ms budget; game time against real time; start-up to the first frame of "Main", headless
// and windowed, against a bare start of the executable; peak memory of a headless bout against
// the 64 MB budget; a bus send with three handlers against three direct calls and against
// boost::signals2 with three slots; a saved value against a whole-file JSON rewrite, both made
// durable; balance throughput on every core against one worker.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <vector>

#if __has_include(<boost/signals2.hpp>)
#include <boost/signals2.hpp>
#define TAVRIK_HAVE_SIGNALS2 1
#endif

#include <nlohmann/json.hpp>

#include "app/GameSession.h"
#include "game/bot/BotPlayer.h"
#include "game/bot/BoutWatcher.h"
#include "game/core/GameEventManager.h"
#include "game/data/Data.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/render/RenderSystem.h"
#include "platform/sdk/Analytics.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using tavrik::GameSession;

namespace {

double Seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

// CPU time of this thread: a frame's cost without the time the machine gave to others (the
// figures are taken on machines shared with other work).
double ThreadSeconds() {
    timespec ts{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return ts.tv_sec + ts.tv_nsec * 1e-9;
}

// The clock `perf record -k CLOCK_MONOTONIC` stamps its samples with.
double MonotonicSeconds() {
    timespec ts{};
    ::clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec + ts.tv_nsec * 1e-9;
}

// --- bout frames -----------------------------------------------------------------------------

struct FrameFigures {
    double mean = 0, p99 = 0, worst = 0;  // seconds, frames of a bout
    double sceneLoad = 0;                 // the worst frame that loaded a scene
    double gameOverReal = 0;              // game seconds per real second, loads included
    long frames = 0;
};

class LoadCounter final : public engine::System {
public:
    void OnSceneLoaded(const std::string&) override { ++loads; }
    int loads = 0;
};

// One of the slowest frames of a run and what happened in it: the level, the scene's own
// seconds, the bus events, log lines and analytics events it sent and the objects it made.
struct SlowFrame {
    double seconds = 0;
    int level = 0;
    std::string scene;
    double sceneTime = 0;
    double startedAt = 0, endedAt = 0;  // CLOCK_MONOTONIC seconds, for `perf script --time`
    std::vector<std::string> what;
};

// Watches what each frame does, for the listing of the slowest (`--slowest N`); off in the
// plain figures, so the watching does not weigh on them.
class FrameWatch {
public:
    FrameWatch() {
        GameLib::GameEventManager::SetObserver([this](const GameLib::GameEvent& e) {
            Note("bus " + std::string(GameLib::GameEventTypeName(e.EventType)));
        });
        logSink_ = engine::Log::AddSink(
            [this](engine::LogLevel, std::string_view text) { Note("log " + std::string(text)); });
        analytics_ = sdk::Analytics::AddListener(
            [this](const sdk::AnalyticsEvent& e) { Note("analytics " + e.name); });
    }
    ~FrameWatch() {
        GameLib::GameEventManager::SetObserver(nullptr);
        engine::Log::RemoveSink(logSink_);
        sdk::Analytics::RemoveListener(analytics_);
    }
    void Note(std::string what) {
        if (what_.size() == kNotes) what_.back() = "...";
        if (what_.size() >= kNotes) return;
        if (what.size() > 72) what.resize(72);
        what_.push_back(std::move(what));
    }
    void Begin(engine::Runtime& rt) {
        what_.clear();
        newestId_ = 0;
        for (const auto& go : rt.Objects())
            newestId_ = std::max(newestId_, go->GetInstanceID());
    }
    // What the frame did: its notes, then the objects it made (the roots of what was made,
    // with how many objects each brought).
    std::vector<std::string> End(engine::Runtime& rt) {
        std::map<std::string, int> made;
        int count = 0;
        for (const auto& go : rt.Objects()) {
            if (go->GetInstanceID() <= newestId_) continue;
            ++count;
            const engine::Transform* parent = go->transform()->Parent();
            const engine::GameObject* owner = parent ? engine::detail::OwnerOf(parent) : nullptr;
            if (!owner || owner->GetInstanceID() <= newestId_) ++made[go->Name()];
        }
        std::vector<std::string> out = std::move(what_);
        if (count > 0) {
            std::string line = "made " + std::to_string(count) + " objects:";
            for (const auto& [name, n] : made)
                line += " " + name + (n > 1 ? " x" + std::to_string(n) : "");
            out.push_back(line);
        }
        return out;
    }

private:
    static constexpr size_t kNotes = 12;
    std::vector<std::string> what_;
    int newestId_ = 0;
    int logSink_ = 0;
    int analytics_ = 0;
};

// The bot plays a run of bouts from level 1 on, as the demo does, and every frame is timed.
// With `slowest` > 0 the slowest frames of the bouts are kept in `slow`, slowest first.
FrameFigures BoutFrames(double gameSeconds, int slowest = 0,
                        std::vector<SlowFrame>* slow = nullptr) {
    GameSession::Setup setup;
    setup.memoryData = true;
    setup.seed = 4;
    GameSession session(setup);
    engine::Runtime& rt = session.Runtime();
    TavrikBattle::BotPlayer::Setup bot;
    bot.seed = 4;
    bot.strength = 0.8f;
    rt.AddSystem<TavrikBattle::BotPlayer>(bot);
    auto* loads = rt.AddSystem<LoadCounter>();
    session.Boot();
    rt.Frames(3, GameSession::HeadlessFrameTime);

    std::unique_ptr<FrameWatch> watch;
    if (slowest > 0) watch = std::make_unique<FrameWatch>();
    double sceneStart = rt.GetClock().time;
    std::vector<double> bout;
    FrameFigures f;
    const Clock::time_point start = Clock::now();
    const double gameStart = rt.GetClock().time;
    while (rt.GetClock().time - gameStart < gameSeconds) {
        const int before = loads->loads;
        if (watch) watch->Begin(rt);
        const double m0 = watch ? MonotonicSeconds() : 0;
        const double t0 = ThreadSeconds();
        rt.Frame(GameSession::HeadlessFrameTime);
        const double dt = ThreadSeconds() - t0;
        const double m1 = watch ? MonotonicSeconds() : 0;
        if (loads->loads != before) {
            f.sceneLoad = std::max(f.sceneLoad, dt);
            sceneStart = rt.GetClock().time;
            continue;
        }
        bout.push_back(dt);
        if (!watch) continue;
        std::vector<std::string> what = watch->End(rt);
        if (static_cast<int>(slow->size()) == slowest && slow->back().seconds >= dt) continue;
        SlowFrame s{dt,
                    HyperCasualTemplate::Data::CurrentLevel(),
                    rt.ActiveSceneName(),
                    rt.GetClock().time - sceneStart,
                    m0,
                    m1,
                    std::move(what)};
        auto at = std::find_if(slow->begin(), slow->end(),
                               [&](const SlowFrame& o) { return o.seconds < dt; });
        slow->insert(at, std::move(s));
        if (static_cast<int>(slow->size()) > slowest) slow->pop_back();
    }
    f.gameOverReal = (rt.GetClock().time - gameStart) / Seconds(Clock::now() - start);
    std::sort(bout.begin(), bout.end());
    double sum = 0;
    for (double d : bout)
        sum += d;
    f.frames = static_cast<long>(bout.size());
    f.mean = bout.empty() ? 0 : sum / bout.size();
    f.p99 = bout.empty() ? 0 : bout[std::min(bout.size() - 1, bout.size() * 99 / 100)];
    f.worst = bout.empty() ? 0 : bout.back();
    return f;
}

// --- processes -------------------------------------------------------------------------------

struct ProcessRun {
    double seconds = 0;
    long maxRssKb = 0;
    bool ok = false;
};

ProcessRun Spawn(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const Clock::time_point t0 = Clock::now();
    const pid_t pid = ::fork();
    if (pid == 0) {
        std::freopen("/dev/null", "w", stdout);
        std::freopen("/dev/null", "w", stderr);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ProcessRun r;
    int status = 0;
    rusage usage{};
    if (pid < 0 || ::wait4(pid, &status, 0, &usage) < 0) return r;
    r.seconds = Seconds(Clock::now() - t0);
    r.maxRssKb = usage.ru_maxrss;
    r.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return r;
}

// The median wall time of `runs` starts.
double MedianStart(const std::vector<std::string>& args, int runs) {
    std::vector<double> t;
    for (int i = 0; i < runs; ++i) {
        const ProcessRun r = Spawn(args);
        if (!r.ok) return -1;
        t.push_back(r.seconds);
    }
    std::sort(t.begin(), t.end());
    return t[t.size() / 2];
}

// Bouts a second of a balance run, read from its closing line.
double BalanceRate(const fs::path& dir, int jobs) {
    const fs::path err = dir / "balance.txt";
    const std::string cmd = std::string(TAVRIK_EXE) + " balance --levels 1-4 --bouts 12 --jobs " +
                            std::to_string(jobs) + " >/dev/null 2>" + err.string();
    if (std::system(cmd.c_str()) != 0) return -1;
    std::ifstream in(err);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const size_t at = text.find(" s (");
    return at == std::string::npos ? -1 : std::atof(text.c_str() + at + 4);
}

// --- micro benchmarks ------------------------------------------------------------------------

struct Receiver {
    float sum = 0;
    void OnDragPow(GameLib::GameEvent& e) {
        if (const float* p = e.ParamAs<float>()) sum += *p;
    }
    void Direct(float p) { sum += p; }
};
Receiver g_receivers[3];

void BM_BusSendThreeHandlers(benchmark::State& state) {
    GameLib::GameEventManager::RemoveEventHandleAll();
    for (auto& r : g_receivers)
        GameLib::GameEventManager::AppendEventHandle(
            GameLib::GameEventType::NotificationDragPow,
            GameLib::GameEventHandle::Bind(&r, &Receiver::OnDragPow));
    float v = 1.0f;
    for (auto _ : state) {
        GameLib::GameEventManager::SendEvent(GameLib::GameEventType::NotificationDragPow, v);
        benchmark::DoNotOptimize(g_receivers[0].sum);
    }
    GameLib::GameEventManager::RemoveEventHandleAll();
}

void BM_DirectCallThreeFunctions(benchmark::State& state) {
    float v = 1.0f;
    for (auto _ : state) {
        for (auto& r : g_receivers)
            r.Direct(v);
        benchmark::DoNotOptimize(g_receivers[0].sum);
        benchmark::ClobberMemory();
    }
}

#ifdef TAVRIK_HAVE_SIGNALS2
void BM_Signals2ThreeSlots(benchmark::State& state) {
    boost::signals2::signal<void(float)> signal;
    for (auto& r : g_receivers)
        signal.connect([&r](float p) { r.Direct(p); });
    float v = 1.0f;
    for (auto _ : state) {
        signal(v);
        benchmark::DoNotOptimize(g_receivers[0].sum);
    }
}
#endif

fs::path g_saveDir;

void BM_SaveOneValue(benchmark::State& state) {
    prefs::PlayerPrefs::Open(g_saveDir / "preferences.db");
    int coin = 0;
    for (auto _ : state) {
        prefs::PlayerPrefs::SetInt("Coin", ++coin);
        prefs::PlayerPrefs::Store().Flush();
    }
    prefs::PlayerPrefs::Close();
}

void BM_RewriteSavedDataAsJson(benchmark::State& state) {
    // the saved values of a player, rewritten whole and made durable like the store's commit
    nlohmann::json data;
    for (const char* key :
         {"CurrentLevel", "Coin", "AtkLevel", "DefLevel", "SelectSkin", "SelectMat", "IsSoundOn",
          "IsVibrationOn", "CurrentLanguage", "MysteriousCount", "PlayCount", "ReviewCount", "Seed",
          "GdprAnalyticsSupport", "GdprAdSupport"})
        data[key] = 1;
    const fs::path file = g_saveDir / "data.json", temp = g_saveDir / "data.json.tmp";
    int coin = 0;
    for (auto _ : state) {
        data["Coin"] = ++coin;
        const std::string text = data.dump();
        std::FILE* f = std::fopen(temp.c_str(), "wb");
        std::fwrite(text.data(), 1, text.size(), f);
        std::fflush(f);
        ::fsync(::fileno(f));
        std::fclose(f);
        fs::rename(temp, file);
    }
}

// Collects each benchmark's time per iteration.
class Collector : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs)
            if (!r.error_occurred)
                ns[r.benchmark_name()] =
                    r.GetAdjustedRealTime() * (r.time_unit == benchmark::kMicrosecond ? 1e3 : 1.0);
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> ns;
};

// --- the table -------------------------------------------------------------------------------

void Row(const std::string& what, const std::string& measured, const std::string& peer,
         const std::string& ratio) {
    std::printf("| %s | %s | %s | %s |\n", what.c_str(), measured.c_str(), peer.c_str(),
                ratio.c_str());
}

std::string F(const char* format, double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, format, v);
    return buf;
}

}  // namespace

int main(int argc, char** argv) {
    engine::Log::SetConsole(false);
    g_saveDir = fs::temp_directory_path() / ("tavrik-bench-" + std::to_string(::getpid()));
    fs::create_directories(g_saveDir);

    // --frames: the bout-frame rows alone, a quick check while working on the frame.
    // --frames --slowest N: and the N slowest of them, each with what ran in it.
    const bool framesOnly = argc > 1 && std::string(argv[1]) == "--frames";
    if (framesOnly) {
        const int slowest =
            argc > 3 && std::string(argv[2]) == "--slowest" ? std::max(0, std::atoi(argv[3])) : 0;
        std::vector<SlowFrame> slow;
        const FrameFigures f = BoutFrames(600.0, slowest, &slow);
        std::printf(
            "bout frame: mean %.1f µs, 99th percentile %.1f µs, worst %.1f µs (%ld); "
            "frame that loads a bout, worst %.2f ms\n",
            f.mean * 1e6, f.p99 * 1e6, f.worst * 1e6, f.frames, f.sceneLoad * 1e3);
        for (const SlowFrame& s : slow) {
            std::printf("%8.1f µs  level %d  %s at %.2f s  (monotonic %.6f,%.6f)\n",
                        s.seconds * 1e6, s.level, s.scene.c_str(), s.sceneTime, s.startedAt,
                        s.endedAt);
            for (const std::string& w : s.what)
                std::printf("             %s\n", w.c_str());
        }
        return 0;
    }
    // --startup: the headless start-up rows alone (a few seconds), for work on the start.
    if (argc > 1 && std::string(argv[1]) == "--startup") {
        const std::string exe = TAVRIK_EXE;
        const double bare = MedianStart({exe, "--version"}, 15);
        const double headless = MedianStart({exe, "sim", "--seconds", "0.034"}, 15);
        std::printf("start-up to the first Main frame, headless: %.1f ms (bare start %.1f ms)\n",
                    headless * 1e3, bare * 1e3);
        return 0;
    }
    benchmark::RegisterBenchmark("bus send, three handlers", BM_BusSendThreeHandlers);
    benchmark::RegisterBenchmark("three direct calls", BM_DirectCallThreeFunctions);
#ifdef TAVRIK_HAVE_SIGNALS2
    benchmark::RegisterBenchmark("signals2, three slots", BM_Signals2ThreeSlots);
#endif
    benchmark::RegisterBenchmark("save one value", BM_SaveOneValue)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("rewrite saved data as JSON", BM_RewriteSavedDataAsJson)
        ->Unit(benchmark::kMicrosecond);
    benchmark::Initialize(&argc, argv);
    Collector micro;
    benchmark::RunSpecifiedBenchmarks(&micro);

    const FrameFigures f = BoutFrames(600.0);

    const std::string exe = TAVRIK_EXE;
    const std::string data = (g_saveDir / "sim").string();
    const double bare = MedianStart({exe, "--version"}, 15);
    // As a player or a script starts it: sim keeps its saved data in a folder of its own that
    // goes at the end. Into a kept data dir (whose every save is made durable) beside it.
    const double headless = MedianStart({exe, "sim", "--seconds", "0.034"}, 15);
    const double keptData = MedianStart({exe, "sim", "--data-dir", data, "--seconds", "0.034"}, 15);
    double windowed = -1;
    if (render::RenderSystem::HasDisplay())
        windowed = MedianStart({exe, "--screenshot", (g_saveDir / "shot.png").string(), "--frames",
                                "2", "--data-dir", data},
                               5);
    const ProcessRun memory = Spawn({exe, "--headless", "--demo", "--seconds", "5", "--seed", "1"});
    const ProcessRun bareMemory = Spawn({exe, "--version"});
    const int cores = std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
    const double allCores = BalanceRate(g_saveDir, cores);
    const double oneCore = BalanceRate(g_saveDir, 1);
    fs::remove_all(g_saveDir);

    auto ns = [&](const std::string& name) {
        auto it = micro.ns.find(name);
        return it == micro.ns.end() ? -1.0 : it->second;
    };
    std::printf("\n| what | measured | peer | ratio |\n|---|---|---|---|\n");
    Row("bout frame, mean", F("%.1f µs", f.mean * 1e6), "16.7 ms phone frame; 100 µs budget",
        F("%.0fx faster; ", 1.0 / 60 / f.mean) + F("%.2f of the budget", f.mean / 100e-6));
    Row("bout frame, 99th percentile", F("%.1f µs", f.p99 * 1e6), "100 µs budget",
        F("%.2f of it", f.p99 / 100e-6));
    Row("bout frame, worst", F("%.1f µs", f.worst * 1e6), "100 µs budget",
        F("%.2f of it", f.worst / 100e-6));
    Row("frame that loads the next bout, worst", F("%.2f ms", f.sceneLoad * 1e3),
        "16.7 ms phone frame", F("%.2f of it", f.sceneLoad * 60));
    Row("game time",
        F("%.0f game s", f.gameOverReal) + " a real s (" + std::to_string(f.frames) + " frames)",
        "real time", F("%.0fx", f.gameOverReal));
    Row("start-up to the first Main frame, headless", F("%.1f ms", headless * 1e3),
        F("bare start (--version) %.1f ms", bare * 1e3), F("%.2fx", headless / bare));
    Row("the same into a kept --data-dir", F("%.1f ms", keptData * 1e3),
        F("throwaway data %.1f ms", headless * 1e3), F("%.2fx", keptData / headless));
    Row("start-up to the first Main frame, windowed",
        windowed < 0 ? "no display (run under xvfb-run)" : F("%.1f ms", windowed * 1e3),
        F("headless %.1f ms", headless * 1e3),
        windowed < 0 ? "-" : F("%.1fx", windowed / headless));
    Row("peak memory, headless bouts", F("%.1f MB", memory.maxRssKb / 1024.0),
        F("64 MB budget; bare start %.1f MB", bareMemory.maxRssKb / 1024.0),
        F("%.2f of the budget", memory.maxRssKb / 1024.0 / 64.0));
    const double bus = ns("bus send, three handlers"), direct = ns("three direct calls");
    Row("bus send, three handlers", F("%.1f ns", bus), F("three direct calls %.1f ns", direct),
        F("%.2fx", bus / direct));
#ifdef TAVRIK_HAVE_SIGNALS2
    const double sig = ns("signals2, three slots");
    Row("bus send, three handlers", F("%.1f ns", bus),
        F("boost::signals2, three slots %.1f ns", sig), F("%.2fx", bus / sig));
#else
    Row("bus send, three handlers", F("%.1f ns", bus), "boost::signals2: not installed", "-");
#endif
    const double save = ns("save one value"), json = ns("rewrite saved data as JSON");
    Row("save one value (durable)", F("%.1f µs", save / 1e3),
        F("whole-file JSON rewrite %.1f µs", json / 1e3), F("%.2fx", save / json));
    Row("balance throughput",
        F("%.1f bouts/s", allCores) + " on " + std::to_string(cores) + " workers",
        F("one worker %.1f bouts/s", oneCore), F("%.1fx", allCores / oneCore));
    return 0;
}
