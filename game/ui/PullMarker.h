#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Vector2.h"

namespace engine {
class Transform;
}
namespace ui {
class Image;
class RectTransform;
}  // namespace ui

namespace TavrikBattle {

// The start prompt's lesson in how to fight: over the player's fighter a hand touches a limb,
// pulls it back like a slingshot's band and lets go, and a flash shows where the limb flies.
// It stands where the camera shows its target (a limb end) and plays over and over.
class PullMarker : public engine::Component {
public:
    static constexpr float kLoopSeconds = 2.2f;

    engine::Transform* Target = nullptr;  // the limb end it shows the pull on
    ui::RectTransform* Hand = nullptr;
    ui::RectTransform* Band = nullptr;  // the stretched limb, from the limb end to the hand
    ui::Image* HandImage = nullptr;
    ui::Image* BandImage = nullptr;
    ui::Image* Flash = nullptr;             // the arrow of the release
    engine::Vector2 PullOffset{-110, -70};  // where the hand pulls to, canvas units
    float BandWidth = 16;

    // The pose at a moment of the loop (seconds); public for tests.
    struct Pose {
        engine::Vector2 hand;  // from the limb end, canvas units
        float handAlpha = 0;
        float handScale = 1;
        float flashAlpha = 0;
    };
    Pose PoseAt(float seconds) const;

    void Update() override;
    int ExecutionOrder() const override;
};

}  // namespace TavrikBattle
