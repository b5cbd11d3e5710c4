/*
 * Turns the command line into one run of the program and its exit code. The arguments are parsed
 * first, then combinations the parser lets through are refused, and only then does a switch on the
 * mode hand the options to the function that does the work. Usage errors found here go to standard
 * error and give 2, help and version print to standard output and give 0, and every other mode
 * returns the code of its run function.
 */
#include "app/TavrikApp.h"

#include <iostream>

#include "app/AnalyticsCommand.h"
#include "app/AppOptions.h"
#include "app/BalanceCommand.h"
#include "app/DemoRun.h"
#include "app/LevelsCommand.h"
#include "app/PlayRun.h"
#include "app/RemindersCommand.h"
#include "app/RemoteConfigCommand.h"
#include "app/ScreenshotRun.h"
#include "app/SimRun.h"

namespace tavrik {

namespace {

// The subcommand the arguments name, whose usage follows an error in them.
AppOptions::Mode Subcommand(const std::vector<std::string>& args) {
    // Works on the raw arguments because a failed parse leaves no options to read the mode from.
    // Anything unrecognised, a leading option included, falls back to the usage of Play.
    if (args.empty()) return AppOptions::Mode::Play;
    if (args[0] == "sim") return AppOptions::Mode::Sim;
    if (args[0] == "levels") return AppOptions::Mode::Levels;
    if (args[0] == "analytics") return AppOptions::Mode::Analytics;
    if (args[0] == "balance") return AppOptions::Mode::Balance;
    if (args[0] == "reminders") return AppOptions::Mode::Reminders;
    // Has to come before the plain "remote-config" test, which would also match "remote-config
    // check" and show the usage of the serving mode.
    if (args[0] == "remote-config" && args.size() > 1 && args[1] == "check")
        return AppOptions::Mode::RemoteConfigCheck;
    if (args[0] == "remote-config") return AppOptions::Mode::RemoteConfigServe;
    return AppOptions::Mode::Play;
}

}  // namespace

int TavrikMain(const std::vector<std::string>& args) {
    auto parsed = ParseCommandLine(args);
    if (auto* err = std::get_if<UsageError>(&parsed)) {
        std::cerr << "tavrik: " << err->message << "\n\n" << UsageText(Subcommand(args));
        return 2;
    }
    const AppOptions& o = std::get<AppOptions>(parsed);
    // Help and version win over --screenshot: with either of them the file name is ignored and the
    // switch below answers.
    const bool helpOrVersion =
        o.mode == AppOptions::Mode::Help || o.mode == AppOptions::Mode::Version;
    // A screenshot has no mode of its own and arrives as Play, so it must be taken out before the
    // switch, which would start the normal game instead.
    if (!o.screenshotFile.empty() && !helpOrVersion) {
        if (o.mode != AppOptions::Mode::Play) {
            std::cerr << "tavrik: --screenshot renders the game's window; it goes on its own, "
                         "not with a mode\n\n"
                      << UsageText();
            return 2;
        }
        return RunScreenshot(o);
    }
    // Play with a screenshot has already returned, so a script or a frame count here has nothing
    // to act on. Zero frames counts as not given: "--frames 60" alone ends with 2, while "--frames
    // 0" passes this test.
    if (o.mode == AppOptions::Mode::Play && (!o.scriptFile.empty() || o.frames != 0)) {
        std::cerr << "tavrik: --script and --frames go with --screenshot\n\n" << UsageText();
        return 2;
    }
    switch (o.mode) {
        case AppOptions::Mode::Help:
            // The introduction belongs to the general help, which is the one for Play; help for a
            // subcommand starts straight with its usage.
            if (o.helpFor == AppOptions::Mode::Play)
                std::cout << "Tavrik: a rubber-limbed fighting game.\n\n";
            std::cout << UsageText(o.helpFor);
            return 0;
        case AppOptions::Mode::Version:
            std::cout << "tavrik " << TAVRIK_VERSION << "\n";
            return 0;
        case AppOptions::Mode::Sim:
            return RunSim(o);
        case AppOptions::Mode::Balance:
            return RunBalance(o);
        case AppOptions::Mode::Levels:
            return RunLevels(o, std::cout, std::cerr);
        case AppOptions::Mode::Play:
            return o.demo ? RunDemo(o) : RunPlay(o);
        case AppOptions::Mode::RemoteConfigServe:
            return RunRemoteConfigServe(o, std::cout, std::cerr);
        case AppOptions::Mode::RemoteConfigCheck:
            return RunRemoteConfigCheck(o, std::cout, std::cerr);
        case AppOptions::Mode::Analytics:
            return RunAnalytics(o, std::cout, std::cerr);
        case AppOptions::Mode::Reminders:
            return RunReminders(o, std::cout, std::cerr);
        case AppOptions::Mode::Headless:
            // The demo is reached from Play too, with the same options, so RunDemo has to read
            // from the mode whether it is headless.
            if (o.demo) return RunDemo(o);
            std::cerr << "tavrik --headless: say what to run headless: --demo (the bot plays), "
                         "or tavrik sim for a scripted run\n";
            return 2;
        default:
            std::cerr << "tavrik: this mode is not available in this build yet\n";
            return 2;
    }
}

}  // namespace tavrik
