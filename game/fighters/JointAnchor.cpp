#include "game/fighters/JointAnchor.h"

#include "platform/physics/Collider.h"

namespace TavrikBattle {

namespace {
constexpr const char* kJointNames[] = {"Head", "HandL", "HandR", "FootL", "FootR"};
}

std::optional<JointAnchor::JointId> JointAnchor::JointIdFromName(std::string_view name) {
    for (int i = 0; i < JointIdCount; ++i)
        if (name == kJointNames[i]) return static_cast<JointId>(i);
    return std::nullopt;
}

const char* JointAnchor::ToString(JointId id) {
    const int i = static_cast<int>(id);
    return i >= 0 && i < JointIdCount ? kJointNames[i] : "?";
}

void JointAnchor::Awake() {
    BaseGameObject::Awake();
    DisableAttackCollider();
}

void JointAnchor::EnableAttackCollider() {
    if (AttackCollider) AttackCollider->SetEnabled(true);
}

void JointAnchor::DisableAttackCollider() {
    if (AttackCollider) AttackCollider->SetEnabled(false);
}

}  // namespace TavrikBattle
