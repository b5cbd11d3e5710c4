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
class Collider;
}

namespace TavrikBattle {

// The rig of one limb, on the limb's anchor object: which bones make the limb (root, middle,
// end), which attack volume it strikes with, and where its end was put and would have been.
// While enabled (dragging, spring, EX attack) it bends the limb's bones onto the anchor object.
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
};

}  // namespace TavrikBattle
