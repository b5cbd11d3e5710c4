#include "platform/engine/Transform.h"

#include <algorithm>
#include <cstring>

#include "platform/engine/Runtime.h"

namespace engine {

namespace {
// One counter for the whole process, so a reparent in any runtime changes it.
unsigned g_hierarchyVersion = 0;
}

namespace detail {
const std::vector<Transform*>& ChildrenOf(const Transform* t) {
    return t->Children();
}
Transform* ParentOf(const Transform* t) {
    return t->Parent();
}
GameObject* OwnerOf(const Transform* t) {
    return t->gameObject();
}
}  // namespace detail

// A dirty transform's whole subtree is dirty already (a clean one is only made clean together
// with its ancestors), so the walk stops there. Version() cleans the transform it reports on,
// so a change after any reading of the version always bumps it.
void Transform::MarkDirty() {
    if (dirty_) return;
    dirty_ = true;
    ++version_;
    for (Transform* c : children_)
        c->MarkDirty();
}

// Setting the very bits a transform holds leaves the world values of its subtree good (they were
// worked out from them), so a clean subtree stays clean: an animation holding a pose, a body
// lying still. The versions rise all the same, exactly as MarkDirty raises them, so whoever
// follows them sees what it always saw.
void Transform::RaiseVersions() {
    if (dirty_) return;
    ++version_;
    for (Transform* c : children_)
        c->RaiseVersions();
}

template <class T>
void Transform::SetLocal(T& field, const T& value) {
    if (!dirty_ && std::memcmp(&field, &value, sizeof value) == 0) {
        RaiseVersions();
        return;
    }
    field = value;
    MarkDirty();
}

unsigned Transform::HierarchyVersion() {
    return g_hierarchyVersion;
}

void Transform::RecomputeWorld() const {
    if (parent_) {
        const Matrix4x4& parentMatrix = parent_->LocalToWorld();
        worldRotation_ = (parent_->worldRotation_ * localRotation_).Normalized();
        worldScale_ = Vector3::Scale(parent_->worldScale_, localScale_);
        worldPosition_ = parentMatrix.MultiplyPoint3x4(localPosition_);
    } else {
        worldRotation_ = localRotation_;
        worldScale_ = localScale_;
        worldPosition_ = localPosition_;
    }
    matrixKnown_ = false;
    inverseKnown_ = false;
    dirty_ = false;
}

// Worked out when first asked for after a change: a transform without children whose position
// is all anyone reads (most bones, most UI) never needs it.
void Transform::BuildLocalToWorld() const {
    UpdateWorld();
    if (matrixKnown_) return;
    const Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
    localToWorld_ = parent_ ? parent_->LocalToWorld() * local : local;
    matrixKnown_ = true;
}

void Transform::SetLocalPosition(Vector3 p) {
    SetLocal(localPosition_, p);
}

void Transform::SetLocalRotation(Quaternion r) {
    SetLocal(localRotation_, r.Normalized());
}

void Transform::SetLocalScale(Vector3 s) {
    SetLocal(localScale_, s);
}

void Transform::SetPosition(Vector3 p) {
    SetLocal(localPosition_, parent_ ? parent_->InverseTransformPoint(p) : p);
}

void Transform::SetRotation(Quaternion r) {
    SetLocal(localRotation_,
             (parent_ ? Quaternion::Inverse(parent_->Rotation()) * r : r).Normalized());
}

void Transform::SetPositionAndRotation(Vector3 p, Quaternion r) {
    SetPosition(p);
    SetRotation(r);
}

const Matrix4x4& Transform::WorldToLocal() const {
    const Matrix4x4& localToWorld = LocalToWorld();
    // Worked out once per pose: setting the world positions of several children, frame after
    // frame under a parent that has not moved, costs one inverse.
    if (!inverseKnown_) {
        worldToLocal_ = localToWorld.Inverse();
        inverseKnown_ = true;
    }
    return worldToLocal_;
}

Vector3 Transform::InverseTransformPoint(Vector3 p) const {
    return WorldToLocal().MultiplyPoint3x4(p);
}

void Transform::LookAt(Vector3 worldPoint, Vector3 up) {
    Vector3 d = worldPoint - Position();
    // Within about 1e-6 units of the target there is no usable direction, so the rotation stays as
    // it is.
    if (d.SqrMagnitude() < 1e-12f) return;
    SetRotation(Quaternion::LookRotation(d, up));
}

Transform* Transform::Root() {
    Transform* t = this;
    while (t->parent_)
        t = t->parent_;
    return t;
}

// A transform counts as a child of itself.
bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == ancestor) return true;
    return false;
}

// An empty path returns this transform. Among children with the same name the first one is taken,
// with no return to try the others if the rest of the path fails.
Transform* Transform::Find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : cur->children_)
            if (c->gameObject()->Name() == part) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        cur = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(cur);
}

Transform* Transform::FindDeep(std::string_view name) const {
    for (Transform* c : children_) {
        if (c->gameObject()->Name() == name) return c;
        // A match deep under an earlier child wins over a later direct child.
        if (Transform* t = c->FindDeep(name)) return t;
    }
    return nullptr;
}

void Transform::RemoveChild(Transform* child) {
    children_.erase(std::remove(children_.begin(), children_.end(), child), children_.end());
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_ || parent == this) return;
    if (parent && parent->IsChildOf(this)) return;  // would make a cycle
    Vector3 wp;
    Quaternion wr;
    Vector3 ws;
    // The world pose must be read before parent_ changes, since it is computed through the old
    // parent.
    if (worldPositionStays) {
        wp = Position();
        wr = Rotation();
        ws = LossyScale();
    }
    if (parent_) parent_->RemoveChild(this);
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    ++g_hierarchyVersion;
    if (worldPositionStays) {
        if (parent_) {
            localPosition_ = parent_->InverseTransformPoint(wp);
            localRotation_ = (Quaternion::Inverse(parent_->Rotation()) * wr).Normalized();
            Vector3 ps = parent_->LossyScale();
            // World scale 6 under a parent scale of 2 gives local 3; an axis where the parent's
            // scale is 0 takes the world value, avoiding a division by zero.
            localScale_ = {ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y,
                           ps.z != 0 ? ws.z / ps.z : ws.z};
        } else {
            localPosition_ = wp;
            localRotation_ = wr;
            localScale_ = ws;
        }
    }
    // Needed even when the local pose is kept, because the cached world pose still reflects the
    // old parent.
    MarkDirty();
    GameObject* go = gameObject();
    // A transform without a parent is treated as if its parent were active.
    go->UpdateActiveInHierarchy(parent_ ? parent_->gameObject()->ActiveInHierarchy() : true);
}

}  // namespace engine
