/*
 * Bends one limb onto its anchor object each frame and puts everything back when switched off.
 * Enabling records the three bones and the end bone's subtree, which LateUpdate then replays on
 * top of the animation's pose. Each LateUpdate first undoes the rig's previous writes, reads the
 * pose found, poses the limb, stretches the attack capsule and finally notes what it left. That
 * found/left pair lets the next frame or OnDisable tell the rig's own values from the animation's.
 */
#include "game/fighters/JointAnchor.h"

#include "game/fighters/FrameOrder.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collider.h"

namespace TavrikBattle {

using engine::Quaternion;
using engine::Vector3;

namespace {
// Indexed by the value of JointId, so the order here must match the enumeration and the length
// must be JointIdCount.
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

int JointAnchor::ExecutionOrder() const {
    return FrameOrder::LimbRig;
}

void JointAnchor::Awake() {
    BaseGameObject::Awake();
    DisableAttackCollider();
    // An attack volume of another shape leaves m_Capsule empty, and the stretch and restore steps
    // then do nothing.
    if (auto* capsule = dynamic_cast<physics::CapsuleCollider*>(AttackCollider)) {
        m_Capsule = capsule;
        m_CapsuleHeight = capsule->Height();
        m_CapsuleCenter = capsule->Center();
        m_CapsuleLocalRotation = capsule->transform()->LocalRotation();
    }
}

void JointAnchor::EnableAttackCollider() {
    if (AttackCollider) AttackCollider->SetEnabled(true);
}

void JointAnchor::DisableAttackCollider() {
    if (AttackCollider) AttackCollider->SetEnabled(false);
}

void JointAnchor::OnEnable() {
    // Same order as m_Writes: root, middle, end. The bones are copied here, so a bone reassigned
    // while the rig is enabled is not tracked until the next enable.
    const engine::Ref<engine::Transform> bones[] = {LinkRootTransform, JointTransform,
                                                    LinkTransform};
    for (int i = 0; i < 3; ++i) {
        m_Writes[i] = BoneWrite();
        m_Writes[i].bone = bones[i];
    }
    RecordChildLinks();
    SetLimbShapesEnabled(false);
}

void JointAnchor::OnDisable() {
    TakeBackWrites();
    RestoreAttackCapsule();
    SetLimbShapesEnabled(true);
}

void JointAnchor::SetLimbShapesEnabled(bool on) {
    if (on) {
        for (const engine::Ref<physics::Collider>& c : m_SwitchedOff)
            if (physics::Collider* collider = c.Get()) collider->SetEnabled(true);
        m_SwitchedOff.clear();
        return;
    }
    for (const BoneWrite& w : m_Writes) {
        const engine::Transform* bone = w.bone.Get();
        if (!bone) continue;
        // Only shapes that are on now are remembered, so switching back on does not enable one
        // that was already off. Triggers are skipped, which keeps attack and defence volumes
        // working.
        for (physics::Collider* c : bone->gameObject()->GetComponents<physics::Collider>())
            if (!c->IsTrigger() && c->Enabled()) {
                c->SetEnabled(false);
                m_SwitchedOff.emplace_back(c);
            }
    }
}

void JointAnchor::RecordChildLinks() {
    ChildLinkList.clear();
    engine::Transform* end = LinkTransform.Get();
    if (!end) return;
    // The end bone first, then its descendants in hierarchy order.
    std::vector<engine::Transform*> stack{end};
    while (!stack.empty()) {
        engine::Transform* t = stack.back();
        stack.pop_back();
        ChildLinkList.push_back({t, t->LocalPosition(), t->Rotation(), t->LocalScale()});
        // Pushed in reverse so that the first child is popped first. Parents always precede their
        // children in the list, and LateUpdate relies on this.
        const auto& children = t->Children();
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            stack.push_back(*it);
    }
}

void JointAnchor::TakeBackWrites() {
    for (BoneWrite& w : m_Writes) {
        engine::Transform* bone = w.bone.Get();
        if (!w.written || !bone) continue;
        // A channel the animation wrote since is the animation's; one still as the rig left it
        // goes back to what the rig found.
        if (bone->LocalPosition() == w.leftPos) bone->SetLocalPosition(w.foundPos);
        if (bone->LocalRotation() == w.leftRot) bone->SetLocalRotation(w.foundRot);
        w.written = false;
    }
}

void JointAnchor::NoteFound() {
    for (BoneWrite& w : m_Writes)
        if (engine::Transform* bone = w.bone.Get()) {
            w.foundPos = bone->LocalPosition();
            w.foundRot = bone->LocalRotation();
        }
}

void JointAnchor::NoteLeft() {
    for (BoneWrite& w : m_Writes)
        if (engine::Transform* bone = w.bone.Get()) {
            w.leftPos = bone->LocalPosition();
            w.leftRot = bone->LocalRotation();
            w.written = true;
        }
}

void JointAnchor::LateUpdate() {
    engine::Transform* end = LinkTransform.Get();
    engine::Transform* root = LinkRootTransform.Get();
    if (!end || !root) return;
    // Must come before the end position is read, or OriginalLinkPosition would hold the rig's own
    // stretch on channels the animation does not key.
    TakeBackWrites();
    OriginalLinkPosition = end->Position();
    NoteFound();

    const Vector3 target = transform()->Position();
    end->SetPosition(target);
    // LookAt aims local Z at the target; for a Y bone the extra quarter turn about X brings local
    // Y onto that direction.
    root->LookAt(target, root->Up());
    switch (BoneAxis) {
        case BoneAxisId::Y:
            root->SetRotation(root->Rotation() * Quaternion::AngleAxis(90, Vector3::Right()));
            break;
        case BoneAxisId::X:
            root->SetRotation(root->Rotation() * Quaternion::AngleAxis(90, Vector3::Up()));
            break;
        case BoneAxisId::Z:
            break;
    }
    if (engine::Transform* middle = JointTransform.Get())
        middle->SetPositionAndRotation((root->Position() + target) * 0.5f, root->Rotation());
    // World rotations are set parent first, so turning a parent cannot disturb a child already
    // placed. Entry 0 is the end bone itself, whose position comes from the anchor instead of the
    // record.
    for (size_t i = 0; i < ChildLinkList.size(); ++i) {
        const ChildLinkPoint& link = ChildLinkList[i];
        engine::Transform* t = link.Target.Get();
        if (!t) continue;
        t->SetRotation(link.Rot);
        t->SetLocalScale(link.LocalScale);
        if (i > 0) t->SetLocalPosition(link.LocalPos);
    }
    // Set again because turning or moving a bone above the end bone carries it off the target.
    end->SetPosition(target);
    LastPosition = target;
    StretchAttackCapsule(root->Position(), target);
    NoteLeft();
}

void JointAnchor::StretchAttackCapsule(Vector3 root, Vector3 end) {
    physics::CapsuleCollider* capsule = m_Capsule.Get();
    if (!capsule) return;
    const Vector3 v = root - end;
    const float length = v.Magnitude();
    engine::Transform* t = capsule->transform();
    // The capsule's own scale stretches it too; the limb's length is in world units.
    const float scale = t->LossyScale().z > 1e-6f ? t->LossyScale().z : 1.0f;
    // With a limb 0.9 long and a scale of 1.5, the height is 0.6 and the centre z is -0.3, which
    // is 0.9 and 0.45 in world units. Forward points from root to end, so the negative centre lies
    // towards the root. A zero-length limb keeps its previous direction, avoiding a division by
    // zero.
    capsule->SetHeight(length / scale);
    capsule->SetCenter({0, 0, -length / scale * 0.5f});
    if (length > 1e-6f) t->SetForward(v * (-1.0f / length));
}

void JointAnchor::RestoreAttackCapsule() {
    physics::CapsuleCollider* capsule = m_Capsule.Get();
    if (!capsule) return;
    capsule->SetHeight(m_CapsuleHeight);
    capsule->SetCenter(m_CapsuleCenter);
    capsule->transform()->SetLocalRotation(m_CapsuleLocalRotation);
}

}  // namespace TavrikBattle
