/*
 * Resets the screen and mutes console logging around each test, so that neither leaks from one
 * test into the next.
 */
#pragma once

#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/render/Screen.h"

// A fresh engine runtime on the headless renderer with the default portrait screen.
class RenderFixture : public ::testing::Test {
protected:
    RenderFixture() {
        render::Screen::Reset();
        engine::Log::SetConsole(false);
    }
    ~RenderFixture() override {
        render::Screen::Reset();
        engine::Log::SetConsole(true);
    }

    engine::GameObject* Make(const char* name, engine::Vector3 pos = {}, int layer = 0) {
        engine::GameObject* go = rt.CreateGameObject(name);
        go->transform()->SetPosition(pos);
        go->SetLayer(layer);
        return go;
    }

    // As a member it is built before the constructor body and destroyed after the destructor body,
    // so both resets run while the runtime is alive.
    engine::Runtime rt;
};
