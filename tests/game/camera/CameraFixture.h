/*
 * Gives each camera test a fresh runtime, objects placed at a position, and a lens with known
 * optics. Derived fixtures that override SetUp call this one first, because objects are created
 * only once a runtime exists. Tests keep raw pointers to what they build and use them only until
 * TearDown drops the runtime.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/camera/VirtualCamera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Transform.h"

// A runtime of its own per test, and small builders for camera objects.
class CameraFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetConsole(false);
        rt = std::make_unique<engine::Runtime>();
    }
    void TearDown() override { rt.reset(); }

    engine::GameObject* Make(const std::string& name, engine::Vector3 pos = {}) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->transform()->SetPosition(pos);
        return go;
    }
    // A portrait lens (9:16) unless told otherwise.
    TavrikBattle::VirtualCamera* MakeLens(engine::Vector3 pos, float aspect = 9.0f / 16.0f,
                                          engine::Vector3 euler = {}) {
        engine::GameObject* go = Make("Lens", pos);
        go->transform()->SetEulerAngles(euler);
        auto* lens = go->AddComponent<TavrikBattle::VirtualCamera>();
        // The expected values in the fit tests are derived from this angle, through the tangent of
        // its half.
        lens->FieldOfView = 60.0f;
        // An aspect of 0 means no override, and the camera then takes the screen's aspect.
        lens->AspectOverride = aspect;
        return lens;
    }
    // A fixed step of 1/60 second keeps timed effects repeatable, so durations can be counted in
    // frames.
    void Frames(int n) { rt->Frames(n, 1.0f / 60.0f); }

    std::unique_ptr<engine::Runtime> rt;
};

// Compares axis by axis, so the tolerance bounds each component and not the distance between the
// points.
inline void ExpectNear(engine::Vector3 a, engine::Vector3 b, float tol = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}
