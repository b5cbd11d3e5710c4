#pragma once

#include <any>
#include <map>

#include "game/core/GameEventHandle.h"
#include "game/core/GameEventManager.h"
#include "game/core/IBaseGameObject.h"
#include "platform/engine/Component.h"
#include "platform/engine/Transform.h"

namespace GameLib {

// Base of the scene components that use the bus. It remembers the one handle it registered
// per event type and removes them all when the component is destroyed.
//
// Derived classes that override Awake or OnDestroy call the base version first.
class BaseGameObject : public engine::Component, public IBaseGameObject {
public:
    ~BaseGameObject() override;

    int InstanceId = 0;

    void AppendEventHandle(GameEventType type, GameEventHandle handle);
    template <class T>
    void AppendEventHandle(GameEventType type, void (T::*method)(GameEvent&)) {
        AppendEventHandle(type, GameEventHandle::Bind(static_cast<T*>(this), method));
    }
    void RemoveEventHandle();
    void SendEvent(GameEventType type, std::any param = {});
    void RequestEvent(GameEventType type, std::any param = {});

    // The transform of the scene object.
    int GetInstanceId() const override { return InstanceId; }
    engine::Vector3 Position() const override { return transform()->Position(); }
    engine::Quaternion Rotation() const override { return transform()->Rotation(); }
    engine::Vector3 Scale() const override { return transform()->LocalScale(); }
    engine::Vector3 LocalPosition() const override { return transform()->LocalPosition(); }
    engine::Quaternion LocalRotation() const override { return transform()->LocalRotation(); }
    engine::Vector3 LossyScale() const override { return transform()->LossyScale(); }
    engine::Transform* Transform() const override { return transform(); }
    void SetPosition(engine::Vector3 v) { transform()->SetPosition(v); }
    void SetRotation(engine::Quaternion q) { transform()->SetRotation(q); }
    void SetScale(engine::Vector3 v) { transform()->SetLocalScale(v); }
    void SetLocalPosition(engine::Vector3 v) { transform()->SetLocalPosition(v); }
    void SetLocalRotation(engine::Quaternion q) { transform()->SetLocalRotation(q); }

    void Awake() override;
    void OnDestroy() override;

    size_t RegisteredHandleCount() const { return m_GameEventListenerDic.size(); }

private:
    std::map<GameEventType, GameEventHandle> m_GameEventListenerDic;
};

}  // namespace GameLib
