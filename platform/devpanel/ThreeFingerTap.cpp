/*
 * Keeps the ids of touching fingers; a latch set by the third blocks further taps until none
 * remain.
 */
#include "platform/devpanel/ThreeFingerTap.h"

namespace devpanel {

bool ThreeFingerTap::Down(int64_t finger) {
    down_.insert(finger);
    if (fired_ || FingersDown() < kFingers) return false;
    fired_ = true;
    return true;
}

void ThreeFingerTap::Up(int64_t finger) {
    down_.erase(finger);
    if (down_.empty()) fired_ = false;
}

}  // namespace devpanel
