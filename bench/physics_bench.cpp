// One fixed physics step of a bout: two fighters, each a dynamic root body standing on the
// floor plus an 11-body ragdoll (capsules and boxes, 10 character joints) and 20 trigger
// volumes. Measured with the ragdolls kinematic and animated (the usual fight) and with them
// dynamic and falling (a double knock-down), and as whole headless frames.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Transform;
using engine::Vector3;
using physics::Rigidbody;

constexpr float kStep = 0.02f;
// Each fighter lives on its own layer (player 6, enemy 7), which ignores itself: a fighter's
// volumes never meet its own limbs or body.
constexpr int kFloorLayer = 0;
constexpr int kFighterLayers[2] = {6, 7};
// The fighters' roots start at x = -1 and x = 1, two units apart.
constexpr float kStartX = 1.0f;

// What a fighter needs of a limb after building it: the body to switch between kinematic and
// dynamic, and the local pose that Reset restores and Animate swings around.
struct Bone {
    Transform* transform;
    Rigidbody* body;
    Vector3 restPosition;
    Quaternion restRotation;
};

// Builds its objects once, in the constructor; afterwards just their pose and the limbs' kinematic
// state change. Bones are picked by index, so the order of the AddBone calls matters: 0 hips, 1
// spine, 2 head, then upper arm, forearm, thigh and shin at 3 to 6 for one side and 7 to 10 for
// the other.
class Fighter {
public:
    Fighter(int side, float x) {
        root_ = GameObject::Create(side == 0 ? "player" : "enemy");
        root_->SetLayer(kFighterLayers[side]);
        root_->transform()->SetPosition({x, 0, 0});
        auto* capsule = root_->AddComponent<physics::CapsuleCollider>();
        // Height 2 centred at y = 1 puts the foot of the capsule at 0, level with the top of the
        // floor.
        capsule->SetCenter({0, 1, 0});
        capsule->SetRadius(0.3f);
        capsule->SetHeight(2.0f);
        auto* rb = root_->AddComponent<Rigidbody>();
        rb->SetMass(5);
        // With its rotation frozen the capsule cannot topple, and with z frozen the fighter stays
        // in the plane of the bout.
        rb->SetConstraints(physics::RigidbodyConstraints::FreezeRotation |
                           physics::RigidbodyConstraints::FreezePositionZ);

        GameObject* ragdoll = GameObject::Create("Ragdoll", root_->transform());
        // AddBone reads this field, so it must be set before the first bone is made.
        layer_ = kFighterLayers[side];
        Transform* hips =
            AddBone("hips", ragdoll->transform(), {0, 1.0f, 0}, Box({0.35f, 0.2f, 0.2f}));
        Transform* spine =
            AddBone("spine", hips, {0, 0.3f, 0}, Capsule(1, 0.12f, 0.4f, {0, 0.1f, 0}));
        AddBone("head", spine, {0, 0.4f, 0}, SphereShape(0.13f));
        // The sign mirrors the offsets. For s = -1 the upper arm starts at x = -0.2 from the spine
        // and its capsule reaches 0.3 further out, to -0.5, which is where the forearm is
        // attached.
        for (float s : {-1.0f, 1.0f}) {
            Transform* upper = AddBone("upperArm", spine, {0.2f * s, 0.2f, 0},
                                       Capsule(0, 0.05f, 0.3f, {0.15f * s, 0, 0}));
            AddBone("foreArm", upper, {0.3f * s, 0, 0}, Capsule(0, 0.05f, 0.3f, {0.15f * s, 0, 0}));
            Transform* thigh = AddBone("thigh", hips, {0.1f * s, -0.1f, 0},
                                       Capsule(1, 0.07f, 0.45f, {0, -0.22f, 0}));
            AddBone("shin", thigh, {0, -0.45f, 0}, Capsule(1, 0.06f, 0.45f, {0, -0.22f, 0}));
        }
        // Defence volumes on every bone, attack volumes on the limb ends and the head, and a
        // few more (weak point, shield, lying-down volume, body): 20 triggers.
        for (const Bone& b : bones_)
            AddTrigger(side, b.transform, 0.15f);
        // Head, forearms and shins, by the bone order above; inserting a bone earlier would move
        // these volumes to other limbs.
        for (int i : {2, 4, 6, 8, 10})
            AddTrigger(side, bones_[i].transform, 0.1f);
        // The repeats give hips and spine two more volumes each, which makes 11 + 5 + 4 = 20.
        for (int i : {0, 1, 1, 0})
            AddTrigger(side, bones_[i].transform, 0.25f);
    }

    // Switches the limbs alone; the root's own body is not in bones_.
    void SetRagdoll(bool dynamic) {
        for (const Bone& b : bones_)
            b.body->SetIsKinematic(!dynamic);
    }

    // Back to the rest pose, standing at x.
    void Reset(float x) {
        // The limbs stay kinematic after a reset, so a caller that wants them to fall again must
        // call SetRagdoll(true) afterwards.
        SetRagdoll(false);
        for (const Bone& b : bones_) {
            b.transform->SetLocalPosition(b.restPosition);
            b.transform->SetLocalRotation(b.restRotation);
        }
        root_->transform()->SetPosition({x, 0, 0});
    }

    // A stand-in for the animation: limbs swing, the body faces its opponent.
    void Animate(float t) {
        // Starting at 3 leaves hips, spine and head unswung. The index doubles as a phase in
        // radians, so the limbs do not move in step: at t = 0 bone 3 is turned by 25 * sin(3),
        // about 3.5 degrees, and bone 4 by about -18.9.
        for (size_t i = 3; i < bones_.size(); ++i) {
            float swing = 25.0f * std::sin(3.0f * t + static_cast<float>(i));
            bones_[i].transform->SetLocalRotation(bones_[i].restRotation *
                                                  Quaternion::Euler(0, 0, swing));
        }
        root_->transform()->SetRotation(Quaternion::Euler(0, 90 + 5 * std::sin(t), 0));
    }

private:
    // One description for the three collider kinds. Fields that a kind does not use hold fillers,
    // and AddBone reads just those that belong to the kind.
    struct Shape {
        int kind;  // 0 box, 1 capsule, 2 sphere
        Vector3 size;
        int direction;
        float radius, height;
        Vector3 center;
    };
    static Shape Box(Vector3 size) { return {0, size, 1, 0, 0, {}}; }
    static Shape Capsule(int dir, float r, float h, Vector3 c) { return {1, {}, dir, r, h, c}; }
    static Shape SphereShape(float r) { return {2, {}, 1, r, 0, {}}; }

    // Makes an object with one collider and a kinematic body, and joins it to its parent's body.
    // Parents must be added before their children, because that body is looked up among the bones
    // already stored.
    Transform* AddBone(const char* name, Transform* parent, Vector3 localPos, Shape shape) {
        GameObject* go = GameObject::Create(name, parent);
        go->SetLayer(layer_);
        go->transform()->SetLocalPosition(localPos);
        switch (shape.kind) {
            case 0:
                go->AddComponent<physics::BoxCollider>()->SetSize(shape.size);
                break;
            case 1: {
                auto* c = go->AddComponent<physics::CapsuleCollider>();
                c->SetDirection(shape.direction);
                c->SetRadius(shape.radius);
                c->SetHeight(shape.height);
                c->SetCenter(shape.center);
                break;
            }
            default:
                go->AddComponent<physics::SphereCollider>()->SetRadius(shape.radius);
        }
        auto* rb = go->AddComponent<Rigidbody>();
        rb->SetIsKinematic(true);
        // The first bone, the hips, hangs under an object without a body, so it gets no joint; 11
        // bones make 10 joints.
        if (!bones_.empty()) {
            Rigidbody* parentBody = nullptr;
            for (const Bone& b : bones_)
                if (b.transform == parent) parentBody = b.body;
            auto* joint = go->AddComponent<physics::CharacterJoint>();
            joint->SetConnectedBody(parentBody);
        }
        bones_.push_back({go->transform(), rb, localPos, Quaternion::Identity()});
        return go->transform();
    }

    // The volume is a child object with no body of its own, so it travels with the bone; as a
    // trigger it detects overlaps without pushing anything.
    void AddTrigger(int side, Transform* bone, float radius) {
        GameObject* go = GameObject::Create("hit", bone);
        go->SetLayer(kFighterLayers[side]);
        auto* c = go->AddComponent<physics::SphereCollider>();
        c->SetRadius(radius);
        c->SetIsTrigger(true);
    }

    GameObject* root_;
    int layer_ = 0;
    std::vector<Bone> bones_;
};

// Member order matters: rt is declared first, so the runtime exists before world asks for the
// current physics world, and it is destroyed after the fighters. The fighters array merely points
// into owned.
struct Bout {
    engine::Runtime rt;
    Fighter* fighters[2];
    std::vector<std::unique_ptr<Fighter>> owned;
    physics::PhysicsWorld& world = physics::PhysicsWorld::Current();
    float t = 0;

    Bout() {
        engine::Log::SetConsole(false);
        physics::Physics::SetGravity({0, -4.9f, 0});
        for (int layer : kFighterLayers)
            physics::Physics::IgnoreLayerCollision(layer, layer);
        GameObject* floor = GameObject::Create("floor");
        floor->SetLayer(kFloorLayer);
        floor->transform()->SetPosition({0, -0.5f, 0});
        floor->AddComponent<physics::BoxCollider>()->SetSize({30, 1, 6});
        for (int side : {0, 1}) {
            owned.push_back(std::make_unique<Fighter>(side, side == 0 ? -kStartX : kStartX));
            fighters[side] = owned.back().get();
        }
        // The first step after building runs here, outside the timed loops, so its cost is not in
        // the figures.
        world.Step(kStep);
    }

    void Reset() {
        fighters[0]->Reset(-kStartX);
        fighters[1]->Reset(kStartX);
    }
};

void BM_StepAnimatedRagdolls(benchmark::State& state) {
    Bout bout;
    for (auto _ : state) {
        bout.t += kStep;
        bout.fighters[0]->Animate(bout.t);
        // The offset of one second keeps the two fighters from swinging in unison.
        bout.fighters[1]->Animate(bout.t + 1.0f);
        bout.world.Step(kStep);
    }
    // Read after the loop, so these counts describe the state after the last step, not an average.
    state.counters["bodies"] = bout.world.BodyCount();
    state.counters["colliders"] = bout.world.ColliderCount();
    state.counters["touching"] = bout.world.TouchingPairCount();
    state.counters["pairs"] = bout.world.BroadphasePairCount();
    state.counters["manifolds"] = bout.world.ManifoldCount();
}
BENCHMARK(BM_StepAnimatedRagdolls)->Unit(benchmark::kMicrosecond);

void BM_StepFallingRagdolls(benchmark::State& state) {
    Bout bout;
    bout.fighters[0]->SetRagdoll(true);
    bout.fighters[1]->SetRagdoll(true);
    int steps = 0;
    for (auto _ : state) {
        // At 0.02 s a step, 60 steps are 1.2 s of falling. The clock is stopped so that standing
        // the fighters up is not measured.
        if (++steps % 60 == 0) {  // up again before they come to rest
            state.PauseTiming();
            bout.Reset();
            // Steps once with the limbs still kinematic in the rest pose, before they are released
            // again.
            bout.world.Step(kStep);
            bout.fighters[0]->SetRagdoll(true);
            bout.fighters[1]->SetRagdoll(true);
            state.ResumeTiming();
        }
        bout.world.Step(kStep);
    }
    state.counters["touching"] = bout.world.TouchingPairCount();
    state.counters["pairs"] = bout.world.BroadphasePairCount();
    state.counters["manifolds"] = bout.world.ManifoldCount();
}
BENCHMARK(BM_StepFallingRagdolls)->Unit(benchmark::kMicrosecond);

// The stand-in animation alone, to read the two above against.
void BM_AnimationOnly(benchmark::State& state) {
    Bout bout;
    for (auto _ : state) {
        bout.t += kStep;
        bout.fighters[0]->Animate(bout.t);
        bout.fighters[1]->Animate(bout.t + 1.0f);
    }
}
BENCHMARK(BM_AnimationOnly)->Unit(benchmark::kMicrosecond);

// What a wall breaking costs the physics: its pieces' layer stops colliding with the fighters'
// layers, two IgnoreLayerCollision calls, in a world that also holds 30 stage objects (the bonus
// rows, static triggers). Each iteration is the two calls and the step after them, which makes
// the contact algorithms afresh; read it against BM_StepAnimatedRagdolls.
void BM_WallBreakLayerChange(benchmark::State& state) {
    constexpr int kPieceLayer = 9;
    Bout bout;
    for (int i = 0; i < 30; ++i) {
        GameObject* go = GameObject::Create("bonus");
        go->transform()->SetPosition({-7.5f + 0.5f * static_cast<float>(i), 2.5f, 0});
        auto* c = go->AddComponent<physics::BoxCollider>();
        c->SetSize({0.4f, 0.4f, 0.4f});
        c->SetIsTrigger(true);
    }
    bout.world.Step(kStep);
    bool ignore = true;
    for (auto _ : state) {
        bout.t += kStep;
        bout.fighters[0]->Animate(bout.t);
        bout.fighters[1]->Animate(bout.t + 1.0f);
        for (int layer : kFighterLayers)
            physics::Physics::IgnoreLayerCollision(kPieceLayer, layer, ignore);
        ignore = !ignore;
        bout.world.Step(kStep);
    }
    state.counters["objects"] = bout.world.BulletObjectCount();
    state.counters["pairs"] = bout.world.BroadphasePairCount();
}
BENCHMARK(BM_WallBreakLayerChange)->Unit(benchmark::kMicrosecond);

// Whole headless frames at 60 per second (a fixed step in five frames of six), no game logic.
void BM_HeadlessFrameAnimated(benchmark::State& state) {
    Bout bout;
    for (auto _ : state) {
        bout.t += 1.0f / 60.0f;
        bout.fighters[0]->Animate(bout.t);
        bout.fighters[1]->Animate(bout.t + 1.0f);
        // Unlike the direct world.Step calls above, the runtime decides here whether a fixed step
        // is due.
        bout.rt.Frame(1.0f / 60.0f);
    }
}
BENCHMARK(BM_HeadlessFrameAnimated)->Unit(benchmark::kMicrosecond);

}  // namespace
