#pragma once

#include "platform/engine/Color.h"
#include "platform/engine/Json.h"
#include "platform/engine/Vector3.h"

namespace render {

// Scene-wide look: ambient light, the sky gradient cameras clear to, the light used when no
// Light is enabled, and the gravity particles fall with.
struct Environment {
    engine::Color ambientLight{0.45f, 0.47f, 0.52f, 1};
    engine::Color skyTop{0.33f, 0.58f, 0.93f, 1};
    engine::Color skyBottom{0.82f, 0.9f, 0.98f, 1};
    engine::Vector3 fallbackLightDirection{0.35f, -0.75f, 0.55f};
    engine::Color fallbackLightColor{1.0f, 0.96f, 0.9f, 1};
    engine::Vector3 particleGravity{0, -9.81f, 0};

    void SetSky(engine::Color top, engine::Color bottom) {
        skyTop = top;
        skyBottom = bottom;
    }
    // {"ambient": colour, "skyTop": colour, "skyBottom": colour}; missing members keep their
    // value. Throws on a malformed colour.
    void ApplyJson(const engine::Json& j) {
        if (!j.is_object()) return;
        if (j.contains("ambient")) ambientLight = j.at("ambient").get<engine::Color>();
        if (j.contains("skyTop")) skyTop = j.at("skyTop").get<engine::Color>();
        if (j.contains("skyBottom")) skyBottom = j.at("skyBottom").get<engine::Color>();
    }
};

}  // namespace render
