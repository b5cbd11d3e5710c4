#pragma once

#include <string_view>

#include "platform/anim/StringToHash.h"

namespace GameLib {

// Animation state names as the animator hashes them.
constexpr int StringToHash(std::string_view str) {
    return anim::StringToHash(str);
}

}  // namespace GameLib
