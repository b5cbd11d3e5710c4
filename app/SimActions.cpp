#include "app/SimActions.h"

#include <string>

#include "app/BusParams.h"
#include "app/TraceWriter.h"
#include "game/core/GameEventManager.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/ui/Buttons.h"

namespace tavrik {

void SimActions::Tick() {
    const double now = engine::Runtime::Current().GetClock().time;
    while (next_ < script_.actions.size() && script_.actions[next_].t <= now + 1e-9)
        Run(script_.actions[next_++]);
}

void SimActions::Run(const ScriptAction& a) {
    const std::string where = "script line " + std::to_string(a.line) + ": ";
    switch (a.kind) {
        case ScriptAction::Kind::Send: {
            auto type = GameLib::GameEventTypeFromName(a.name);
            if (!type) {
                // the bus reports the unknown name itself
                GameLib::GameEventManager::SendEvent(std::string_view(a.name));
                return;
            }
            std::any param;
            std::string error;
            if (!BusParams::FromJson(*type, a.param, param, &error)) {
                engine::Log::Warning(where + error);
                return;
            }
            GameLib::GameEventManager::SendEvent(*type, std::move(param));
            return;
        }
        case ScriptAction::Kind::Press: {
            auto result = ui::Buttons::Press(a.name);
            if (result != ui::Buttons::PressResult::Pressed)
                engine::Log::Warning(where + "press " + a.name + ": " + ui::Buttons::ResultName(result));
            return;
        }
        case ScriptAction::Kind::Drag:
        case ScriptAction::Kind::Ad:
            engine::Log::Warning(where + "this build has no screen input yet; action skipped");
            return;
    }
}

}  // namespace tavrik
