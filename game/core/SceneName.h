#pragma once

namespace GameLib {

// The game's two scenes, by name and build index.
struct SceneName {
    static constexpr const char* Loading = "Loading";
    static constexpr const char* Main = "Main";
    static constexpr int LoadingIndex = 0;
    static constexpr int MainIndex = 1;
};

}  // namespace GameLib
