#pragma once

#include <string_view>
#include <vector>

#include "platform/engine/Prefab.h"

namespace engine {
class GameObject;
}

namespace TavrikBattle {

class CharacterAtkHit;
class FighterRig;
class Player;

// Builds a fighter's object tree from the rig of content/fighter (FighterRig):
//
//   <root>                 layer 6 (player) or 7 (enemy), as is everything below it
//     Rigidbody (dynamic, rotation and depth frozen), root collider, RigidbodyCharacterController,
//     Animator, AnimatorDriver, JointActionPlayer (player) or ActionPlayer (enemy),
//     StdAnimationEvent (RootObject = root), Player, and on the enemy's side its controller
//     Enemy (Player, AtkHitList from EnemyAttackHitList, DebugText)
//     ScaleRoot            Player.ScaleRoot
//       DebugText          enemy only: its debug label over the head (inactive unless shown)
//       Model              Player.Ragdoll and ActionPlayer.PosAnimRoot; RagdollBlender
//         Hips/...         the bones; a bone with a ragdoll body carries a kinematic Rigidbody,
//                          its collider and (all but the hips) a CharacterJoint
//           DefHead, ...   defence volumes: trigger colliders tagged "Player" / "Enemy" with
//                          CharacterDefHit (Site); DefLying is Player.RigidbodyDefHit
//           AtkHead, ...   attack volumes: trigger capsules (along z) tagged "Attack" with
//                          CharacterAtkHit
//           HatRoot, WeaponRoot, Shield (inactive; ShieldController, its models, its
//                          broken look, its spark and its own defence volume)
//           <mesh>         body meshes (ShapeModelRef + MeshRenderer + MatBlinking)
//         Limb_<name>      LimbRenderers of the neck, arms and legs (+ MatBlinking)
//     JointAnchors/Anchor_<Id>   JointAnchor (disabled) and FollowTarget on the limb end
//     WeekLockObject, WeekLockBonusObject   weak-point markers with FollowTarget
//
// The fighter's own layer ignores itself, so its volumes never meet its own body.
class FighterTemplate {
public:
    // Physics and render layer of a side.
    static int LayerOf(int charactorId);
    // The tag of a side's defence volumes.
    static const char* TagOf(int charactorId);

    // Fills `root` (an empty object where the fighter stands) with the fighter of that side
    // and returns its body; the components wake when the current build scope closes.
    static Player* Build(engine::GameObject& root, int charactorId, const FighterRig& rig);
    // The same from the content rig; null, with a warning, when it cannot be read.
    static Player* Build(engine::GameObject& root, int charactorId);

    // The enemy's attack volumes in the order of its attack states: entry i belongs to
    // "Attack{i:00}".
    static std::vector<CharacterAtkHit*> EnemyAttackHitList(const engine::GameObject& root,
                                                            const FighterRig& rig);

    // The fighters' effect templates (content/fighter/effects), by resource name:
    //   { "comment": "...", "material": "<material>", "followTarget": false,
    //     "particles": { ...particle settings... } }
    // An empty template (with a warning) when it cannot be read.
    static engine::Prefab EffectPrefab(std::string_view name);
};

}  // namespace TavrikBattle
