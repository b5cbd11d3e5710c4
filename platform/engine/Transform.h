#pragma once

#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Matrix4x4.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Vector3.h"

namespace engine {

// Position, rotation and scale of a game object, relative to its parent. World values are
// cached and recomputed when the transform or one of its ancestors changes.
class Transform final : public Component {
public:
    Transform* Parent() const { return parent_; }
    // Reparents; with worldPositionStays the world pose is kept, else the local pose.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform* Root();
    int ChildCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int i) const { return children_[i]; }
    const std::vector<Transform*>& Children() const { return children_; }
    // Direct child by name, or a path "a/b/c".
    Transform* Find(std::string_view path) const;
    // Any descendant by name, depth first.
    Transform* FindDeep(std::string_view name) const;
    bool IsChildOf(const Transform* ancestor) const;

    Vector3 LocalPosition() const { return localPosition_; }
    Quaternion LocalRotation() const { return localRotation_; }
    Vector3 LocalScale() const { return localScale_; }
    Vector3 LocalEulerAngles() const { return localRotation_.EulerAngles(); }
    void SetLocalPosition(Vector3 p);
    void SetLocalRotation(Quaternion r);
    void SetLocalScale(Vector3 s);
    void SetLocalEulerAngles(Vector3 e) { SetLocalRotation(Quaternion::Euler(e)); }

    Vector3 Position() const {
        UpdateWorld();
        return worldPosition_;
    }
    Quaternion Rotation() const {
        UpdateWorld();
        return worldRotation_;
    }
    Vector3 LossyScale() const {
        UpdateWorld();
        return worldScale_;
    }
    Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
    void SetPosition(Vector3 p);
    void SetRotation(Quaternion r);
    void SetEulerAngles(Vector3 e) { SetRotation(Quaternion::Euler(e)); }
    void SetPositionAndRotation(Vector3 p, Quaternion r);

    Vector3 Forward() const { return Rotation() * Vector3::Forward(); }
    Vector3 Right() const { return Rotation() * Vector3::Right(); }
    Vector3 Up() const { return Rotation() * Vector3::Up(); }
    // Turns the object so that its forward axis points along `forward`.
    void SetForward(Vector3 forward) { SetRotation(Quaternion::LookRotation(forward)); }

    void LookAt(Vector3 worldPoint, Vector3 up = Vector3::Up());
    void Translate(Vector3 delta) { SetPosition(Position() + delta); }
    void Rotate(Vector3 eulerDeg) {
        SetLocalRotation(localRotation_ * Quaternion::Euler(eulerDeg));
    }

    Vector3 TransformPoint(Vector3 p) const { return LocalToWorld().MultiplyPoint3x4(p); }
    Vector3 InverseTransformPoint(Vector3 p) const;
    Vector3 TransformDirection(Vector3 d) const { return Rotation() * d; }
    Vector3 InverseTransformDirection(Vector3 d) const {
        return Quaternion::Inverse(Rotation()) * d;
    }
    Vector3 TransformVector(Vector3 v) const { return LocalToWorld().MultiplyVector(v); }
    const Matrix4x4& LocalToWorld() const {
        if (dirty_ || !matrixKnown_) BuildLocalToWorld();
        return localToWorld_;
    }
    const Matrix4x4& WorldToLocal() const;

    // Rises whenever this transform's world pose may have changed.
    unsigned Version() const {
        UpdateWorld();
        return version_;
    }
    // Rises whenever any transform gets a new parent (physics re-resolves which body owns a
    // collider when it changes).
    static unsigned HierarchyVersion();

    bool WantsFrameCallbacks() const override { return false; }

private:
    friend class GameObject;
    friend class Runtime;
    void MarkDirty();
    void RaiseVersions();
    template <class T>
    void SetLocal(T& field, const T& value);
    // Inline, so that the physics sync's many readings of clean transforms cost a test each.
    void UpdateWorld() const {
        if (dirty_) RecomputeWorld();
    }
    void RecomputeWorld() const;
    void BuildLocalToWorld() const;
    void RemoveChild(Transform* child);

    // In the order a pose is read and worked out, the flags and the version first: a walk that
    // marks or reads many transforms touches as few cache lines of each as it can.
    Transform* parent_ = nullptr;
    mutable bool dirty_ = true;
    mutable bool matrixKnown_ = false;
    mutable bool inverseKnown_ = false;
    unsigned version_ = 0;
    std::vector<Transform*> children_;
    Vector3 localPosition_;
    Quaternion localRotation_;
    Vector3 localScale_ = Vector3::One();

    mutable Vector3 worldPosition_;
    mutable Quaternion worldRotation_;
    mutable Vector3 worldScale_ = Vector3::One();
    mutable Matrix4x4 localToWorld_;  // up to date when matrixKnown_
    mutable Matrix4x4 worldToLocal_;  // the inverse of localToWorld_ when inverseKnown_
};

}  // namespace engine
