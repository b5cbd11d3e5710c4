#pragma once

#include <any>
#include <array>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string_view>
#include <type_traits>
#include <utility>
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
    // The same with an argument that is not yet a std::any: it is made in the event itself.
    template <class T, class = std::enable_if_t<!std::is_same_v<std::decay_t<T>, std::any>>>
    static void SendEvent(GameEventType type, T&& param) {
        GameEvent e(type, std::in_place_type<std::decay_t<T>>, std::forward<T>(param));
        Dispatch(e);
    }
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
    // started with even if a handler registers, removes or clears the registry meanwhile. A
    // list replaced while any dispatch runs is kept until the outermost one has finished.
    using HandleList = std::vector<GameEventHandle>;
    using ListSlot = std::unique_ptr<const HandleList>;
    static ListSlot& SlotOf(GameEventType type);
    static const HandleList* ListOf(GameEventType type);
    static void Replace(ListSlot& slot, ListSlot list);

    static std::array<ListSlot, GameEventTypeCount> s_EventHandleLists;
    static std::map<GameEventType, ListSlot> s_OtherHandleLists;  // values outside the enum
    static std::vector<ListSlot> s_RetiredLists;
    static int s_Dispatching;
    static std::deque<GameEvent> s_EventQueue;
    static Observer s_Observer;
};

}  // namespace GameLib
