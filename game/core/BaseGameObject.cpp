/*
 * Keeps a component's bus registrations in step with its own map, one handle per event type.
 * AppendEventHandle writes to both, and RemoveEventHandle clears this component's entries from
 * both. Sends and requests pass straight through to the bus.
 */
#include "game/core/BaseGameObject.h"

#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"

namespace GameLib {

BaseGameObject::~BaseGameObject() {
    // After OnDestroy the map is already empty and this does nothing.
    RemoveEventHandle();
}

void BaseGameObject::Awake() {
    InstanceId = gameObject()->GetInstanceID();
}

void BaseGameObject::OnDestroy() {
    RemoveEventHandle();
}

void BaseGameObject::AppendEventHandle(GameEventType type, GameEventHandle handle) {
    if (m_GameEventListenerDic.count(type)) {
        engine::Log::Error("AppendEventHandle " + std::string(GameEventTypeName(type)) +
                           " aready handle!");
        // The earlier handle must never be called after this object is gone: it is removed
        // here, and the new one takes its place.
        GameEventManager::RemoveEventHandle(type, m_GameEventListenerDic[type]);
    }
    // Tied before copying, so the map's and the bus's handle share the token; equality ignores it,
    // so removal still matches.
    handle.TiedTo(AliveToken());
    m_GameEventListenerDic[type] = handle;
    GameEventManager::AppendEventHandle(type, std::move(handle));
}

void BaseGameObject::RemoveEventHandle() {
    for (auto& [type, handle] : m_GameEventListenerDic)
        GameEventManager::RemoveEventHandle(type, handle);
    m_GameEventListenerDic.clear();
}

void BaseGameObject::SendEvent(GameEventType type, std::any param) {
    GameEventManager::SendEvent(type, std::move(param));
}

void BaseGameObject::RequestEvent(GameEventType type, std::any param) {
    GameEventManager::RequestEvent(type, std::move(param));
}

}  // namespace GameLib
