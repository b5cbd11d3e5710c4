#include "game/core/GameEventManager.h"

#include <algorithm>
#include <string>

#include "platform/engine/Log.h"

namespace GameLib {

std::map<GameEventType, std::shared_ptr<const GameEventManager::HandleList>>
    GameEventManager::s_EventHandleListMap;
std::deque<GameEvent> GameEventManager::s_EventQueue;
GameEventManager::Observer GameEventManager::s_Observer;

void GameEventManager::AppendEventHandle(GameEventType type, GameEventHandle handle) {
    auto& slot = s_EventHandleListMap[type];
    auto list = slot ? std::make_shared<HandleList>(*slot) : std::make_shared<HandleList>();
    list->push_back(std::move(handle));
    slot = std::move(list);
}

void GameEventManager::RemoveEventHandle(GameEventType type, const GameEventHandle& handle) {
    auto it = s_EventHandleListMap.find(type);
    if (it == s_EventHandleListMap.end() || !it->second) return;
    const HandleList& old = *it->second;
    auto found = std::find(old.begin(), old.end(), handle);
    if (found == old.end()) return;
    auto list = std::make_shared<HandleList>(old);
    list->erase(list->begin() + (found - old.begin()));
    it->second = std::move(list);
}

void GameEventManager::RemoveEventHandle(GameEventType type) {
    auto it = s_EventHandleListMap.find(type);
    if (it == s_EventHandleListMap.end()) return;
    it->second = std::make_shared<HandleList>();
}

void GameEventManager::RemoveEventHandleAll() {
    s_EventHandleListMap.clear();
}

size_t GameEventManager::HandleCount(GameEventType type) {
    auto it = s_EventHandleListMap.find(type);
    return it == s_EventHandleListMap.end() || !it->second ? 0 : it->second->size();
}

void GameEventManager::Dispatch(GameEvent& e) {
    if (s_Observer) s_Observer(e);
    auto it = s_EventHandleListMap.find(e.EventType);
    if (it == s_EventHandleListMap.end() || !it->second) return;
    std::shared_ptr<const HandleList> list = it->second;  // keeps this walk's list alive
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

void GameEventManager::CancelEvent(int eventId) {
    for (GameEvent& e : s_EventQueue)
        if (e.EventId == eventId) e.Disable();
}

void GameEventManager::Update() {
    while (!s_EventQueue.empty()) {
        GameEvent e = std::move(s_EventQueue.front());
        s_EventQueue.pop_front();
        if (e.IsValid()) Dispatch(e);
    }
}

}  // namespace GameLib
