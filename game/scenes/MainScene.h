#pragma once

#include "platform/engine/Color.h"
#include "platform/engine/Vector3.h"

namespace TavrikBattle {

// Scene "Main": the match controller, the two fighters, the stage root, the camera rig, the
// player's limb handles, the screen overlay (HudTemplate) and the options menu over it.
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
    // The limb handles: drawn over the fight, under the HUD (which takes the touches it is
    // hit by first); round pictures of this size in canvas units (540 x 960 reference).
    static constexpr int LimbHandleSortOrder = -10;
    static constexpr float LimbHandleSize = 44.0f;
    static constexpr const char* LimbHandleSprite = "@soft_dot";
    static constexpr engine::Color LimbHandleColor{1.0f, 0.95f, 0.6f, 0.9f};
    // One effect object per reward power-up level.
    static constexpr int PowerUpEffectCount = 3;
    // The bonus camera trails the launched enemy by these shares of the way per frame and
    // outranks the fight camera while it is on.
    static constexpr engine::Vector3 BonusCameraFollowPow{0.25f, 0.2f, 0.1f};
    static constexpr int BonusCameraPriority = 10;
    // The speed lines and the deadly view's backdrop ride on the main camera, this far ahead.
    static constexpr const char* SpeedLinesModel = "Fx_SpeedLines";
    static constexpr const char* SpeedLinesMaterial = "Fx_SpeedLine";
    static constexpr float SpeedLinesDepth = 4.0f;
    static constexpr const char* DeadlyBackdropModel = "Fx_DeadlyBackdrop";
    static constexpr float DeadlyBackdropDepth = 60.0f;
};

}  // namespace TavrikBattle
