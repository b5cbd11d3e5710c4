#pragma once

#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace tavrik {

// What the command line asked for.
struct AppOptions {
    enum class Mode { Play, Headless, Sim, Levels, Balance, RemoteConfigServe, Help, Version };
    Mode mode = Mode::Play;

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
    bool demo = false;                                      // --headless --demo
    bool json = false;                                      // levels --json
    int rangeFirst = 1, rangeLast = 1;                      // levels A[-B], balance --levels A-B
    int bouts = 1;                                          // balance --bouts K
    std::optional<double> strength;                         // --demo, balance --strength S
    int jobs = 0;                                           // balance --jobs N (0: every core)
    int shardIndex = 1, shardCount = 1;                     // balance --shard I/N
    std::string plotFile;                                   // balance --plot FILE.png
    bool merge = false;                                     // balance merge FILES
    std::vector<std::string> mergeFiles;
    std::string serveFile;  // remote-config serve FILE
    int port = 0;           // remote-config serve --port P
};

// The most worker processes `tavrik balance --jobs N` starts.
inline constexpr int kMaxJobs = 256;

struct UsageError {
    std::string message;
};

// Parses argv. Bad arguments give a UsageError whose message names the argument.
std::variant<AppOptions, UsageError> ParseCommandLine(const std::vector<std::string>& args);

const char* UsageText();

}  // namespace tavrik
