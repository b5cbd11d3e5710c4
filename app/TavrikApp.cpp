#include "app/TavrikApp.h"

#include <cstdlib>
#include <iostream>

#include "app/AppOptions.h"
#include "app/LevelsCommand.h"
#include "app/SimRun.h"

namespace tavrik {

namespace {

bool HasDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (w && *w);
}

int RunPlay(const AppOptions& options) {
    (void)options;
    if (!HasDisplay()) {
        std::cerr << "tavrik: there is no display to open a window on.\n"
                     "Run headless instead, for example a scripted run:\n"
                     "    tavrik sim --seconds 20 --trace -\n"
                     "(tavrik --help lists every mode.)\n";
        return 1;
    }
    std::cerr << "tavrik: this build has no window yet; run headless: tavrik sim --seconds 20 --trace -\n";
    return 1;
}

}  // namespace

int TavrikMain(const std::vector<std::string>& args) {
    auto parsed = ParseCommandLine(args);
    if (auto* err = std::get_if<UsageError>(&parsed)) {
        std::cerr << "tavrik: " << err->message << "\n\n" << UsageText();
        return 2;
    }
    const AppOptions& o = std::get<AppOptions>(parsed);
    switch (o.mode) {
        case AppOptions::Mode::Help:
            std::cout << "Tavrik: a rubber-limbed fighting game.\n\n" << UsageText();
            return 0;
        case AppOptions::Mode::Version:
            std::cout << "tavrik " << TAVRIK_VERSION << "\n";
            return 0;
        case AppOptions::Mode::Sim:
            return RunSim(o);
        case AppOptions::Mode::Levels:
            return RunLevels(o, std::cout, std::cerr);
        case AppOptions::Mode::Play:
            return RunPlay(o);
        default:
            std::cerr << "tavrik: this mode is not available in this build yet\n";
            return 2;
    }
}

}  // namespace tavrik
