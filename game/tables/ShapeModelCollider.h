#pragma once

#include "game/core/BaseGameObject.h"

namespace engine {
class GameObject;
}

namespace TavrikBattle {

// Makes the solid marks of an object tree (ShapeModelRef with Solid: arena floors and side
// walls) collide: each gets a static box collider around its model, so the fighters stand on
// and bump into what the arena shows. As a component on the stage root it does this for the
// arena the match controller places below it, at every level set-up.
class ShapeModelCollider : public GameLib::BaseGameObject {
public:
    // Every solid mark under `root` (itself and inactive objects included) without a collider
    // gets one. Returns how many did; a model that cannot be read is skipped (its loader has
    // said why).
    static int Build(engine::GameObject& root);

    void Awake() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    void OnNotificationInitLevel(GameLib::GameEvent& e);
};

}  // namespace TavrikBattle
