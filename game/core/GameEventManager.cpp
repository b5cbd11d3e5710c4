/*
 * Delivers events to the handlers registered for their type, at once through SendEvent or from a
 * queue that Update drains. Both ways end in Dispatch, which tells the observer and then walks
 * that type's list. Changing a registration builds a new list and swaps it in through Replace, so
 * a walk under way never sees its list change. All state is static and unlocked, so calls have to
 * come from one thread.
 */
#include "game/core/GameEventManager.h"

#include <algorithm>
#include <string>

#include "platform/engine/Log.h"

namespace GameLib {

std::array<GameEventManager::ListSlot, GameEventTypeCount> GameEventManager::s_EventHandleLists;
std::map<GameEventType, GameEventManager::ListSlot> GameEventManager::s_OtherHandleLists;
std::vector<GameEventManager::ListSlot> GameEventManager::s_RetiredLists;
int GameEventManager::s_Dispatching = 0;
std::deque<GameEvent> GameEventManager::s_EventQueue;
GameEventManager::Observer GameEventManager::s_Observer;

namespace {
bool InEnum(GameEventType type) {
    const auto v = static_cast<int32_t>(type);
    return v >= 0 && v < GameEventTypeCount;
}
}  // namespace

GameEventManager::ListSlot& GameEventManager::SlotOf(GameEventType type) {
    // For a type outside the enumeration this creates the slot; ListOf only looks it up, so
    // reading leaves the map as it was.
    return InEnum(type) ? s_EventHandleLists[static_cast<size_t>(type)] : s_OtherHandleLists[type];
}

const GameEventManager::HandleList* GameEventManager::ListOf(GameEventType type) {
    if (InEnum(type)) return s_EventHandleLists[static_cast<size_t>(type)].get();
    auto it = s_OtherHandleLists.find(type);
    return it == s_OtherHandleLists.end() ? nullptr : it->second.get();
}

void GameEventManager::Replace(ListSlot& slot, ListSlot list) {
    if (s_Dispatching > 0 && slot) s_RetiredLists.push_back(std::move(slot));
    slot = std::move(list);
}

void GameEventManager::AppendEventHandle(GameEventType type, GameEventHandle handle) {
    ListSlot& slot = SlotOf(type);
    auto list = slot ? std::make_unique<HandleList>(*slot) : std::make_unique<HandleList>();
    list->push_back(std::move(handle));
    Replace(slot, std::move(list));
}

void GameEventManager::RemoveEventHandle(GameEventType type, const GameEventHandle& handle) {
    const HandleList* old = ListOf(type);
    if (!old) return;
    auto found = std::find(old->begin(), old->end(), handle);
    if (found == old->end()) return;
    auto list = std::make_unique<HandleList>(*old);
    // The iterator belongs to the old list, so its offset is applied to the copy; of equal handles
    // only the first goes.
    list->erase(list->begin() + (found - old->begin()));
    Replace(SlotOf(type), std::move(list));
}

void GameEventManager::RemoveEventHandle(GameEventType type) {
    if (!ListOf(type)) return;
    Replace(SlotOf(type), std::make_unique<HandleList>());
}

void GameEventManager::RemoveEventHandleAll() {
    for (ListSlot& slot : s_EventHandleLists)
        Replace(slot, nullptr);
    for (auto& [type, slot] : s_OtherHandleLists)
        Replace(slot, nullptr);
    s_OtherHandleLists.clear();
}

size_t GameEventManager::HandleCount(GameEventType type) {
    const HandleList* list = ListOf(type);
    return list ? list->size() : 0;
}

void GameEventManager::Dispatch(GameEvent& e) {
    if (s_Observer) s_Observer(e);
    const HandleList* list = ListOf(e.EventType);
    if (!list || list->empty()) return;
    // Counted so that lists replaced meanwhile outlive every walk under way, also when a
    // handler throws.
    struct Walk {
        Walk() { ++s_Dispatching; }
        ~Walk() {
            // A nested send takes the count from 1 to 2 and back to 1; only the outermost walk
            // reaches 0 and frees the replaced lists.
            if (--s_Dispatching == 0) s_RetiredLists.clear();
        }
    } walk;
    // A handler added during the walk first hears the next event; one removed meanwhile is still
    // called, unless its life token is already false.
    for (const GameEventHandle& h : *list)
        h(e);
}

void GameEventManager::SendEvent(GameEventType type, std::any param) {
    GameEvent e(type, std::move(param));
    Dispatch(e);
}

void GameEventManager::SendEvent(GameEvent& gameEvent) {
    Dispatch(gameEvent);
}

void GameEventManager::SendEvent(std::string_view eventName, std::any param) {
    if (auto type = GameEventTypeFromName(eventName)) {
        SendEvent(*type, std::move(param));
        return;
    }
    engine::Log::Error("EventType [" + std::string(eventName) + "] not found");
}

int GameEventManager::RequestEvent(GameEventType type, std::any param) {
    s_EventQueue.emplace_back(type, std::move(param));
    return s_EventQueue.back().EventId;
}

// Only marks a queued event; it stays in the queue, and in QueuedCount, until Update drops it.
void GameEventManager::CancelEvent(int eventId) {
    for (GameEvent& e : s_EventQueue)
        if (e.EventId == eventId) e.Disable();
}

void GameEventManager::Update() {
    while (!s_EventQueue.empty()) {
        // Taken out before dispatch, because a handler may queue more; those are delivered in this
        // same call.
        GameEvent e = std::move(s_EventQueue.front());
        s_EventQueue.pop_front();
        if (e.IsValid()) Dispatch(e);
    }
}

}  // namespace GameLib
