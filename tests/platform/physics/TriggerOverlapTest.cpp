/*
 * Runs a table of trigger paths and compares the callbacks, each with its step, against one line
 * of expected text. A row starts as a Case of shapes and expected text, and chained methods add
 * the path, turns or a script. Run builds a new world for the row, moves the trigger one frame at
 * a time and writes down what the mover's ContactLog gained. The target starts at the origin, so
 * the mover's position is also its offset from the target.
 */
#include <functional>
#include <sstream>

#include "PhysicsFixture.h"

namespace physics_test {
namespace {

using physics::Collider;
using physics::Rigidbody;

// A trigger moved step by step past a target, and the enter and exit callbacks it gets, each
// written as "<step>:<callback> <other>". The expected lines pin the exact steps: when a pair
// starts (the shapes overlap), how long it lasts after they part (contacts are kept while they
// stay within a small distance of each other and slide little), and the layer and ignore rules.
struct Shape {
    enum Kind { Sphere, Capsule, Box } kind;
    Vector3 size;  // sphere: x = radius; capsule: x = radius, y = height, z = direction; box: size
};

enum class Target {
    Kinematic,  // a kinematic body of one collider
    Dynamic,    // a dynamic body of one collider, held still (no gravity)
    Compound,   // a kinematic body of the collider and a 0.2 ball on a child 0.6 above it
    Trigger,    // a trigger on a kinematic body
    Static,     // a static collider
};

using Script = std::function<void(int step, GameObject* mover, GameObject* target)>;

// The table fills the first five members in this order and the rest keep their defaults until a
// method sets them, so a new member belongs after those five. A row without a path has steps = 0
// and would run no frame.
struct Case {
    const char* name;
    Shape mover;
    Shape target;
    Target kind;
    std::string expected;
    Vector3 from{}, to{};  // the mover's path, over `steps` steps
    int steps = 0;
    bool carried = true;  // the mover rides a kinematic body; else it is a trigger of its own
    Vector3 moverEuler{}, targetEuler{};
    Script script{};  // called before each step with the step's number (from 1)

    // Left to right through the target's centre height y, 0.1 a step.
    Case Across(float y) const { return Path({-2, y, 0}, {2, y, 0}, 41); }
    // Out along +x from x, 0.002 a step: slower than the distance contacts are kept at.
    Case Back(float x) const { return Path({x, 0, 0}, {x + 0.03f, 0, 0}, 16); }
    // n counts positions and includes both ends, so there are n - 1 moves: 41 positions over 4
    // units lie 0.1 apart. Each of these methods returns a changed copy, which lets a row be
    // chained from a temporary.
    Case Path(Vector3 a, Vector3 b, int n) const {
        Case c = *this;
        c.from = a;
        c.to = b;
        c.steps = n;
        return c;
    }
    // Without a body the mover counts as static, so it can meet a target on a body but not a
    // static one.
    Case Free() const {
        Case c = *this;
        c.carried = false;
        return c;
    }
    // Sets both turns at once, in degrees; {} leaves that object upright.
    Case Turned(Vector3 mover, Vector3 target) const {
        Case c = *this;
        c.moverEuler = mover;
        c.targetEuler = target;
        return c;
    }
    // The script runs before the step's move and frame, so what it changes in step 18 already
    // shows in that step's callbacks.
    Case With(Script s) const {
        Case c = *this;
        c.script = std::move(s);
        return c;
    }
};

const Shape kBall{Shape::Sphere, {0.5f, 0, 0}};
const Shape kFist{Shape::Capsule, {0.13f, 0.26f, 2}};  // a capsule as tall as it is wide
// It stands along y, with a straight part of 0.8 - 2 * 0.1 = 0.6 between the round ends.
const Shape kLimb{Shape::Capsule, {0.1f, 0.8f, 1}};
// Cubes whose faces just touch count as meeting: two of them enter at step 11, x = -1.0, which is
// 0.5 + 0.5 away.
const Shape kCube{Shape::Box, {1, 1, 1}};
const Shape kSlab{Shape::Box, {0.4f, 0.3f, 0.3f}};
// With kBall the reach is 0.21 + 0.5 = 0.71. Crossing at y = 0.709 overlaps only at x = 0, step
// 21; a step later the centres are 0.716 apart and the pair has ended.
const Shape kHead{Shape::Sphere, {0.21f, 0, 0}};

class TriggerOverlapTest : public PhysicsTest {
protected:
    Collider* AddShape(GameObject* go, const Shape& s, bool trigger) {
        // A new kind needs a branch here, or it drops to the null at the end and the object gets
        // no collider.
        switch (s.kind) {
            case Shape::Sphere:
                return Sphere(go, s.size.x, trigger);
            case Shape::Capsule: {
                auto* c = go->AddComponent<physics::CapsuleCollider>();
                c->SetRadius(s.size.x);
                c->SetHeight(s.size.y);
                c->SetDirection(static_cast<int>(s.size.z));
                c->SetIsTrigger(trigger);
                return c;
            }
            case Shape::Box:
                return Box(go, s.size, trigger);
        }
        return nullptr;
    }

    // Each case in a runtime and world of its own.
    std::string Run(const Case& c) {
        engine::Runtime fresh;
        // Set once the case's runtime exists. Without gravity a dynamic target stays at the
        // origin, where the expected steps need it.
        physics::Physics::SetGravity({0, 0, 0});
        GameObject* target = Make("target", {0, 0, 0});
        target->transform()->SetRotation(Quaternion::Euler(c.targetEuler));
        AddShape(target, c.target, c.kind == Target::Trigger);
        if (c.kind != Target::Static) {
            Rigidbody* rb = Body(target);
            rb->SetIsKinematic(c.kind != Target::Dynamic);
        }
        if (c.kind == Target::Compound) {
            // The knob has no body of its own and belongs to the target's. It spans y = 0.4 to
            // 0.8, so 0.3 of it stands above the cube, and it is reported under its own name.
            GameObject* knob = Make("knob", {0, 0.6f, 0}, target->transform());
            Sphere(knob, 0.2f);
        }
        GameObject* mover = Make("mover", c.from);
        mover->transform()->SetRotation(Quaternion::Euler(c.moverEuler));
        AddShape(mover, c.mover, true);
        if (c.carried) Body(mover)->SetIsKinematic(true);
        // Only the mover carries a log, so the text tells its side alone.
        auto* log = mover->AddComponent<ContactLog>();

        std::ostringstream out;
        // Index of the first log line not yet written out. The log is not cleared during the run,
        // so each line is stamped with the step in which it appeared.
        size_t seen = 0;
        for (int step = 1; step <= c.steps; ++step) {
            if (c.script) c.script(step, mover, target);
            // Goes from 0 in the first step to 1 in the last; a path of one step would divide by
            // zero, so it stays at its start. Step 14 of 41 gives 13 / 40 = 0.325, so Across puts
            // x at -2 + 4 * 0.325 = -0.7.
            float t = c.steps > 1 ? static_cast<float>(step - 1) / (c.steps - 1) : 0.0f;
            mover->transform()->SetPosition(c.from + (c.to - c.from) * t);
            fresh.Frames(1, kDt);
            for (; seen < log->lines.size(); ++seen)
                out << (out.tellp() > 0 ? " " : "") << step << ":" << log->lines[seen];
        }
        return out.str();
    }
};

// The rule is lifted before the frame of step until, so that frame can already report an enter.
// Steps count from 1, so until = 0 never comes and the rule stays.
void IgnoreBetween(int step, int from, int until) {
    if (step == from) physics::Physics::IgnoreLayerCollision(8, 9);
    if (step == until) physics::Physics::IgnoreLayerCollision(8, 9, false);
}

TEST_F(TriggerOverlapTest, EventsFollowTheShapesStepByStep) {
    // The steps follow from the reach. On Across(0) the head meets the ball at step 14, x = -0.7,
    // and leaves at step 29, x = 0.8, past 0.71. The slow paths show how long contacts last:
    // backing out of the ball ends the pair at step 7, x = 0.712, but out of the cube, with the
    // same reach, at step 10, x = 0.718.
    const Case cases[] = {
        Case{"ball through a ball", kHead, kBall, Target::Kinematic,
             "14:enter target 29:exit target"}
            .Across(0),
        Case{"ball backs slowly out of a ball", kHead, kBall, Target::Kinematic,
             "1:enter target 7:exit target"}
            .Back(0.70f),
        Case{"ball grazes a ball", kHead, kBall, Target::Kinematic,
             "21:enter target 22:exit target"}
            .Across(0.709f),
        Case{"ball passes a ball just apart", kHead, kBall, Target::Kinematic, ""}.Across(0.711f),
        Case{"ball through a cube", kHead, kCube, Target::Kinematic,
             "14:enter target 30:exit target"}
            .Across(0.2f),
        Case{"ball backs slowly out of a cube", kHead, kCube, Target::Kinematic,
             "1:enter target 10:exit target"}
            .Back(0.70f),
        Case{"ball past a cube's corner", kHead, kCube, Target::Kinematic,
             "10:enter target 34:exit target"}
            .Path({-1, 0.62f, -1}, {1, 0.62f, 1}, 41),
        Case{"ball past a turned cube's edge", kHead, kCube, Target::Kinematic,
             "21:enter target 22:exit target"}
            .Across(0.9f)
            .Turned({}, {0, 0, 45}),
        // Boxes meet spheres and capsules with their edges rounded by 0.04.
        Case{"ball past a turned cube's edge, off its rounding", kHead, kCube, Target::Kinematic,
             ""}
            .Across(0.91f)
            .Turned({}, {0, 0, 45}),
        Case{"ball skims a cube's top just apart", kHead, kCube, Target::Kinematic, ""}.Across(
            0.711f),
        Case{"ball along a limb", kHead, kLimb, Target::Kinematic, ""}.Path({0.32f, -1, 0},
                                                                            {0.32f, 1, 0}, 41),
        Case{"ball backs slowly off a limb", kHead, kLimb, Target::Kinematic,
             "1:enter target 10:exit target"}
            .Back(0.30f),
        Case{"ball through a dynamic ball", kHead, kBall, Target::Dynamic,
             "14:enter target 29:exit target"}
            .Across(0),
        Case{"free ball through a body", kHead, kBall, Target::Kinematic,
             "14:enter target 29:exit target"}
            .Across(0)
            .Free(),
        Case{"free ball through a static cube", kHead, kCube, Target::Static, ""}.Across(0).Free(),
        Case{"carried ball through a static cube", kHead, kCube, Target::Static,
             "14:enter target 29:exit target"}
            .Across(0),

        // Capsule triggers (fists and limbs).
        Case{"fist through a cube", kFist, kCube, Target::Kinematic,
             "15:enter target 29:exit target"}
            .Across(0.1f),
        Case{"fist backs slowly out of a cube", kFist, kCube, Target::Kinematic,
             "1:enter target 9:exit target"}
            .Back(0.62f),
        Case{"fist past a cube's corner", kFist, kCube, Target::Kinematic,
             "10:enter target 33:exit target"}
            .Path({-1, 0.56f, -1}, {1, 0.56f, 1}, 41),
        Case{"fist past a turned slab", kFist, kSlab, Target::Kinematic,
             "20:enter target 24:exit target"}
            .Across(0.3f)
            .Turned({}, {30, 0, 20}),
        Case{"fist through a ball", kFist, kBall, Target::Kinematic,
             "16:enter target 27:exit target"}
            .Across(0.3f),
        Case{"fist backs slowly out of a ball", kFist, kBall, Target::Kinematic,
             "1:enter target 9:exit target"}
            .Back(0.62f),
        Case{"limb across a limb", kLimb, kLimb, Target::Kinematic,
             "12:enter target 31:exit target"}
            .Path({-1, 0.2f, 0.1f}, {1, 0.2f, 0.1f}, 41)
            .Turned({0, 0, 90}, {}),
        Case{"limb backs slowly off a limb", kLimb, kLimb, Target::Kinematic,
             "1:enter target 11:exit target"}
            .Back(0.19f),

        // Box triggers.
        Case{"cube through a cube", kCube, kCube, Target::Kinematic,
             "11:enter target 32:exit target"}
            .Across(0.3f),
        Case{"cube backs slowly out of a cube", kCube, kCube, Target::Kinematic,
             "1:enter target 15:exit target"}
            .Back(0.99f),
        Case{"cube skims a cube's top", kCube, kCube, Target::Kinematic,
             "11:enter target 32:exit target"}
            .Across(0.995f),
        Case{"turned slab through a cube", kSlab, kCube, Target::Kinematic,
             "14:enter target 31:exit target"}
            .Across(0.5f)
            .Turned({10, 20, 30}, {}),
        Case{"cube through a ball", kCube, kBall, Target::Kinematic,
             "11:enter target 33:exit target"}
            .Across(0.4f),
        Case{"cube through a limb", kCube, kLimb, Target::Kinematic,
             "16:enter target 29:exit target"}
            .Across(0),

        // Triggers meeting triggers.
        Case{"fist through a head", kFist, kHead, Target::Trigger, "18:enter target 25:exit target"}
            .Across(0.1f),
        Case{"fist through a chest", kFist, kSlab, Target::Trigger,
             "18:enter target 25:exit target"}
            .Across(0.1f)
            .Turned({}, {0, 30, 0}),
        Case{"fist through a thigh", kFist, kLimb, Target::Trigger,
             "19:enter target 24:exit target"}
            .Across(0.1f)
            .Turned({}, {90, 0, 0}),
        Case{"head through a head", kHead, kHead, Target::Trigger, "17:enter target 26:exit target"}
            .Across(0.1f),
        Case{"cube through a chest", kCube, kSlab, Target::Trigger,
             "15:enter target 29:exit target"}
            .Across(0.1f),
        Case{"free fist through a free head", kFist, kHead, Target::Trigger,
             "18:enter target 25:exit target"}
            .Across(0.1f)
            .Free(),

        // A body of two colliders: each is its own pair.
        Case{"ball up through a compound", kHead, kCube, Target::Compound,
             "9:enter target 20:enter knob 24:exit target 25:exit knob"}
            .Path({0.3f, -1.5f, 0}, {0.3f, 1.5f, 0}, 31),
        Case{"fist up through a compound", kFist, kCube, Target::Compound,
             "10:enter target 20:enter knob 23:exit target 25:exit knob"}
            .Path({0.2f, -1.5f, 0}, {0.2f, 1.5f, 0}, 31),

        // Layers, ignores, and colliders leaving mid-overlap.
        Case{"ignored layers never meet", kHead, kBall, Target::Kinematic, ""}.Across(0).With(
            [](int step, GameObject* m, GameObject* t) {
                // Done in the first call, so the layers are set before any frame has run.
                if (step == 1) {
                    m->SetLayer(8);
                    t->SetLayer(9);
                }
                IgnoreBetween(step, 1, 0);
            }),
        Case{"layers ignored and restored mid-overlap", kHead, kBall, Target::Kinematic,
             "14:enter target 18:exit target 22:enter target 29:exit target"}
            .Across(0)
            .With([](int step, GameObject* m, GameObject* t) {
                if (step == 1) {
                    m->SetLayer(8);
                    t->SetLayer(9);
                }
                // Ignoring the layers in mid-overlap gives an exit in the same step, at x = -0.3.
                // Lifting the rule at x = 0.1 gives a fresh enter, since the shapes still overlap.
                IgnoreBetween(step, 18, 22);
            }),
        Case{"the pair ignored mid-overlap", kHead, kBall, Target::Kinematic,
             "14:enter target 18:exit target 22:enter target 29:exit target"}
            .Across(0)
            .With([](int step, GameObject* m, GameObject* t) {
                Collider* a = m->GetComponent<Collider>();
                Collider* b = t->GetComponent<Collider>();
                // This rule names two colliders and no layers, yet it ends and restarts the pair
                // in the same steps as the layer rule.
                if (step == 18) physics::Physics::IgnoreCollision(a, b);
                if (step == 22) physics::Physics::IgnoreCollision(a, b, false);
            }),
        Case{"a layer change mid-overlap", kHead, kBall, Target::Kinematic,
             "14:enter target 18:exit target 22:enter target 29:exit target"}
            .Across(0)
            .With([](int step, GameObject* m, GameObject* t) {
                if (step == 1) {
                    t->SetLayer(9);
                    // The rule holds from the start but doesn't touch the mover until it goes onto
                    // layer 8 in step 18; back on layer 0 it meets the target again.
                    physics::Physics::IgnoreLayerCollision(8, 9);
                }
                if (step == 18) m->SetLayer(8);
                if (step == 22) m->SetLayer(0);
            }),
        Case{"the mover disabled mid-overlap", kHead, kBall, Target::Kinematic,
             "14:enter target 22:enter target 29:exit target"}
            .Across(0)
            .With([](int step, GameObject* m, GameObject*) {
                // Disabling gives no exit, so the expected text has two enters in a row and a
                // single exit at the end.
                if (step == 18) m->GetComponent<Collider>()->SetEnabled(false);
                if (step == 22) m->GetComponent<Collider>()->SetEnabled(true);
            }),
        Case{"the target disabled mid-overlap", kHead, kBall, Target::Kinematic,
             "14:enter target 22:enter target 29:exit target"}
            .Across(0)
            .With([](int step, GameObject*, GameObject* t) {
                // Switching off the other side's whole object is just as silent for the mover.
                if (step == 18) t->SetActive(false);
                if (step == 22) t->SetActive(true);
            }),
        Case{"the target destroyed mid-overlap", kHead, kBall, Target::Kinematic, "14:enter target"}
            .Across(0)
            .With([](int step, GameObject*, GameObject* t) {
                // Only step 18 may touch t: Run goes on passing the pointer in later steps, when
                // the object is gone.
                if (step == 18) engine::DestroyImmediate(t);
            }),
        Case{"the target turned dynamic mid-overlap", kHead, kBall, Target::Kinematic,
             "14:enter target 29:exit target"}
            .Across(0)
            .With([](int step, GameObject*, GameObject* t) {
                // The pair carries on through the switch, with no exit and no second enter.
                if (step == 18) t->GetComponent<Rigidbody>()->SetIsKinematic(false);
            }),
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Compared as one text, so a failure shows the whole run of callbacks, and the loop goes
        // on to the next case.
        EXPECT_EQ(Run(c), c.expected);
    }
}

}  // namespace
}  // namespace physics_test
