#pragma once

#include <string>

namespace HyperCasualTemplate {

// The text settings of one caption in one language. Fonts and materials are content resource
// names; empty means none, and a caption keeps its own font or colour where the record has none.
struct LocalizationUIText {
    std::string text;
    std::string font;
    std::string mainMaterial;
    std::string outlineMaterial;
    std::string castShadowMaterial;
};

}  // namespace HyperCasualTemplate
