#pragma once

#include <string>
#include <string_view>

#include "platform/engine/Runtime.h"

namespace engine {

// Scene loading on the current runtime. A load requested during a frame happens at its end.
struct SceneManager {
    static bool LoadScene(std::string_view name) { return Runtime::Current().LoadScene(name); }
    static bool LoadScene(int index) { return Runtime::Current().LoadScene(index); }
    static const std::string& ActiveSceneName() { return Runtime::Current().ActiveSceneName(); }
    static int ActiveSceneIndex() { return Runtime::Current().ActiveSceneIndex(); }
};

}  // namespace engine
