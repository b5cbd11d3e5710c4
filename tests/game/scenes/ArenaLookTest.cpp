/*
 * Boots the real main scene and checks that the arena's own sky table reaches the renderer's
 * environment, the active light and the camera. The second test asks ArenaLook directly what it
 * gives when there is no such table. Both share a fixture that boots the game and shuts it down
 * again around each test.
 */
#include <gtest/gtest.h>

#include <memory>

#include "game/core/GameEventManager.h"
#include "game/core/GameManager.h"
#include "game/core/PlayerManager.h"
#include "game/scenes/ArenaLook.h"
#include "game/tables/StageSky.h"
#include "platform/engine/Runtime.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Renderer.h"
#include "tests/game/GameBoot.h"

using namespace TavrikBattle;
using GameLib::GameEventManager;

namespace {

// The main scene booted as the game boots it, on the real content.
class ArenaLookTest : public ::testing::Test {
protected:
    void SetUp() override {
        rt = gameboot::BootGame();
        ASSERT_NE(GameManager::Instance, nullptr);
    }
    void TearDown() override { gameboot::EndGame(rt); }
    std::unique_ptr<engine::Runtime> rt;
};

TEST_F(ArenaLookTest, TheLevelsArenaIsDrawnUnderItsOwnSkyAndSun) {
    engine::GameObject* stage = GameManager::Instance->StageObject();
    ASSERT_NE(stage, nullptr);
    const StageSky* sky = stage->GetComponent<StageSky>();
    ASSERT_NE(sky, nullptr);

    // An arena without a single renderer would pass the colour checks below while showing nothing.
    EXPECT_FALSE(stage->GetComponentsInChildren<render::Renderer>(true).empty());
    const render::Environment& env = render::RenderSystem::Get().environment();
    EXPECT_EQ(env.skyTop, sky->Colors.Top);
    EXPECT_EQ(env.skyBottom, sky->Colors.Horizon);
    EXPECT_EQ(env.ambientLight, sky->Colors.Ambient);
    ASSERT_NE(render::Light::Active(), nullptr);
    EXPECT_EQ(render::Light::Active()->GetColor(), sky->Colors.Sun);
    const engine::Vector3 d = render::Light::Active()->Direction();
    // The table's direction need not have unit length, so it is normalized before the comparison,
    // and the components are compared with a tolerance for rounding.
    const engine::Vector3 want = sky->Colors.SunDirection.Normalized();
    EXPECT_NEAR(d.x, want.x, 1e-4f);
    EXPECT_NEAR(d.y, want.y, 1e-4f);
    EXPECT_NEAR(d.z, want.z, 1e-4f);
    // The sky colours need a camera that clears with the sky, so setting them is not enough.
    EXPECT_EQ(render::Camera::Main()->GetClearFlags(), render::Camera::ClearFlags::Sky);
}

TEST_F(ArenaLookTest, WithoutAnArenaTheSceneKeepsTheNeutralLook) {
    // Two ways to have no look of one's own are covered: no stage object at all, and an object
    // without a StageSky component. Both must fall back to the neutral look.
    const ArenaLook::Look none = ArenaLook::LookOf(nullptr);
    const ArenaLook::Look neutral = ArenaLook::NeutralLook();
    EXPECT_EQ(none.SkyTop, neutral.SkyTop);
    engine::GameObject* bare = engine::GameObject::Create("Bare");
    EXPECT_EQ(ArenaLook::LookOf(bare).SkyBottom, neutral.SkyBottom);
}

}  // namespace
