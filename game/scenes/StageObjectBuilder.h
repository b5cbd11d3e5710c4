#pragma once

#include "game/core/BaseGameObject.h"

namespace engine {
class GameObject;
}

namespace TavrikBattle {

// Furnishes each level's arena with its stage objects once the match controller has placed
// it: the breakable marks of the walled arenas become breakable walls (BreakWallTemplate), and
// the arena's item boxes are hung (ItemBoxTemplate). It sits on the stage root and must be
// made before the root's ShapeModelCollider, so it takes the breakable marks first.
class StageObjectBuilder : public GameLib::BaseGameObject {
public:
    // Both for the arena instance `stage`; returns the number of walls made.
    static int Furnish(engine::GameObject& stage);

    // Reads and meshes everything the arena of `level` is drawn and furnished with (its models,
    // its walls, its item boxes and, on a bonus level, the bonus objects), so that the level's
    // set-up and the bonus stage only make objects. The scene load calls it, before the first
    // frame of the bout; it makes no object, draws no random number and touches no physics.
    static void Prepare(int level);

    void Awake() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    void OnNotificationInitLevel(GameLib::GameEvent& e);
};

}  // namespace TavrikBattle
