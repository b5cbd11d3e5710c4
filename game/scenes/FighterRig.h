#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/fighters/CharacterDefHit.h"
#include "game/fighters/JointAnchor.h"
#include "platform/engine/Json.h"
#include "platform/engine/Vector3.h"

namespace TavrikBattle {

// The fighter as content: skeleton, ragdoll, hit volumes, limb anchors, attachment points,
// looks, animation controllers and effects. One rig serves both sides; FighterTemplate builds
// the object tree from it.
//
// content/fighter/FighterRig.json:
//   { "comment": "...",
//     "bones": [ { "name": "Hips", "parent": "", "position": [x, y, z], "rotation": [ex, ey, ez] },
//     ...],
//                              parents first; "" is the model root; the rotations are the rest
//                              pose the ragdoll joints take as their middle
//     "root": { "mass": 0.2, "collider": <collider>, "groundBrake": 6 },
//                              the dynamic body that carries the animated fighter
//     "ragdoll": { "hips": "Hips", "blendTime": 0.4, "drag": 0.05, "angularDrag": 0.8,
//                  "freezeHipsDepth": true, "bonusLaunchPow": 6 },
//                              bonusLaunchPow (1 or more): how many times as strongly as its
//                              force says the ragdoll answers the bonus launch, so that with
//                              these masses the beaten enemy flies through the bonus rows
//     "bodies": [ { "bone": "Chest", "mass": 0.12, "collider": <collider>,
//                   "joint": { "connectedTo": "Hips", "anchor": [x, y, z], "axis": [x, y, z],
//                              "swingAxis": [x, y, z], "twist": [low, high], "swing1": 35,
//                              "swing2": 25 } }, ...],     the hips' body has no joint
//     "defence": [ { "name": "DefHead", "bone": "Head", "site": "High" | "Middle" | "Low",
//                    "collider": <collider>, "weakPoint": true, "ragdollOnly": false }, ...],
//                              weak points in list order are the weak-point candidates; the one
//                              "ragdollOnly" volume is live only while the fighter is a ragdoll
//     "attack": [ { "name": "AtkHand_L", "bone": "Hand_L", "radius": 0.13,
//                   "position": [x, y, z], "rotation": [ex, ey, ez] }, ...],
//                              capsules along their z, which should run along the limb outwards
//     "anchors": [ { "id": "Head" | "HandL" | "HandR" | "FootL" | "FootR", "root": "Neck",
//                    "middle": "NeckMiddle", "end": "Head", "attack": "AtkHead",
//                    "boneAxis": "X" | "Y" | "Z" }, ...],    one per limb
//     "enemyAttacks": [ "AtkHand_R", ... ],  the attack volume of each state Attack00, Attack01,
//     ... "attachments": { "hat": <attachment>, "weapon": <attachment>,
//                      "shield": <attachment> + { "site": "Shield", "models": [most worn first],
//                                                 "broken": "<model>", "spark": "<effect>",
//                                                 "collider": <collider> } },
//     "weakPointMarkers": { "model": "<model>", "bonusModel": "<model>" },
//     "looks": { "material": "<material>",
//                "limbs": [ { "name": "Arm_L", "bones": [root, middle, end], "radii": [...] } ],
//                "meshes": [ { "name": "Torso", "bone": "Chest", "model": "<model>",
//                              "position": [...], "rotation": [...], "skin": true } ] },
//     "controllers": { "default": "<controller>", "shield": "<controller>" },
//     "effects": { "hit": "<effect>", "critical": ..., "chargeMax": ..., "flySmoke": ... } }
//   <collider>   { "shape": "box", "size": [x, y, z], "center": [x, y, z] }
//                { "shape": "sphere", "radius": r, "center": [...] }
//                { "shape": "capsule", "radius": r, "height": h, "direction": "x" | "y" | "z",
//                  "center": [...] }
//   <attachment> { "bone": "Head", "position": [...], "rotation": [...], "scale": 1 }
// Skin meshes and limbs are drawn in the fighter's body material. Unknown members and names
// that refer to nothing are errors.
class FighterRig {
public:
    static constexpr const char* kResourceName = "FighterRig";

    struct Collider {
        enum class Shape { Box, Sphere, Capsule };
        Shape Kind = Shape::Sphere;
        engine::Vector3 Size{1, 1, 1};
        float Radius = 0.5f;
        float Height = 2.0f;
        int Direction = 1;  // capsule axis: 0 x, 1 y, 2 z
        engine::Vector3 Center;
    };
    struct Bone {
        std::string Name;
        std::string Parent;  // "" for the model root
        engine::Vector3 Position;
        engine::Vector3 Rotation;
    };
    struct Joint {
        std::string ConnectedTo;
        engine::Vector3 Anchor;
        engine::Vector3 Axis{1, 0, 0};
        engine::Vector3 SwingAxis{0, 1, 0};
        float LowTwist = -20, HighTwist = 20, Swing1 = 40, Swing2 = 40;
    };
    struct Body {
        std::string Bone;
        float Mass = 0.1f;
        Collider Shape;
        std::optional<Joint> JointTo;
    };
    struct Defence {
        std::string Name;
        std::string Bone;
        CharacterDefHit::HitSite Site = CharacterDefHit::HitSite::High;
        Collider Shape;
        bool WeakPoint = false;
        bool RagdollOnly = false;
    };
    struct Attack {
        std::string Name;
        std::string Bone;
        float Radius = 0.1f;
        engine::Vector3 Position;
        engine::Vector3 Rotation;
    };
    struct Anchor {
        JointAnchor::JointId Id = JointAnchor::JointId::Head;
        std::string Root, Middle, End, Attack;
        JointAnchor::BoneAxisId BoneAxis = JointAnchor::BoneAxisId::Y;
    };
    struct Attachment {
        std::string Bone;
        engine::Vector3 Position;
        engine::Vector3 Rotation;
        float Scale = 1;
    };
    struct Shield : Attachment {
        CharacterDefHit::HitSite Site = CharacterDefHit::HitSite::Shield;
        std::vector<std::string> Models;
        std::string Broken;
        std::string Spark;
        Collider Shape;
    };
    struct Limb {
        std::string Name;
        std::vector<std::string> Bones;
        std::vector<float> Radii;
    };
    struct Mesh {
        std::string Name;
        std::string Bone;
        std::string Model;
        engine::Vector3 Position;
        engine::Vector3 Rotation;
        bool Skin = false;
    };

    std::string Name;
    std::vector<Bone> Bones;
    float RootMass = 0.2f;
    Collider RootShape;
    float GroundBrake = 6.0f;
    std::string HipsBone;
    float BlendTime = 0.4f;
    float RagdollDrag = 0;
    float RagdollAngularDrag = 0.05f;
    bool FreezeHipsDepth = false;
    float BonusLaunchPow = 1.0f;
    std::vector<Body> Bodies;
    std::vector<Defence> Defences;
    std::vector<Attack> Attacks;
    std::vector<Anchor> Anchors;
    std::vector<std::string> EnemyAttacks;
    Attachment Hat;
    Attachment Weapon;
    Shield ShieldMount;
    std::string WeakPointMarker;
    std::string BonusWeakPointMarker;
    std::string Material;
    std::vector<Limb> Limbs;
    std::vector<Mesh> Meshes;
    // The rubber wobble of the skin: how far (world units) it bends at a peak multiplier of 1,
    // and how far from its centre it fades out.
    float WobbleAmplitude = 0.1f;
    float WobbleRadius = 1.0f;
    std::string DefaultController;
    std::string ShieldController;
    std::string HitEffect;
    std::string CriticalEffect;
    std::string ChargeMaxEffect;
    std::string FlySmokeEffect;

    // Throws std::runtime_error naming the member that is wrong.
    static std::shared_ptr<FighterRig> FromJson(const engine::Json& json,
                                                std::string_view name = kResourceName);
    // Read once and kept; nothing, with a warning, when it is missing or malformed.
    static std::shared_ptr<const FighterRig> Load(std::string_view name = kResourceName);

    const Bone* FindBone(std::string_view name) const;
    const Body* FindBody(std::string_view bone) const;
    const Attack* FindAttack(std::string_view name) const;
    // "ScaleRoot/Model/Hips/Spine" for "Spine": the path from the fighter's root, which clips use.
    std::string BonePath(std::string_view bone) const;
};

}  // namespace TavrikBattle
