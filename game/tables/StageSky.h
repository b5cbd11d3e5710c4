#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/Json.h"
#include "platform/engine/Vector3.h"

namespace TavrikBattle {

// The sky and light of an arena, by time of day; sits on the arena's root object for the
// renderer to read.
//
// content/skies/<Name>.json (Sky_Day, Sky_Evening, Sky_Night, Sky_Midnight, Sky_Training):
//   { "top": "#rrggbb", "horizon": "#rrggbb", "bottom": "#rrggbb",   the sky gradient
//     "sun": "#rrggbb", "sunDirection": [x, y, z], "sunIntensity": 1.0,   the key light
//     "ambient": "#rrggbb" }
// Colours may also be [r, g, b] or [r, g, b, a] in 0 … 1.
class StageSky final : public engine::Component {
public:
    struct Look {
        engine::Color Top{0.45f, 0.7f, 1.0f};
        engine::Color Horizon{0.85f, 0.92f, 1.0f};
        engine::Color Bottom{0.85f, 0.92f, 1.0f};
        engine::Color Sun{1, 1, 1};
        engine::Vector3 SunDirection{0.3f, -1.0f, 0.5f};  // the way the light travels
        float SunIntensity = 1.0f;
        engine::Color Ambient{0.4f, 0.4f, 0.45f};
    };

    std::string SkyName;
    Look Colors;

    bool WantsFrameCallbacks() const override { return false; }

    // Throws std::runtime_error naming the bad member.
    static Look FromJson(const engine::Json& json, std::string_view name = "sky");
    // The look of that resource name; nothing, with a warning, when it is missing or malformed.
    static std::optional<Look> Load(std::string_view name);
};

}  // namespace TavrikBattle
