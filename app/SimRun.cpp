#include "app/SimRun.h"

#include <cstdio>
#include <iostream>
#include <sstream>

#include "app/GameSession.h"
#include "app/ServiceOptions.h"
#include "app/SettingOverrides.h"
#include "app/SimActions.h"
#include "app/SimScript.h"
#include "app/SimTraceLines.h"
#include "app/TraceWriter.h"
#include "game/core/GameManager.h"
#include "game/data/Data.h"
#include "platform/engine/Log.h"
#include "platform/prefs/PreferenceStore.h"

namespace tavrik {

namespace {
constexpr double kDefaultSeconds = 60.0;
constexpr int kExitDataUnavailable = 3;  // the data dir is in use, or its saved data is unreadable
constexpr int kExitSaveFailed = 4;       // a save failed; the end line shows what is on disk

const char* ResultName(TavrikBattle::GameManager::Result r) {
    switch (r) {
        case TavrikBattle::GameManager::Result::Won:
            return "won";
        case TavrikBattle::GameManager::Result::Lost:
            return "lost";
        default:
            return "none";
    }
}
}  // namespace

int RunSim(const AppOptions& options) {
    // Every argument is checked before anything is saved: a bad one leaves the data as it was.
    SimScript script;
    if (!options.scriptFile.empty()) {
        auto loaded = LoadSimScript(options.scriptFile);
        if (auto* err = std::get_if<ScriptError>(&loaded)) {
            std::cerr << "tavrik sim: " << err->message << "\n";
            return 2;
        }
        script = std::get<SimScript>(loaded);
    }
    std::string setError;
    if (!ApplySettingOverrides(options.sets, &setError)) {
        std::cerr << "tavrik sim: " << setError << "\n";
        return 2;
    }

    TraceWriter trace;
    if (!options.traceFile.empty()) {
        std::string error;
        if (!trace.Open(options.traceFile, &error)) {
            std::cerr << "tavrik sim: " << error << "\n";
            return 2;
        }
    }
    std::string serviceError;
    if (!UseServiceOptions(options, &serviceError)) {
        std::cerr << "tavrik sim: " << serviceError << "\n";
        return 2;
    }
    engine::Log::SetConsole(options.traceFile.empty() || options.traceFile != "-");
    engine::Log::SetConsoleMinLevel(engine::LogLevel::Warning);

    GameSession::Setup setup;
    setup.dataDir = options.dataDir;
    setup.throwawayData = true;  // without --data-dir the player's saved data is left alone
    setup.seed = options.seed;
    setup.debug = options.debug;
    setup.language = options.language;
    setup.debugPanel = options.debugPanel;
    GameSession session(setup);
    if (!session.DataError().empty()) {
        std::cerr << "tavrik sim: " << session.DataError() << "\n";
        return kExitDataUnavailable;
    }
    if (options.level) HyperCasualTemplate::Data::SetCurrentLevel(*options.level);

    trace.Attach();
    rx::Subscription enemyPatterns = TraceEnemyPatterns(trace);
    SimActions actions(script, trace);
    session.Runtime().AddSystem<SimActionSystem>(&actions);
    session.Boot();

    engine::Runtime& rt = session.Runtime();
    const double limit = options.seconds.value_or(kDefaultSeconds);
    double nextSnapshot = 0.0;
    // A game that stands still (the options menu left open) never reaches the limit of game
    // time: the run also ends once it has stood still for that long of real time.
    double stillSince = rt.GetClock().unscaledTime, lastTime = rt.GetClock().time;
    while (rt.GetClock().time < limit - 1e-9) {
        SettleHeadlessServices();
        rt.Frame(GameSession::HeadlessFrameTime);
        if (rt.GetClock().time > lastTime) {
            lastTime = rt.GetClock().time;
            stillSince = rt.GetClock().unscaledTime;
        } else if (rt.GetClock().unscaledTime - stillSince >= limit) {
            std::ostringstream says;
            says << "The game has stood still for " << limit
                 << " s of real time (a menu left open?); the run ends here";
            engine::Log::Warning(says.str());
            break;
        }
        if (options.snapshots && rt.GetClock().time + 1e-9 >= nextSnapshot) {
            WriteFighterSnapshot(trace);
            nextSnapshot += *options.snapshots;
        }
        if (options.untilResult && TavrikBattle::GameManager::Instance &&
            TavrikBattle::GameManager::Instance->DecidedResult() !=
                TavrikBattle::GameManager::Result::None)
            break;
    }

    auto result = TavrikBattle::GameManager::Instance
                      ? TavrikBattle::GameManager::Instance->DecidedResult()
                      : TavrikBattle::GameManager::Result::None;
    CloseServices();
    nlohmann::ordered_json end;
    end["result"] = ResultName(result);
    end["level"] = HyperCasualTemplate::Data::CurrentLevel();
    end["frames"] = rt.GetClock().frameCount;
    // The end line tells what the next run will find: the values on disk, and which values in
    // play did not get there.
    prefs::PreferenceStore& store = prefs::PlayerPrefs::Store();
    const bool saved = store.Flush() && !store.FlushFailed();
    end["data"] = SavedDataJson(prefs::PreferenceStore::View::Saved);
    if (!saved) end["unsaved"] = UnsavedDataKeys();
    nlohmann::ordered_json line;
    line["end"] = end;
    trace.Write(line);
    enemyPatterns.Dispose();
    trace.Detach();
    if (!saved) {
        std::cerr << "tavrik sim: the saved data could not be written to " << store.File().string()
                  << "\n";
        return kExitSaveFailed;
    }
    return 0;
}

}  // namespace tavrik
