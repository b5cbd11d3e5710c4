#pragma once

namespace TavrikBattle {

// Where the fight's components stand in a frame (Component::ExecutionOrder: lower first in each
// of FixedUpdate, Update and LateUpdate; equal orders go in creation order). Everything not
// listed stays at 0 and so runs after these, in creation order: the action players' hit-stop
// countdowns, the visual effects and, in LateUpdate, the camera rig (its controller, limiter
// and brain), which must see every body and limb where this frame leaves them.
//
// Update:
//   Fighter          the bodies: facing, fall and side-limit check, ragdoll wake-up, the limb
//                    ends recorded
//   LimbHandle       the limb handles: a dragged one places its anchor object and reports the
//                    drag, an idle one follows its limb end on screen
//   EnemyController  the enemy's controller and its pattern
//   Hud              the HUD's display switches and its side-limit and pull markers, after
//                    everything that moves the fighters or reports a drag this frame
//   (timed routines run after all updates: the EX attack places the anchor object there)
//
// LateUpdate:
//   RagdollBlend     a body getting up fades its bones from the ragdoll's pose into the
//                    animation's, before anything reads, bends or follows them
//   Fighter          each body resolves its hit pool, then flattens its depth to 0
//   LimbRig          the limb rigs bend their bones onto the anchor objects and stretch the
//                    attack volumes along them
//   SpringMotion     the released limbs' spring motion moves the anchor objects
//   Follow           the follow components (idle anchor objects, weak-point markers, trails,
//                    the bonus rows rising and falling with the launched enemy, the bonus
//                    camera trailing it)
//   (the camera rig at 0)
//
// The stage objects (game/stage) have little frame work of their own: breakable walls and item
// boxes act in the physics step's trigger and collision callbacks (a wall's broken pieces are
// kicked one frame after they show), the pieces of a broken wall check at 0 in Update whether
// they have fallen out of every view, and the match controller's bonus demo is a timed routine
// (after the updates) that speeds time up and ends once the enemy is below the stage.
struct FrameOrder {
    static constexpr int RagdollBlend = -550;
    static constexpr int Fighter = -500;
    static constexpr int LimbHandle = -450;
    static constexpr int EnemyController = -400;
    static constexpr int Hud = -350;
    static constexpr int LimbRig = -300;
    static constexpr int SpringMotion = -200;
    static constexpr int Follow = -100;
};

}  // namespace TavrikBattle
