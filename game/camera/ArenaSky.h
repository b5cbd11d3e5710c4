#pragma once

#include "game/core/BaseGameObject.h"
#include "platform/engine/Color.h"
#include "platform/engine/Vector3.h"

namespace engine {
class GameObject;
}
namespace render {
class Camera;
class Light;
}  // namespace render

namespace TavrikBattle {

// Gives the scene the sky and light of the arena of the level: when the scene wakes, and
// again at every level set-up, once the match controller has built the arena.
class ArenaSky : public GameLib::BaseGameObject {
public:
    struct Look {
        engine::Color SkyTop;
        engine::Color SkyBottom;
        engine::Color Ambient;
        engine::Color SunColor;
        engine::Vector3 SunDirection;  // the way the light travels
        float SunIntensity = 1.0f;
    };

    render::Camera* Camera = nullptr;
    render::Light* Sun = nullptr;

    // The look of an arena instance (none: before the arena is built).
    static Look LookOf(const engine::GameObject* stage);
    // The look used until an arena says otherwise.
    static Look NeutralLook();

    void Apply(const Look& look);

    void Awake() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    void OnNotificationInitLevel(GameLib::GameEvent& e);
};

}  // namespace TavrikBattle
