/*
 * Shared base for the physics tests: a runtime with its physics world, helpers that build objects
 * with bodies and colliders, and a component that records callbacks. A test builds its scene with
 * the helpers, calls Step to advance time, and then reads transforms, bodies or logs. Gravity is
 * off until a test sets it.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/engine/Mathf.h"
#include "platform/engine/Runtime.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace physics_test {

using engine::GameObject;
using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

// Compares axis by axis, so eps bounds each component and not the distance.
inline void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// Writes every physics callback it gets as "enter <other>", "exit <other>", "hit <other>".
class ContactLog : public engine::Component {
public:
    // Kept in order of arrival, so a test can compare the whole sequence.
    std::vector<std::string> lines;
    std::vector<physics::Collision> collisions;  // contacts not kept
    std::vector<physics::ContactPoint> firstContacts;

    void OnTriggerEnter(physics::Collider* other) override {
        lines.push_back("enter " + other->gameObject()->Name());
    }
    void OnTriggerExit(physics::Collider* other) override {
        lines.push_back("exit " + other->gameObject()->Name());
    }
    void OnCollisionEnter(const physics::Collision& c) override {
        lines.push_back("hit " + c.gameObject->Name());
        physics::Collision copy = c;
        // The stored copy loses its contacts, so contact data has to be read from firstContacts.
        copy.contacts = {};
        collisions.push_back(copy);
        // A collision without contacts adds nothing here, so the indices match those of collisions
        // only while every hit has a contact.
        if (c.ContactCount() > 0) firstContacts.push_back(c.GetContact(0));
    }
    // Opts out of per-frame callbacks; the physics ones still arrive.
    bool WantsFrameCallbacks() const override { return false; }
};

// One runtime per test, stepped one fixed step (0.02 s) per frame.
class PhysicsTest : public ::testing::Test {
protected:
    static constexpr float kDt = 0.02f;

    // Declared before world, so the runtime exists when the current world is looked up.
    engine::Runtime rt;
    physics::PhysicsWorld& world = physics::PhysicsWorld::Current();

    // Set for every test, whatever gravity an earlier one left behind.
    PhysicsTest() { physics::Physics::SetGravity({0, 0, 0}); }

    void Step(int steps = 1) { rt.Frames(steps, kDt); }

    GameObject* Make(const std::string& name, Vector3 position, Transform* parent = nullptr) {
        GameObject* go = GameObject::Create(name, parent);
        // Set after parenting, so the position is in world space even under a moved or scaled
        // parent.
        go->transform()->SetPosition(position);
        return go;
    }
    physics::Rigidbody* Body(GameObject* go, float mass = 1.0f) {
        auto* rb = go->AddComponent<physics::Rigidbody>();
        rb->SetMass(mass);
        return rb;
    }
    // Size is the full edge length: the default box reaches 0.5 from its centre.
    physics::BoxCollider* Box(GameObject* go, Vector3 size = {1, 1, 1}, bool trigger = false) {
        auto* c = go->AddComponent<physics::BoxCollider>();
        c->SetSize(size);
        c->SetIsTrigger(trigger);
        return c;
    }
    physics::SphereCollider* Sphere(GameObject* go, float radius = 0.5f, bool trigger = false) {
        auto* c = go->AddComponent<physics::SphereCollider>();
        c->SetRadius(radius);
        c->SetIsTrigger(trigger);
        return c;
    }
    // A static slab whose top face is at y = 0.
    GameObject* Floor() {
        GameObject* floor = Make("floor", {0, -0.5f, 0});
        Box(floor, {40, 1, 10});
        return floor;
    }
};

}  // namespace physics_test
