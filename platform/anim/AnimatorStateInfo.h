#pragma once

#include <string_view>

#include "platform/anim/StringToHash.h"

namespace anim {

// What a layer of an animator is playing. A zeroed value (hashes 0) means "no state".
struct AnimatorStateInfo {
    int shortNameHash = 0;     // hash of the last part of the name: "GetUpFromBelly"
    int fullPathHash = 0;      // hash of the whole dotted name: "GetUp.GetUpFromBelly"
    float normalizedTime = 0;  // 0 at the start, 1 at the end of the first pass, 2.5 half-way
                               // through the third loop; past 1 a clip that does not loop holds
    float length = 0;          // seconds of one pass of the clip
    bool loop = false;
    float speed = 1;            // the state's own speed
    float speedMultiplier = 1;  // the value of its speed parameter, 1 without one

    // True for the state's short name or its full dotted name.
    bool IsName(std::string_view name) const {
        const int h = StringToHash(name);
        return h != 0 && (h == shortNameHash || h == fullPathHash);
    }
};

}  // namespace anim
