/*
 * Maps a screen point into a rect's local space by meeting the view ray with the rect's plane, and
 * builds the containment test on that mapping.
 */
#include "platform/ui/RectTransformUtility.h"

#include <cmath>

#include "platform/ui/RectTransform.h"

namespace ui {

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform* rect,
                                                              engine::Vector2 screenPoint,
                                                              engine::Vector2& localPoint,
                                                              bool updateLayout) {
    if (!rect) return false;
    if (updateLayout) rect->UpdateLayout();
    const engine::Matrix4x4 toLocal = rect->transform()->WorldToLocal();
    const engine::Vector3 origin = toLocal.MultiplyPoint3x4({screenPoint.x, screenPoint.y, 0});
    const engine::Vector3 dir = toLocal.MultiplyVector({0, 0, 1});
    if (std::fabs(dir.z) < 1e-6f) return false;
    // The rect lies in local z = 0, so t is where the ray reaches it: origin.z 4 and dir.z 2 give
    // -2. A dir.z near zero has no usable crossing and was refused above, leaving localPoint
    // unwritten.
    const float t = -origin.z / dir.z;
    localPoint = {origin.x + dir.x * t, origin.y + dir.y * t};
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform* rect,
                                                        engine::Vector2 screenPoint,
                                                        bool updateLayout) {
    engine::Vector2 local;
    if (!ScreenPointToLocalPointInRectangle(rect, screenPoint, local, updateLayout)) return false;
    return rect->LocalRect().Contains(local);
}

}  // namespace ui
