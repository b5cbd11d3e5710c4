#pragma once

#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace tavrik {

// What the command line asked for.
struct AppOptions {
    enum class Mode {
        Play,
        Headless,
        Sim,
        Levels,
        Balance,
        RemoteConfigServe,
        RemoteConfigCheck,
        Analytics,
        Reminders,
        Help,
        Version,
    };
    Mode mode = Mode::Play;
    Mode helpFor = Mode::Play;  // --help: the subcommand it was given to (Play: the whole tool)

    std::optional<int> level;                               // --level N
    std::optional<unsigned> seed;                           // --seed S
    std::string dataDir;                                    // --data-dir DIR ("" = the default)
    std::string scriptFile;                                 // --script FILE
    std::string traceFile;                                  // --trace FILE ("-" = standard output)
    bool untilResult = false;                               // --until result
    std::optional<double> seconds;                          // --seconds T
    std::vector<std::pair<std::string, std::string>> sets;  // --set KEY=VALUE
    std::string remoteConfig;                               // --remote-config FILE|URL
    std::optional<double> snapshots;                        // --snapshots DT
    std::string screenshotFile;                             // --screenshot FILE
    int frames = 0;                                         // --frames N
    std::optional<std::pair<int, int>> windowSize;          // --size WxH (pixels)
    bool demo = false;                                      // --headless --demo
    bool json = false;                                      // levels --json
    int rangeFirst = 1, rangeLast = 1;                      // levels A[-B], balance --levels A-B
    int bouts = 1;                                          // balance --bouts K
    std::string serveFile;                                  // remote-config serve|check FILE
    int port = 0;                                           // remote-config serve --port P
    double serveDelay = 0;                                  // remote-config serve --delay S
    std::string serveFail;                                  // remote-config serve --fail KIND
    std::string ads;                                        // --ads KEY=VALUE,...
    std::string since;                                      // analytics --since TIME
    std::string exportFile;                                 // analytics --export FILE
    bool deliver = false;                                   // reminders --deliver
    bool wait = false;                                      // reminders --deliver --wait
    // --debug NAME=VALUE or --debug NAME (a command), checked against the debug options
    std::vector<std::pair<std::string, std::string>> debug;
    std::string language;     // --language L: the captions' language instead of the desktop's
    bool debugPanel = false;  // --debug-panel: the debug panel open from the first frame
    std::optional<double> strength;      // --demo, balance --strength S
    int jobs = 0;                        // balance --jobs N (0: every core)
    int shardIndex = 1, shardCount = 1;  // balance --shard I/N
    std::string plotFile;                // balance --plot FILE.png
    bool merge = false;                  // balance merge FILES
    std::vector<std::string> mergeFiles;
};

// The most worker processes `tavrik balance --jobs N` starts.
inline constexpr int kMaxJobs = 256;

struct UsageError {
    std::string message;
};

// Parses argv. Bad arguments give a UsageError whose message names the argument. Options come in
// any order; each subcommand takes only its own.
std::variant<AppOptions, UsageError> ParseCommandLine(const std::vector<std::string>& args);

// The usage of the whole tool, or of one subcommand (Sim, Levels) with each of its options.
const char* UsageText(AppOptions::Mode mode = AppOptions::Mode::Play);

}  // namespace tavrik
