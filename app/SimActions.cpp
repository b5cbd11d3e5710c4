/*
 * Plays script actions against the running game: bus events, button presses, limb drags and ad
 * endings. Each Tick first moves the drags in progress, then runs the actions that have come due,
 * taking them in order through a cursor into the script. Sends, presses and ad lines finish within
 * that call, while a drag stays in a list and is advanced on later ticks until its finger lifts.
 * An action that cannot be carried out logs a warning with its script line, and the script goes
 * on.
 */
#include "app/SimActions.h"

#include <algorithm>
#include <string>

#include "app/BusParams.h"
#include "app/TraceWriter.h"
#include "game/core/GameEventManager.h"
#include "game/core/PlayerManager.h"
#include "game/fighters/JointAnchor.h"
#include "game/fighters/JointAnchorPoint.h"
#include "game/fighters/Player.h"
#include "game/services/AdDisplay.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/render/Camera.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/PointerEvent.h"
#include "platform/ui/PointerInput.h"

namespace tavrik {

namespace {

// Game time is a sum of frame steps and can land a hair short of a round value. With this slack an
// action at t = 1 still runs when the clock reads 0.9999999999.
constexpr double kTimeEpsilon = 1e-9;

// The handle of that limb of the player's fighter, shown or not.
TavrikBattle::JointAnchorPoint* HandleOf(TavrikBattle::JointAnchor::JointId id) {
    for (auto* point :
         engine::Runtime::Current().FindObjectsOfType<TavrikBattle::JointAnchorPoint>(true)) {
        // Each fighter has handles with the same limb ids, so the owner has to be checked as well
        // as the id.
        const TavrikBattle::Player* owner = point->Player.Get();
        if (point->Id() == id && owner && owner->IsPlayer()) return point;
    }
    return nullptr;
}

// Where the main camera shows a point of the fighters' plane; `fallback` without a camera.
engine::Vector2 ScreenOfPlanePoint(float x, float y, engine::Vector2 fallback) {
    const render::Camera* camera = render::Camera::Main();
    if (!camera) return fallback;
    const TavrikBattle::Player* player = TavrikBattle::PlayerManager::GetPlayer();
    // The script gives only x and y; the depth comes from the player's fighter, or is 0 when there
    // is none.
    const float z = player ? player->transform()->Position().z : 0.0f;
    const engine::Vector3 s = camera->WorldToScreenPoint({x, y, z});
    return {s.x, s.y};
}

}  // namespace

void SimActions::Tick() {
    const double now = engine::Runtime::Current().GetClock().time;
    // Advance does its work inside the remove_if predicate, which is called exactly once per drag.
    // Running this before new actions means a drag started in this tick gets its first move in the
    // next one, and that a finger lifted now frees its id for a drag starting now.
    drags_.erase(
        std::remove_if(drags_.begin(), drags_.end(), [&](Drag& d) { return Advance(d, now); }),
        drags_.end());
    // Stopping at the first action not yet due relies on the script being sorted by time. Several
    // actions can run in one tick, and `next_` moves past each before it runs.
    while (next_ < script_.actions.size() && script_.actions[next_].t <= now + kTimeEpsilon)
        Run(script_.actions[next_++]);
}

int SimActions::FreePointerId() const {
    auto used = [&](int id) {
        return std::any_of(drags_.begin(), drags_.end(),
                           [id](const Drag& d) { return d.pointerId == id; });
    };
    // Ids are tried upwards from the mouse's. With -1 and 1 in use the result is 0, so the id of a
    // lifted finger is taken again.
    int id = ui::PointerEvent::kMouse;
    while (used(id))
        ++id;
    return id;
}

void SimActions::StartDrag(const ScriptAction& a, const std::string& where) {
    const auto id = TavrikBattle::JointAnchor::JointIdFromName(a.name);
    if (!id) {
        engine::Log::Warning(where + "drag " + a.name +
                             ": no such limb (Head, HandL, HandR, FootL, FootR)");
        return;
    }
    const TavrikBattle::JointAnchorPoint* handle = HandleOf(*id);
    if (!handle) {
        engine::Log::Warning(where + "drag " + a.name +
                             ": the player's fighter has no handle for it");
        return;
    }
    Drag d;
    d.pointerId = FreePointerId();
    // The start is fixed in screen coordinates at the moment of the press; it does not follow the
    // limb afterwards.
    d.start = d.last = handle->ScreenPosition();
    d.toX = a.toX;
    d.toY = a.toY;
    d.downAt = engine::Runtime::Current().GetClock().time;
    d.hold = a.hold;
    d.keep = a.keep;
    ui::PointerInput::Current().Down(d.pointerId, d.start);
    drags_.push_back(d);
}

bool SimActions::Advance(Drag& d, double now) {
    // With downAt 2, hold 0.5 and now 2.25, k is 0.5 and the finger is halfway. A hold of 0 skips
    // the division and puts the finger at the end on its first move.
    const double k = d.hold > 0 ? std::min(1.0, (now - d.downAt) / d.hold) : 1.0;
    // The end point is projected again on every tick, so a moving camera shifts the target on
    // screen. Without a camera the finger stays where it was last.
    const engine::Vector2 end = ScreenOfPlanePoint(d.toX, d.toY, d.last);
    d.last = engine::Vector2::Lerp(d.start, end, static_cast<float>(k));
    // `arrived` still holds the previous tick's value here, so the finger lifts only after a Move
    // to the end was sent. With hold and keep both 0, one tick moves and the next lifts.
    if (d.arrived && now + kTimeEpsilon >= d.downAt + d.hold + d.keep) {
        ui::PointerInput::Current().Up(d.pointerId, d.last);
        return true;
    }
    ui::PointerInput::Current().Move(d.pointerId, d.last);
    d.arrived = k >= 1.0;
    return false;
}

void SimActions::Run(const ScriptAction& a) {
    const std::string where = "script line " + std::to_string(a.line) + ": ";
    switch (a.kind) {
        case ScriptAction::Kind::Send: {
            auto type = GameLib::GameEventTypeFromName(a.name);
            if (!type) {
                // the bus reports the unknown name itself; the warning says which line sent it
                GameLib::GameEventManager::SendEvent(std::string_view(a.name));
                engine::Log::Warning(where + "send " + a.name + ": no game event has this name");
                return;
            }
            std::any param;
            std::string error;
            // The JSON parameter has to be turned into the type this event carries; when that
            // fails the event is not sent at all.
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
                engine::Log::Warning(where + "press " + a.name + ": " +
                                     ui::Buttons::ResultName(result));
            return;
        }
        case ScriptAction::Kind::Drag:
            StartDrag(a, where);
            return;
        case ScriptAction::Kind::Ad: {
            // the script checked the name when it was read
            const auto answer = sdk::AdEndingFromName(a.name).value_or(sdk::AdEnding::Watched);
            ThirdParty::AdDisplay::Current().Script(answer, static_cast<float>(a.seconds));
            return;
        }
    }
}

}  // namespace tavrik
