#pragma once

namespace TavrikBattle {

// Scene "Main": the match controller, the two fighters, the stage root and the camera rig.
// Rebuilt for every bout.
class MainScene {
public:
    static void Build();
    static void RegisterTemplates();

    // Where the fighters stand before the level places them.
    static constexpr float PlayerStartX = -1.0f;
    static constexpr float EnemyStartX = 1.0f;
    // The fight camera's lens (vertical, degrees).
    static constexpr float FightFieldOfView = 60.0f;
};

}  // namespace TavrikBattle
