/*
 * Pure virtual const getters let a caller read an object's id, world pose and local pose without
 * knowing its concrete class.
 */
#pragma once

#include "platform/engine/Quaternion.h"
#include "platform/engine/Vector3.h"

namespace engine {
class Transform;
}

namespace GameLib {

// The read side of a bus component's transform.
class IBaseGameObject {
public:
    virtual ~IBaseGameObject() = default;
    virtual int GetInstanceId() const = 0;
    virtual engine::Vector3 Position() const = 0;
    virtual engine::Quaternion Rotation() const = 0;
    virtual engine::Vector3 Scale() const = 0;
    virtual engine::Vector3 LocalPosition() const = 0;
    virtual engine::Quaternion LocalRotation() const = 0;
    virtual engine::Vector3 LossyScale() const = 0;
    // Returns a non-const pointer from a const method, so read-only holders can still reach the
    // mutable transform.
    virtual engine::Transform* Transform() const = 0;
};

}  // namespace GameLib
