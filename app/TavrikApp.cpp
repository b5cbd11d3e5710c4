#include "app/TavrikApp.h"

#include <iostream>

#include "app/AppOptions.h"
#include "app/BalanceCommand.h"
#include "app/DemoRun.h"
#include "app/LevelsCommand.h"
#include "app/PlayRun.h"
#include "app/ScreenshotRun.h"
#include "app/SimRun.h"

namespace tavrik {

int TavrikMain(const std::vector<std::string>& args) {
    auto parsed = ParseCommandLine(args);
    if (auto* err = std::get_if<UsageError>(&parsed)) {
        std::cerr << "tavrik: " << err->message << "\n\n" << UsageText();
        return 2;
    }
    const AppOptions& o = std::get<AppOptions>(parsed);
    const bool helpOrVersion =
        o.mode == AppOptions::Mode::Help || o.mode == AppOptions::Mode::Version;
    if (!o.screenshotFile.empty() && !helpOrVersion) {
        if (o.mode != AppOptions::Mode::Play) {
            std::cerr << "tavrik: --screenshot renders the game's window; it goes on its own, "
                         "not with a mode\n\n"
                      << UsageText();
            return 2;
        }
        return RunScreenshot(o);
    }
    switch (o.mode) {
        case AppOptions::Mode::Help:
            std::cout << "Tavrik: a rubber-limbed fighting game.\n\n" << UsageText();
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
        case AppOptions::Mode::Headless:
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
