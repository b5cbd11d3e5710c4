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

// Gives the main scene the look of the level's arena: the sky the camera clears to, the sun and
// the ambient light, and meshes for the arena's models. Applied when the scene wakes and again
// at every level set-up, once the match controller has built the arena.
class ArenaLook : public GameLib::BaseGameObject {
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

    // The look an arena instance carries (its StageSky); the neutral look for none.
    static Look LookOf(const engine::GameObject* stage);
    static Look NeutralLook();

    void Apply(const Look& look);
    // The arena of the match controller, drawn and lit.
    void ApplyArena(engine::GameObject* stage);

    void Awake() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    void OnNotificationInitLevel(GameLib::GameEvent& e);
};

}  // namespace TavrikBattle
