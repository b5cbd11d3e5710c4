#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "game/core/BaseGameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector3.h"

namespace physics {
class CapsuleCollider;
class Collider;
}  // namespace physics

namespace TavrikBattle {

// The rig of one limb, on the limb's anchor object: which bones make the limb (root, middle,
// end), which attack volume it strikes with, and where its end was put and would have been.
//
// While enabled (dragging, spring, EX attack) it bends the limb onto the anchor object after
// all frame updates: the end bone sits on the anchor, the root bone aims at it, the middle
// bone goes half-way, the end bone's subtree keeps the pose it had when the rig was enabled,
// and the attack capsule stretches from the end bone back to the root. The animation keeps
// running underneath: OriginalLinkPosition is where it put the limb end this frame.
//
// The animation only writes the channels its clips key. Whatever the rig wrote to a bone that
// nothing else has written since is taken back before the next frame's pose is read and when
// the rig is disabled, so the limb never keeps a stretch the animation does not know about;
// the attack capsule gets its own shape back when the rig is disabled.
//
// The limb's ragdoll shapes (the solid colliders on its three bones) are switched off while the
// rig bends it: a stretched limb is rubber, and its bodies, jumping with the stretch, would
// shove whatever they land in. Blows are the attack volume's business.
class JointAnchor : public GameLib::BaseGameObject {
public:
    enum class JointId { Head = 0, HandL = 1, HandR = 2, FootL = 3, FootR = 4 };
    static constexpr int JointIdCount = 5;
    // Which local axis of the limb's root bone points along the bone.
    enum class BoneAxisId { X = 0, Y = 1, Z = 2 };

    // One recorded transform of the end bone's subtree.
    struct ChildLinkPoint {
        engine::Ref<engine::Transform> Target;
        engine::Vector3 LocalPos;
        engine::Quaternion Rot;  // world rotation
        engine::Vector3 LocalScale;
    };

    engine::Ref<engine::Transform> LinkTransform;      // end bone: hand, foot, head
    engine::Ref<engine::Transform> LinkRootTransform;  // root bone: upper arm, thigh, neck
    engine::Ref<engine::Transform> JointTransform;     // middle bone: forearm, shin
    std::vector<ChildLinkPoint> ChildLinkList;
    physics::Collider* AttackCollider = nullptr;  // the limb's attack volume (tag "Attack")
    JointId Id = JointId::Head;
    BoneAxisId BoneAxis = BoneAxisId::Y;
    engine::Vector3 LastPosition;
    engine::Vector3 OriginalLinkPosition;

    void EnableAttackCollider();
    void DisableAttackCollider();

    // "Head", "HandL", "HandR", "FootL", "FootR"; nothing for any other name.
    static std::optional<JointId> JointIdFromName(std::string_view name);
    static const char* ToString(JointId id);

    // The attack volume starts switched off.
    void Awake() override;
    // Records the end bone's subtree.
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    int ExecutionOrder() const override;

private:
    // What the rig did to one bone in a frame: the pose it found and the pose it left.
    struct BoneWrite {
        engine::Ref<engine::Transform> bone;
        engine::Vector3 foundPos, leftPos;
        engine::Quaternion foundRot, leftRot;
        bool written = false;
    };

    void RecordChildLinks();
    void TakeBackWrites();
    void NoteFound();
    void NoteLeft();
    void StretchAttackCapsule(engine::Vector3 root, engine::Vector3 end);
    void RestoreAttackCapsule();
    void SetLimbShapesEnabled(bool on);

    BoneWrite m_Writes[3];                                      // root, middle, end
    engine::Ref<physics::CapsuleCollider> m_Capsule;            // the attack volume, when a capsule
    std::vector<engine::Ref<physics::Collider>> m_SwitchedOff;  // limb shapes the rig turned off
    float m_CapsuleHeight = 0;
    engine::Vector3 m_CapsuleCenter;
    engine::Quaternion m_CapsuleLocalRotation;
};

}  // namespace TavrikBattle
