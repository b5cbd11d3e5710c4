#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"

// A fresh engine runtime (the renderer runs headless) stepped at 60 frames a second.
class VfxFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    VfxFixture() { engine::Log::SetConsole(false); }
    ~VfxFixture() override { engine::Log::SetConsole(true); }

    void Step(int frames = 1) { rt.Frames(frames, kFrame); }

    // A quad of its own drawn with `material` (shared, as content hands it out).
    render::MeshRenderer* MakeQuad(const char* name,
                                   std::shared_ptr<render::Material> material = nullptr) {
        engine::GameObject* go = rt.CreateGameObject(name);
        auto mesh = std::make_shared<render::Mesh>(render::MeshBuilder::Quad());
        return go->AddComponent<render::MeshRenderer>(mesh, std::move(material));
    }

    static std::shared_ptr<render::Material> Lit() {
        return std::make_shared<render::Material>(render::ShaderKind::Lit);
    }

    engine::Runtime rt;
};
