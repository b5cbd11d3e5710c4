#pragma once

namespace GameLib {

// Sorting layers of 2D drawing.
struct SortingLayerName {
    static constexpr const char* Default = "Default";
    static constexpr const char* Fade = "Fade";
};

}  // namespace GameLib
