/*
 * Turns the command-line arguments into one AppOptions, or into a UsageError for the first bad
 * argument, and holds the help texts. A subcommand word at the front sets the mode and its
 * defaults; one loop then walks the remaining arguments from left to right. The loop asks Takes
 * whether the mode knows an option before a long if chain stores it, and options with a value move
 * the shared index one step further. A new option therefore needs an entry in Takes, a branch in
 * the chain and a line in UsageText. The parse helpers may overwrite their outputs even when they
 * fail, which does no harm as ParseCommandLine drops its half-filled options on an error.
 */
#include "app/AppOptions.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <set>
#include <system_error>

#include "app/DevTools.h"
#include "game/data/LevelRange.h"
#include "game/shell/DeviceLanguage.h"

namespace tavrik {

namespace {

// A window no bigger than a large monitor's side (and what the GPU takes).
constexpr int kMaxWindowSide = 8192;

// The number must fill the whole string: "12x" returns false although out already holds 12. A
// minus sign is accepted, a plus sign or a leading space is not, and empty or too large input
// fails through ec.
bool ParseInt(const std::string& s, int& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

// std::stod throws when it finds no number or one out of range, and the catch turns both into
// false. It also reads "inf" and "nan", which isfinite refuses, so callers can rely on plain
// comparisons for their limits.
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
    // The split is at the first dash. "7" gives 7 to 7 and "3-10" gives 3 to 10. "-5" fails on the
    // empty text before the dash, and "1-2-3" fails because "2-3" is not a whole number.
    auto dash = s.find('-');
    if (dash == std::string::npos) {
        if (!ParseInt(s, a)) return false;
        b = a;
    } else if (!ParseInt(s.substr(0, dash), a) || !ParseInt(s.substr(dash + 1), b)) {
        return false;
    }
    return LevelRange::Contains(a) && LevelRange::Contains(b) && b >= a;
}

// The options each way of running takes. The plain command line plays in a window or takes a
// screenshot (--headless is parsed but not built yet). Modes that are not built yet take any.
bool Takes(AppOptions::Mode mode, const std::string& option) {
    using Options = std::set<std::string, std::less<>>;
    // These sets list what the mode check lets through; they do not parse anything. --help and
    // --version are missing from all of them because ParseCommandLine handles both before it calls
    // Takes. The sets are built on the first call and kept for the later ones.
    static const Options play = {
        "--data-dir", "--level",       "--seed", "--screenshot", "--frames",        "--script",
        "--headless", "--demo",        "--ads",  "--set",        "--remote-config", "--language",
        "--debug",    "--debug-panel", "--size", "--seconds",    "--strength"};
    static const Options sim = {"--level",     "--seed",          "--data-dir", "--script",
                                "--trace",     "--until",         "--seconds",  "--set",
                                "--snapshots", "--remote-config", "--ads",      "--language",
                                "--debug"};
    // The level range of `tavrik levels` is a bare word without a dash, so it is not listed here;
    // ParseCommandLine picks it up itself.
    static const Options levels = {"--json", "--set", "--data-dir", "--seed", "--remote-config"};
    static const Options balance = {"--levels", "--bouts", "--strength", "--seed", "--jobs",
                                    "--set",    "--json",  "--shard",    "--plot"};
    static const Options serve = {"--port", "--delay", "--fail"};
    // Empty on purpose of the lookup below: the file name is consumed with the subcommand, so any
    // dashed argument other than --help or --version is refused.
    static const Options check = {};
    static const Options analytics = {"--since", "--json", "--export", "--data-dir"};
    static const Options reminders = {"--deliver", "--wait", "--data-dir"};
    switch (mode) {
        // --headless changes the mode from Play to Headless in the middle of the scan. Both share
        // one set, so the options after it are judged like those before it and the order does not
        // matter.
        case AppOptions::Mode::Play:
        case AppOptions::Mode::Headless:
            return play.contains(option);
        case AppOptions::Mode::Sim:
            return sim.contains(option);
        case AppOptions::Mode::Levels:
            return levels.contains(option);
        case AppOptions::Mode::Balance:
            return balance.contains(option);
        case AppOptions::Mode::RemoteConfigServe:
            return serve.contains(option);
        case AppOptions::Mode::RemoteConfigCheck:
            return check.contains(option);
        case AppOptions::Mode::Analytics:
            return analytics.contains(option);
        case AppOptions::Mode::Reminders:
            return reminders.contains(option);
        // Help and Version are the modes left over. ParseCommandLine returns as soon as it sets
        // either, so it does not ask about them.
        default:
            return true;
    }
}

// The name is used twice in the message for a misplaced option, the second time in front of "
// --help", so it has to be a command the user can type as it stands.
const char* CommandName(AppOptions::Mode mode) {
    switch (mode) {
        case AppOptions::Mode::Sim:
            return "tavrik sim";
        case AppOptions::Mode::Levels:
            return "tavrik levels";
        case AppOptions::Mode::RemoteConfigServe:
            return "tavrik remote-config serve";
        case AppOptions::Mode::RemoteConfigCheck:
            return "tavrik remote-config check";
        case AppOptions::Mode::Balance:
            return "tavrik balance";
        case AppOptions::Mode::Analytics:
            return "tavrik analytics";
        case AppOptions::Mode::Reminders:
            return "tavrik reminders";
        // Play and Headless both belong to the plain command, which has no subcommand word.
        default:
            return "tavrik";
    }
}

// "I/N": the I-th of N slices.
bool ParseShard(const std::string& s, int& index, int& count) {
    auto slash = s.find('/');
    if (slash == std::string::npos) return false;
    if (!ParseInt(s.substr(0, slash), index) || !ParseInt(s.substr(slash + 1), count)) return false;
    return count >= 1 && index >= 1 && index <= count;
}

}  // namespace

// Returns string literals, which live as long as the program, so the caller has nothing to free.
// The limits and defaults in them are plain text: a change to LevelRange, to the defaults in
// ParseCommandLine or to the option sets does not reach them and has to be made here by hand.
const char* UsageText(AppOptions::Mode mode) {
    switch (mode) {
        case AppOptions::Mode::Sim:
            return R"(usage: tavrik sim [options]
A scripted headless run from the loading scene, as fast as it computes.
  --level N          start at level N, 1 to 100000 (stored as the saved current level first)
  --seed S           seed of the shared random generator
  --data-dir DIR     where the saved data lives (default: a folder thrown away at exit, so the
                     player's saved data is never touched)
  --script FILE      JSON lines, each with a game time "t" and one action:
                       {"t":2,"send":"CommandStartLevel"}  a game event by name (and "param")
                       {"t":0.5,"press":"StartInfo"}       a HUD button by its field name
                       {"t":1.0,"drag":"HandR","to":[-4.5,1.5],"hold":0.3}
                         touches a limb handle (Head, HandL, HandR, FootL, FootR), moves to
                         the world point (x, y) over "hold" seconds and lets go; "keep":T
                         holds it there T seconds first
  --trace FILE       JSON lines of everything that happens (- for standard output)
  --until result     stop when the bout is decided (won or lost)
  --seconds T        stop after T seconds of game time (default 60)
  --set KEY=VALUE    a local value of a setting, for this run only (repeatable)
  --snapshots DT     a trace line with the fighters every DT seconds of game time
  --remote-config FILE|URL
                     fetch the settings document there first (Remote mode on success)
  --ads KEY=VALUE,...
                     the ad simulator for this run: fill, latency, load-failure,
                     display-failure, seed, skip-reward
  --language L       the captions' language (ja, en_US, Japanese, ...) instead of the desktop's
  --debug NAME[=VALUE]
                     set a debug option or run a debug command (repeatable)
  --help             this text
)";
        case AppOptions::Mode::Levels:
            // The default of 1-100 repeats the rangeFirst and rangeLast that ParseCommandLine sets
            // for levels.
            return R"(usage: tavrik levels [A[-B]] [options]
What each level is, from the tables and settings the game uses: the arena, the enemy's
material, hat, weapon, attack and defence levels, its start x, weak point, shield, attack bank,
the boss and bonus flags and the upgrade price.
  A[-B]              the levels (default 1-100), before or after the options
  --json             one JSON array for tools, one object per level
  --set KEY=VALUE    a local value of a setting, for this run only (repeatable)
  --data-dir DIR     also read the local setting values saved there (default: none)
  --seed S           seed of the draws past the end of a table
  --remote-config FILE|URL
                     the remote settings document, fetched first
  --help             this text
)";
        case AppOptions::Mode::Balance:
            // The defaults of 1-20 and 50 bouts repeat the values ParseCommandLine sets for
            // balance.
            return R"(usage: tavrik balance [options]
       tavrik balance merge FILES [--json] [--plot FILE.png]
Bouts played by the bot on every level of a range, in worker processes on all cores, and a
report per level: win rate with its 95% interval, median and 90th-percentile bout time, blows
given and taken, EX attacks, coins, and a flag where the difficulty breaks the smooth rise.
  --levels A-B       the levels (default 1-20)
  --bouts K          bouts per level (default 50)
  --strength S       how well the bot plays, 0 (flailing) to 1 (its best; default 0.5)
  --seed S           the run's seed (every bout's seed follows from it)
  --jobs N           worker processes (default: every core)
  --set KEY=VALUE    a local value of a setting, for this run only (repeatable)
  --json             the report as JSON (what merge reads)
  --shard I/N        play only the I-th of N slices of the bouts
  --plot FILE.png    draw win rate and bout time over the levels
  --help             this text
)";
        case AppOptions::Mode::RemoteConfigServe:
            return R"(usage: tavrik remote-config serve FILE [options]
Serves the settings document FILE on http://127.0.0.1:P/ until Ctrl+C, re-reading it on every
request; the first line printed names the URL.
  --port P           the port (default: any free one)
  --delay S          answer S seconds late
  --fail KIND        throttle (429 with Retry-After: 60), error (500) or hang (never answer)
  --help             this text
)";
        case AppOptions::Mode::RemoteConfigCheck:
            return R"(usage: tavrik remote-config check FILE
Checks that every member of the settings document FILE names a setting and fits its type:
exit 0 when it does, 1 with a line per problem, 2 when the file cannot be read.
  --help             this text
)";
        case AppOptions::Mode::Analytics:
            return R"(usage: tavrik analytics [options]
The stored analytics events, oldest first.
  --since TIME       only events since a local date or time (2024-01-31, 2024-01-31T19:05)
                     or an age (90s, 30m, 2h, 7d)
  --json             one JSON array instead of a table
  --export FILE      write the events as JSON lines in the warehouse layout
  --data-dir DIR     the data folder (default $XDG_DATA_HOME/tavrik)
  --help             this text
)";
        case AppOptions::Mode::Reminders:
            return R"(usage: tavrik reminders [options]
The scheduled reminders.
  --deliver          show the reminders that are due now
  --wait             with --deliver: stay until the last one is due and shown
  --data-dir DIR     the data folder (default $XDG_DATA_HOME/tavrik)
  --help             this text
)";
        // Play and Headless end up here along with the remaining modes, so --help gives the same
        // text before and after --headless.
        default:
            return R"(usage:
  tavrik [--level N] [--seed S] [--data-dir DIR] [--remote-config FILE|URL]
         [--ads KEY=VALUE,...]                      play in a window
  tavrik --screenshot FILE [--frames N] [--level N] [--seed S] [--data-dir DIR]
         [--script FILE] [--set KEY=VALUE]...       frame N of the window as a PNG
  tavrik --headless --demo [--seconds T] [--strength S] [--level N] [--seed S]
         [--data-dir DIR]                           the bot plays, a line a bout
  tavrik --demo [...]                               the same in the window
  tavrik sim [options]                              a scripted headless run
  tavrik levels [A[-B]] [options]                   what each level is
  tavrik balance [options]                          bot bouts per level, a balance report
  tavrik remote-config serve FILE [options]         serve a settings document on loopback
  tavrik remote-config check FILE                   check a settings document
  tavrik analytics [options]                        the stored analytics events
  tavrik reminders [options]                        the scheduled reminders
  tavrik --help | --version

  --level N          start at level N (stored as the saved current level)
  --seed S           seed of the shared random generator
  --data-dir DIR     where the saved data lives (default $XDG_DATA_HOME/tavrik)
  --remote-config FILE|URL
                     the remote settings document (default: none, offline)
  --ads KEY=VALUE,...
                     the ad simulator: fill, latency, load-failure, display-failure, seed,
                     skip-reward
  --set KEY=VALUE    a screenshot's local value of a setting, for that run only (repeatable)
  --screenshot FILE  render the window hidden, as fast as it draws, and write frame N
  --frames N         the frame to write (default 1)
  --size WxH         the window's size in pixels (default 540x960)
  --demo             the bot plays (headless with --headless), until --seconds T of real time
  --strength S       the demo bot's strength, 0 to 1 (default 0.8)
  --script FILE      sim script actions, run as tavrik sim runs them
  --language L       the captions' language (ja, en_US, Japanese, ...) instead of the desktop's
  --debug NAME[=VALUE]
                     set a debug option or run a debug command (repeatable)
  --debug-panel      the debug panel open from the first frame (F1 opens and closes it)

Each subcommand's --help lists its own options.
)";
    }
}

// The arguments are expected without the program name, since args[0] is compared with the
// subcommand words.
std::variant<AppOptions, UsageError> ParseCommandLine(const std::vector<std::string>& args) {
    AppOptions o;
    size_t i = 0;
    // A subcommand counts at the front alone. With any other first argument i stays 0 and the mode
    // stays Play, so `tavrik --demo sim` ends with "unknown argument 'sim'".
    if (i < args.size()) {
        const std::string& first = args[i];
        if (first == "sim") {
            o.mode = AppOptions::Mode::Sim;
            ++i;
        } else if (first == "levels") {
            o.mode = AppOptions::Mode::Levels;
            ++i;
            // These defaults replace the 1 to 1 of AppOptions and must be set before the loop,
            // where a range given by the user overwrites them.
            o.rangeFirst = 1;
            o.rangeLast = 100;
        } else if (first == "balance") {
            o.mode = AppOptions::Mode::Balance;
            ++i;
            o.rangeFirst = 1;
            o.rangeLast = 20;
            o.bouts = 50;
            if (i < args.size() && args[i] == "merge") {
                o.merge = true;
                // The first ++i steps over "merge"; names are then collected up to the first
                // argument that starts with a dash. `balance merge a.json b.json --json` stores
                // two files and leaves i at 4, where the option loop continues. A name placed
                // after an option is not collected and fails there as an unknown argument.
                for (++i; i < args.size() && (args[i].empty() || args[i][0] != '-'); ++i)
                    o.mergeFiles.push_back(args[i]);
                if (o.mergeFiles.empty())
                    return UsageError{"balance merge: name the JSON files of the slices"};
            }
        } else if (first == "remote-config") {
            // Both forms need two more words. `remote-config serve cfg.json` has three arguments,
            // so i + 2 is 2 and passes; without the file the size is 2 and it is refused. The size
            // test comes first because it guards the access to args[i + 1].
            if (i + 2 >= args.size() || (args[i + 1] != "serve" && args[i + 1] != "check"))
                return UsageError{
                    "remote-config: expected 'remote-config serve FILE' or 'remote-config check "
                    "FILE'"};
            o.mode = args[i + 1] == "serve" ? AppOptions::Mode::RemoteConfigServe
                                            : AppOptions::Mode::RemoteConfigCheck;
            o.serveFile = args[i + 2];
            i += 3;
        } else if (first == "analytics") {
            o.mode = AppOptions::Mode::Analytics;
            ++i;
        } else if (first == "reminders") {
            o.mode = AppOptions::Mode::Reminders;
            ++i;
        }
    }

    // Takes the argument after the current one and leaves i on it, so the loop's own ++i moves on
    // to the next option. The value may start with a dash, which is what lets `--trace -` work;
    // `--seed -5` is likewise reported as a bad seed, not as a missing value.
    auto need = [&](const std::string& flag) -> std::variant<std::string, UsageError> {
        if (i + 1 >= args.size()) return UsageError{flag + " needs a value"};
        return args[++i];
    };
    std::string range;  // levels A[-B], wherever it stands among the options

    for (; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Wraps need for the branches below: an empty result means out has been filled, otherwise
        // the error is handed straight back. The reference a still names the option after i has
        // moved, because it is bound to the element and not to the index.
        auto value = [&](std::string& out) -> std::optional<UsageError> {
            auto v = need(a);
            if (auto* e = std::get_if<UsageError>(&v)) return *e;
            out = std::get<std::string>(v);
            return std::nullopt;
        };
        std::string v;
        // Ends the scan at once, so arguments after --help are not examined, while a bad one
        // before it has already been reported. The mode is saved in helpFor before it is
        // overwritten: `levels --help` leaves mode Help and helpFor Levels.
        if (a == "--help" || a == "-h") {
            o.helpFor = o.mode;
            o.mode = AppOptions::Mode::Help;
            return o;
        } else if (a == "--version") {
            o.mode = AppOptions::Mode::Version;
            // This has to come before the general branches, since a bare word would otherwise drop
            // through to "unknown argument". Keeping the text in range is what allows a second
            // range to be refused with both named, as in `levels 5 --json 8`.
            return o;
        } else if (o.mode == AppOptions::Mode::Levels && !a.empty() && a[0] != '-') {
            if (!range.empty())
                return UsageError{"levels: one level range, not '" + range + "' and '" + a + "'"};
            range = a;
            if (!ParseRange(a, o.rangeFirst, o.rangeLast))
                return UsageError{"levels: bad level range '" + a + "' (expected A or A-B, " +
                                  RangeBounds() + ")"};
        } else if (a.starts_with("-") && !Takes(o.mode, a)) {
            return UsageError{a + " is not an option of " + CommandName(o.mode) + " (" +
                              CommandName(o.mode) + " --help lists them)"};
        } else if (a == "--headless") {
            // Takes lets the option through in Play and Headless, so giving it twice changes
            // nothing.
            if (o.mode == AppOptions::Mode::Play) o.mode = AppOptions::Mode::Headless;
        } else if (a == "--demo") {
            o.demo = true;
        } else if (a == "--json") {
            o.json = true;
        } else if (a == "--level") {
            // The number goes into a local first, and o.level receives a value once it has passed
            // the range check, so an unset optional means that the option was not given.
            if (auto e = value(v)) return *e;
            int n;
            if (!ParseInt(v, n) || !LevelRange::Contains(n))
                return UsageError{"--level: '" + v + "' is not a level number" + LevelBounds()};
            o.level = n;
        } else if (a == "--seed") {
            if (auto e = value(v)) return *e;
            int n;
            // The seed is read as an int, which caps it at 2147483647 for a 32-bit int. As
            // negatives are refused, the cast to unsigned keeps the value.
            if (!ParseInt(v, n) || n < 0)
                return UsageError{"--seed: '" + v + "' is not a whole number >= 0"};
            o.seed = static_cast<unsigned>(n);
        } else if (a == "--data-dir") {
            if (auto e = value(o.dataDir)) return *e;
            // an empty name would quietly mean the player's own saved data
            if (o.dataDir.empty()) return UsageError{"--data-dir: the folder name is empty"};
        } else if (a == "--script") {
            // The error_code form of is_directory does not throw and gives false for a missing
            // path, so a script file that does not exist passes this check.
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
            // Zero is refused as well as negative values. ParseDouble has already removed "nan",
            // for which d <= 0 would be false.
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
            // The split is at the first equals sign, so "a=b=c" sets a to "b=c". "KEY=" is allowed
            // and gives an empty value, while "=x" has no key and fails. Whether the key names a
            // setting is not checked here.
            auto eq = v.find('=');
            if (eq == std::string::npos || eq == 0)
                return UsageError{"--set: expected KEY=VALUE, got '" + v + "'"};
            // Repeated options are appended in the order given, duplicates included.
            o.sets.emplace_back(v.substr(0, eq), v.substr(eq + 1));
        } else if (a == "--debug") {
            if (auto e = value(v)) return *e;
            // Without an equals sign eq is npos, so substr(0, eq) is the whole text and the value
            // is empty. "NAME" and "NAME=" therefore give the same pair, and the difference is not
            // kept.
            const auto eq = v.find('=');
            std::pair<std::string, std::string> pair{
                v.substr(0, eq), eq == std::string::npos ? "" : v.substr(eq + 1)};
            if (pair.first.empty())
                return UsageError{"--debug: expected NAME=VALUE, got '" + v + "'"};
            std::string why;
            // The check gets a list holding a copy of the pair, so the original is still intact
            // when it is moved into o.debug. The message comes back through why and is used
            // unchanged.
            if (!DevTools::CheckDebugArguments({pair}, &why)) return UsageError{why};
            o.debug.push_back(std::move(pair));
        } else if (a == "--language") {
            if (auto e = value(o.language)) return *e;
            // Parse serves as a test here; what is stored is the text as the user typed it.
            if (!HyperCasualTemplate::DeviceLanguage::Parse(o.language))
                return UsageError{"--language: '" + o.language +
                                  "' is not a language (a locale such as ja or ja_JP.UTF-8, or a "
                                  "name such as Japanese)"};
        } else if (a == "--debug-panel") {
            o.debugPanel = true;
        } else if (a == "--remote-config") {
            if (auto e = value(o.remoteConfig)) return *e;
        } else if (a == "--screenshot") {
            if (auto e = value(o.screenshotFile)) return *e;
        } else if (a == "--frames") {
            if (auto e = value(v)) return *e;
            // Zero is refused so that 0 in o.frames can mean "not given", which the line after the
            // loop depends on.
            if (!ParseInt(v, o.frames) || o.frames < 1)
                return UsageError{"--frames: '" + v + "' is not a frame count (1 or more)"};
        } else if (a == "--size") {
            if (auto e = value(v)) return *e;
            const auto x = v.find('x');
            int w = 0, h = 0;
            // "540x960" splits into 540 and 960. The npos test must come first: npos + 1 wraps to
            // 0, so a text without an x would be read as a height from its start. "5x6x7" fails
            // because "6x7" is not a whole number.
            if (x == std::string::npos || !ParseInt(v.substr(0, x), w) ||
                !ParseInt(v.substr(x + 1), h) || w < 1 || h < 1 || w > kMaxWindowSide ||
                h > kMaxWindowSide)
                return UsageError{"--size: '" + v + "' is not a window size WxH (1 to " +
                                  std::to_string(kMaxWindowSide) + " pixels each way)"};
            o.windowSize = std::pair{w, h};
        } else if (a == "--levels") {
            if (auto e = value(v)) return *e;
            // ParseRange accepts a single level too, so `--levels 7` plays 7 to 7 in place of the
            // default 1 to 20.
            if (!ParseRange(v, o.rangeFirst, o.rangeLast))
                return UsageError{"--levels: bad level range '" + v + "' (expected A-B, " +
                                  RangeBounds() + ")"};
        } else if (a == "--bouts") {
            if (auto e = value(v)) return *e;
            if (!ParseInt(v, o.bouts) || o.bouts < 1)
                return UsageError{"--bouts: '" + v + "' is not a count (1 or more)"};
        } else if (a == "--delay") {
            if (auto e = value(v)) return *e;
            // Both ends are allowed, so a delay of 0 is valid and equals the default.
            if (!ParseDouble(v, o.serveDelay) || o.serveDelay < 0 || o.serveDelay > 3600)
                return UsageError{"--delay: '" + v + "' is not seconds between 0 and 3600"};
        } else if (a == "--fail") {
            if (auto e = value(o.serveFail)) return *e;
            if (o.serveFail != "throttle" && o.serveFail != "error" && o.serveFail != "hang")
                return UsageError{"--fail: '" + o.serveFail +
                                  "' is not one of throttle, error, hang"};
        } else if (a == "--ads") {
            if (auto e = value(o.ads)) return *e;
        } else if (a == "--since") {
            // The text is stored unparsed. RunAnalytics gives it to ParseSince together with the
            // current time, so a bad time is reported there and not as a UsageError. An empty text
            // counts there as no limit.
            if (auto e = value(o.since)) return *e;
        } else if (a == "--export") {
            if (auto e = value(o.exportFile)) return *e;
        } else if (a == "--deliver") {
            o.deliver = true;
        } else if (a == "--wait") {
            o.wait = true;
        } else if (a == "--strength") {
            if (auto e = value(v)) return *e;
            double d;
            // The finite check in ParseDouble matters here: a NaN would be neither below 0 nor
            // above 1 and would pass.
            if (!ParseDouble(v, d) || d < 0 || d > 1)
                return UsageError{"--strength: '" + v + "' is not a number from 0 to 1"};
            o.strength = d;
        } else if (a == "--jobs") {
            if (auto e = value(v)) return *e;
            // 0 is the default that stands for every core, so it cannot be asked for by number;
            // leaving the option out is the way to get it.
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
            // An empty plotFile is also the value of an option that was not given, so an empty
            // name is refused instead of being mistaken for that.
            if (o.plotFile.empty()) return UsageError{"--plot: the file name is empty"};
        } else if (a == "--port") {
            if (auto e = value(v)) return *e;
            // 0 is accepted and equals the default of AppOptions; 65535 is the highest port number
            // TCP has.
            if (!ParseInt(v, o.port) || o.port < 0 || o.port > 65535)
                return UsageError{"--port: '" + v + "' is not a port"};
        } else {
            // What arrives here is an argument without a leading dash that no branch took, the
            // empty string among them, or an option that Takes lists but no branch handles.
            return UsageError{"unknown argument '" + a + "'"};
        }
    }
    // Done after the loop so that the order of the two options does not matter: `--frames 30
    // --screenshot a.png` keeps 30, and a screenshot without --frames gets frame 1. Without a
    // screenshot an unset count stays 0.
    if (!o.screenshotFile.empty() && o.frames == 0) o.frames = 1;
    return o;
}

}  // namespace tavrik
