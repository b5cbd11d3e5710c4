/*
 * Measures distances between points; InRange compares squares, which spares the square root and
 * makes the sign of range irrelevant.
 */
#include "game/effects/Vector3Extensions.h"

namespace GameLib {

bool Vector3Extensions::InRange(engine::Vector3 a, engine::Vector3 b, float range) {
    return SqrDistance(a, b) < range * range;
}

float Vector3Extensions::SqrDistance(engine::Vector3 a, engine::Vector3 b) {
    return (a - b).SqrMagnitude();
}

float Vector3Extensions::Distance(engine::Vector3 a, engine::Vector3 b) {
    return engine::Vector3::Distance(a, b);
}

}  // namespace GameLib
