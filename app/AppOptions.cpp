#include "app/AppOptions.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <system_error>

#include "game/data/LevelRange.h"

namespace tavrik {

namespace {

bool ParseInt(const std::string& s, int& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

bool ParseDouble(const std::string& s, double& out) {
    if (s.empty()) return false;
    try {
        size_t used = 0;
        out = std::stod(s, &used);
        return used == s.size() && std::isfinite(out);
    } catch (...) {
        return false;
    }
}

using HyperCasualTemplate::LevelRange;

// " (1 to 100000)": the levels the game plays.
std::string LevelBounds() {
    return " (" + std::to_string(LevelRange::kFirst) + " to " + std::to_string(LevelRange::kLast) +
           ")";
}

// "1 <= A <= B <= 100000"
std::string RangeBounds() {
    return std::to_string(LevelRange::kFirst) +
           " <= A <= B <= " + std::to_string(LevelRange::kLast);
}

// "A" or "A-B", both levels the game plays, A <= B.
bool ParseRange(const std::string& s, int& a, int& b) {
    auto dash = s.find('-');
    if (dash == std::string::npos) {
        if (!ParseInt(s, a)) return false;
        b = a;
    } else if (!ParseInt(s.substr(0, dash), a) || !ParseInt(s.substr(dash + 1), b)) {
        return false;
    }
    return LevelRange::Contains(a) && LevelRange::Contains(b) && b >= a;
}

// "I/N": the I-th of N slices.
bool ParseShard(const std::string& s, int& index, int& count) {
    auto slash = s.find('/');
    if (slash == std::string::npos) return false;
    if (!ParseInt(s.substr(0, slash), index) || !ParseInt(s.substr(slash + 1), count)) return false;
    return count >= 1 && index >= 1 && index <= count;
}

}  // namespace

const char* UsageText() {
    return "usage:\n"
           "  tavrik [--data-dir DIR] [--level N] [--seed S]   play in a window\n"
           "  tavrik --headless --demo [--seconds T] [--strength S] [--level N] [--seed S]\n"
           "         [--data-dir DIR]                          the bot plays, a line a bout\n"
           "  tavrik --demo [...]                              the same in the window\n"
           "  tavrik sim [--level N] [--seed S] [--data-dir DIR] [--script FILE] [--trace FILE]\n"
           "             [--until result] [--seconds T] [--remote-config FILE|URL]\n"
           "             [--set KEY=VALUE]... [--snapshots DT]\n"
           "                                                   a scripted headless run\n"
           "  tavrik levels [A[-B]] [--json] [--set KEY=VALUE]... [--remote-config FILE|URL]\n"
           "                                                   what each level is\n"
           "  tavrik balance [--levels A-B] [--bouts K] [--strength S] [--seed S] [--jobs N]\n"
           "         [--set KEY=VALUE]... [--json] [--shard I/N] [--plot FILE.png]\n"
           "                                                   bot bouts per level\n"
           "  tavrik balance merge FILES [--json] [--plot FILE.png]\n"
           "                                                   one report of the slices\n"
           "  tavrik remote-config serve FILE [--port P]       serve settings on loopback\n"
           "  tavrik --screenshot FILE --frames N [--level N] [--seed S] [--data-dir DIR]\n"
           "         [--script FILE]                           render N frames to a PNG\n"
           "  tavrik --help | --version\n";
}

std::variant<AppOptions, UsageError> ParseCommandLine(const std::vector<std::string>& args) {
    AppOptions o;
    size_t i = 0;
    if (i < args.size()) {
        const std::string& first = args[i];
        if (first == "sim") {
            o.mode = AppOptions::Mode::Sim;
            ++i;
        } else if (first == "levels") {
            o.mode = AppOptions::Mode::Levels;
            ++i;
            o.rangeFirst = 1;
            o.rangeLast = 100;
            if (i < args.size() && !args[i].empty() && args[i][0] != '-') {
                if (!ParseRange(args[i], o.rangeFirst, o.rangeLast))
                    return UsageError{"levels: bad level range '" + args[i] +
                                      "' (expected A or A-B, " + RangeBounds() + ")"};
                ++i;
            }
        } else if (first == "balance") {
            o.mode = AppOptions::Mode::Balance;
            ++i;
            o.rangeFirst = 1;
            o.rangeLast = 20;
            o.bouts = 50;
            if (i < args.size() && args[i] == "merge") {
                o.merge = true;
                for (++i; i < args.size() && (args[i].empty() || args[i][0] != '-'); ++i)
                    o.mergeFiles.push_back(args[i]);
                if (o.mergeFiles.empty())
                    return UsageError{"balance merge: name the JSON files of the slices"};
            }
        } else if (first == "remote-config") {
            if (i + 2 >= args.size() || args[i + 1] != "serve")
                return UsageError{"remote-config: expected 'remote-config serve FILE'"};
            o.mode = AppOptions::Mode::RemoteConfigServe;
            o.serveFile = args[i + 2];
            i += 3;
        }
    }

    auto need = [&](const std::string& flag) -> std::variant<std::string, UsageError> {
        if (i + 1 >= args.size()) return UsageError{flag + " needs a value"};
        return args[++i];
    };

    for (; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& out) -> std::optional<UsageError> {
            auto v = need(a);
            if (auto* e = std::get_if<UsageError>(&v)) return *e;
            out = std::get<std::string>(v);
            return std::nullopt;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            o.mode = AppOptions::Mode::Help;
            return o;
        } else if (a == "--version") {
            o.mode = AppOptions::Mode::Version;
            return o;
        } else if (a == "--headless") {
            if (o.mode == AppOptions::Mode::Play) o.mode = AppOptions::Mode::Headless;
        } else if (a == "--demo") {
            o.demo = true;
        } else if (a == "--json") {
            o.json = true;
        } else if (a == "--level") {
            if (auto e = value(v)) return *e;
            int n;
            if (!ParseInt(v, n) || !LevelRange::Contains(n))
                return UsageError{"--level: '" + v + "' is not a level number" + LevelBounds()};
            o.level = n;
        } else if (a == "--seed") {
            if (auto e = value(v)) return *e;
            int n;
            if (!ParseInt(v, n) || n < 0)
                return UsageError{"--seed: '" + v + "' is not a whole number >= 0"};
            o.seed = static_cast<unsigned>(n);
        } else if (a == "--data-dir") {
            if (auto e = value(o.dataDir)) return *e;
            // an empty name would quietly mean the player's own saved data
            if (o.dataDir.empty()) return UsageError{"--data-dir: the folder name is empty"};
        } else if (a == "--script") {
            if (auto e = value(o.scriptFile)) return *e;
            std::error_code ec;
            if (std::filesystem::is_directory(o.scriptFile, ec))
                return UsageError{"--script: '" + o.scriptFile +
                                  "' is a folder, not a script file"};
        } else if (a == "--trace") {
            if (auto e = value(o.traceFile)) return *e;
        } else if (a == "--until") {
            if (auto e = value(v)) return *e;
            if (v != "result")
                return UsageError{"--until: only 'result' is known, not '" + v + "'"};
            o.untilResult = true;
        } else if (a == "--seconds") {
            if (auto e = value(v)) return *e;
            double d;
            if (!ParseDouble(v, d) || d <= 0)
                return UsageError{"--seconds: '" + v + "' is not a positive number"};
            o.seconds = d;
        } else if (a == "--snapshots") {
            if (auto e = value(v)) return *e;
            double d;
            if (!ParseDouble(v, d) || d <= 0)
                return UsageError{"--snapshots: '" + v + "' is not a positive number"};
            o.snapshots = d;
        } else if (a == "--set") {
            if (auto e = value(v)) return *e;
            auto eq = v.find('=');
            if (eq == std::string::npos || eq == 0)
                return UsageError{"--set: expected KEY=VALUE, got '" + v + "'"};
            o.sets.emplace_back(v.substr(0, eq), v.substr(eq + 1));
        } else if (a == "--remote-config") {
            if (auto e = value(o.remoteConfig)) return *e;
        } else if (a == "--screenshot") {
            if (auto e = value(o.screenshotFile)) return *e;
        } else if (a == "--frames") {
            if (auto e = value(v)) return *e;
            if (!ParseInt(v, o.frames) || o.frames < 1)
                return UsageError{"--frames: '" + v + "' is not a frame count (1 or more)"};
        } else if (a == "--levels") {
            if (auto e = value(v)) return *e;
            if (!ParseRange(v, o.rangeFirst, o.rangeLast))
                return UsageError{"--levels: bad level range '" + v + "' (expected A-B, " +
                                  RangeBounds() + ")"};
        } else if (a == "--bouts") {
            if (auto e = value(v)) return *e;
            if (!ParseInt(v, o.bouts) || o.bouts < 1)
                return UsageError{"--bouts: '" + v + "' is not a count (1 or more)"};
        } else if (a == "--strength") {
            if (auto e = value(v)) return *e;
            double d;
            if (!ParseDouble(v, d) || d < 0 || d > 1)
                return UsageError{"--strength: '" + v + "' is not a number from 0 to 1"};
            o.strength = d;
        } else if (a == "--jobs") {
            if (auto e = value(v)) return *e;
            if (!ParseInt(v, o.jobs) || o.jobs < 1 || o.jobs > kMaxJobs)
                return UsageError{"--jobs: '" + v + "' is not a number of workers (1 to " +
                                  std::to_string(kMaxJobs) + ")"};
        } else if (a == "--shard") {
            if (auto e = value(v)) return *e;
            if (!ParseShard(v, o.shardIndex, o.shardCount))
                return UsageError{"--shard: '" + v +
                                  "' is not a slice I/N (the I-th of N, 1 <= I <= N)"};
        } else if (a == "--plot") {
            if (auto e = value(o.plotFile)) return *e;
            if (o.plotFile.empty()) return UsageError{"--plot: the file name is empty"};
        } else if (a == "--port") {
            if (auto e = value(v)) return *e;
            if (!ParseInt(v, o.port) || o.port < 0 || o.port > 65535)
                return UsageError{"--port: '" + v + "' is not a port"};
        } else {
            return UsageError{"unknown argument '" + a + "'"};
        }
    }
    if (!o.screenshotFile.empty() && o.frames == 0) o.frames = 1;
    return o;
}

}  // namespace tavrik
