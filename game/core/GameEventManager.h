#pragma once

#include <any>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "game/core/GameEvent.h"
#include "game/core/GameEventHandle.h"
#include "game/core/GameEventType.h"

namespace GameLib {

// The process-wide publish/subscribe registry of the match. Sends are immediate and
// synchronous: handlers run in registration order, and a send from inside a handler is
// delivered at once, nested. The registry survives scene loads; every path that reloads the
// main scene clears it first.
class GameEventManager {
public:
    static void AppendEventHandle(GameEventType type, GameEventHandle handle);
    static void RemoveEventHandle(GameEventType type, const GameEventHandle& handle);
    static void RemoveEventHandle(GameEventType type);
    static void RemoveEventHandleAll();

    static void SendEvent(GameEventType type, std::any param = {});
    static void SendEvent(GameEvent& gameEvent);
    static void SendEvent(std::string_view eventName, std::any param = {});

    static int RequestEvent(GameEventType type, std::any param = {});
    static void CancelEvent(int eventId);
    static void Update();

    static size_t HandleCount(GameEventType type);
    static size_t QueuedCount() { return s_EventQueue.size(); }

    // Sees every event as it is dispatched, before its handlers (the simulator's trace).
    using Observer = std::function<void(const GameEvent&)>;
    static void SetObserver(Observer observer) { s_Observer = std::move(observer); }

private:
    static void Dispatch(GameEvent& e);

    // Each list is replaced, never edited, when it changes: a dispatch walks the list it
    // started with even if a handler registers, removes or clears the registry meanwhile.
    using HandleList = std::vector<GameEventHandle>;
    static std::map<GameEventType, std::shared_ptr<const HandleList>> s_EventHandleListMap;
    static std::deque<GameEvent> s_EventQueue;
    static Observer s_Observer;
};

}  // namespace GameLib
