/*
 * Tests the component that switches a blink property on a renderer's material. It works on a
 * private copy, because the skin material is shared between renderers and a write to it would make
 * them all blink. The copy is made when the component wakes and made again when a switch finds
 * that the renderer has been given another material.
 */
#include <memory>

#include "VfxFixture.h"
#include "game/effects/MatBlinking.h"

using namespace TavrikBattle;

namespace {

constexpr const char* kBlink = "_BlinkEnable";

class MatBlinkingTest : public VfxFixture {
protected:
    std::shared_ptr<render::Material> skin = Lit();
    // Both renderers start on the same skin, so a write to the shared material would show up on
    // the enemy as well.
    render::MeshRenderer* body = MakeQuad("Body", skin);
    render::MeshRenderer* enemyBody = MakeQuad("EnemyBody", skin);

    // The component always sits on the body's object; only the renderer it drives varies, and that
    // may be null.
    MatBlinking* AddBlinking(render::Renderer* renderer) {
        engine::Runtime::BuildScope scope;  // wired before it wakes, as a template builds it
        auto* b = body->gameObject()->AddComponent<MatBlinking>();
        b->_skinnedMesh = renderer;
        return b;
    }
};

TEST_F(MatBlinkingTest, BlinksOnAPrivateCopyOfTheBodyMaterial) {
    MatBlinking* blink = AddBlinking(body);
    ASSERT_NE(blink->InstancedMaterial(), nullptr) << "the copy is made when it wakes";
    EXPECT_EQ(body->sharedMaterial(), blink->InstancedMaterial());

    blink->SetEnableMatBlinking(true);
    EXPECT_EQ(body->sharedMaterial()->GetFloat(kBlink), 1.0f);
    EXPECT_EQ(skin->GetFloat(kBlink), 0.0f);
    EXPECT_EQ(enemyBody->sharedMaterial()->GetFloat(kBlink), 0.0f);

    blink->SetEnableMatBlinking(false);
    EXPECT_EQ(body->sharedMaterial()->GetFloat(kBlink), 0.0f);
}

TEST_F(MatBlinkingTest, ASkinChangeIsPickedUpOnTheNextSwitch) {
    MatBlinking* blink = AddBlinking(body);
    blink->SetEnableMatBlinking(true);
    auto oldCopy = blink->InstancedMaterial();

    auto newSkin = Lit();
    body->SetSharedMaterial(newSkin);
    // The blink is already on, yet the call must still notice that the renderer no longer holds
    // the old copy. It then copies the new skin and sets the property on that copy.
    blink->SetEnableMatBlinking(true);
    EXPECT_NE(blink->InstancedMaterial(), oldCopy);
    EXPECT_EQ(body->sharedMaterial(), blink->InstancedMaterial());
    EXPECT_EQ(body->sharedMaterial()->GetFloat(kBlink), 1.0f);
    EXPECT_EQ(newSkin->GetFloat(kBlink), 0.0f) << "the skin asset itself is never touched";
}

TEST_F(MatBlinkingTest, AShaderWithoutTheBlinkPropertyIsLeftAlone) {
    body->SetSharedMaterial(std::make_shared<render::Material>(render::ShaderKind::Sky));
    MatBlinking* blink = AddBlinking(body);
    blink->SetEnableMatBlinking(true);
    // A copy is made for this shader too, but the switch must not add the property to it.
    EXPECT_FALSE(blink->InstancedMaterial()->HasProperty(kBlink));
}

TEST_F(MatBlinkingTest, NoRendererOrNoMaterialIsHarmless) {
    MatBlinking* none = AddBlinking(nullptr);
    none->SetEnableMatBlinking(true);
    EXPECT_EQ(none->InstancedMaterial(), nullptr);

    render::MeshRenderer* bare = MakeQuad("Bare");
    MatBlinking* noMaterial = AddBlinking(bare);
    noMaterial->SetEnableMatBlinking(true);
    // With nothing to copy, the component keeps no material and gives the renderer none, and the
    // switch does nothing.
    EXPECT_EQ(noMaterial->InstancedMaterial(), nullptr);
    EXPECT_EQ(bare->sharedMaterial(), nullptr);
}

}  // namespace
