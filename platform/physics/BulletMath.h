#pragma once

#include <LinearMath/btTransform.h>

#include "platform/engine/Quaternion.h"
#include "platform/engine/Vector3.h"

// Conversions between the engine's math types and Bullet's. Both use right-handed axes and
// Hamilton quaternions, so the mapping is one to one.
namespace physics {

inline btVector3 ToBt(engine::Vector3 v) {
    return {v.x, v.y, v.z};
}
inline engine::Vector3 FromBt(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline btQuaternion ToBt(engine::Quaternion q) {
    return {q.x, q.y, q.z, q.w};
}
inline engine::Quaternion FromBt(const btQuaternion& q) {
    return {q.x(), q.y(), q.z(), q.w()};
}
inline btTransform ToBt(engine::Vector3 p, engine::Quaternion q) {
    return btTransform(ToBt(q), ToBt(p));
}

}  // namespace physics
