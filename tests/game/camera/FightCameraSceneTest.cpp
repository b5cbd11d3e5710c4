/*
 * Watches the real camera of the booted main scene, from the opening picture through a fight to
 * its result. The tests move fighters or send bus events, run frames of 1/60 second and then read
 * where the camera stands, how wide it looks and what it draws. Fighters, controller and shake
 * source are reached through GameManager::Instance, so the boot has to come first, and a test that
 * boots a second time must fetch the camera again.
 */
#include <gtest/gtest.h>

#include <memory>

#include "game/camera/CameraBrain.h"
#include "game/camera/CameraController.h"
#include "game/camera/ImpulseSource.h"
#include "game/camera/VirtualCamera.h"
#include "game/core/GameEventManager.h"
#include "game/core/GameManager.h"
#include "game/core/PlayerManager.h"
#include "game/data/OptionSetting.h"
#include "game/enemy/Enemy.h"
#include "game/fighters/CharacterAtkHit.h"
#include "game/fighters/Player.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/RenderSystem.h"
#include "tests/game/GameBoot.h"

using namespace TavrikBattle;
using engine::Vector3;
using GameLib::GameEventManager;
using GameLib::GameEventType;

namespace {

// The main scene's camera rig, booted as the game boots it.
class FightCameraSceneTest : public ::testing::Test {
protected:
    // A failed ASSERT here makes googletest skip the test body, so the tests may use the manager
    // and the camera without checking them; TearDown still runs.
    void SetUp() override {
        rt = gameboot::BootGame();
        ASSERT_NE(GameManager::Instance, nullptr);
        camera = render::Camera::Main();
        ASSERT_NE(camera, nullptr);
    }
    void TearDown() override { gameboot::EndGame(rt); }
    void Frames(int n) { rt->Frames(n, 1.0f / 60.0f); }
    GameManager& gm() { return *GameManager::Instance; }
    // This name hides the Enemy component type inside the fixture, which is why the tests write
    // TavrikBattle::Enemy. In the list, index 0 is the player and 1 the enemy.
    Player* Enemy() { return gm().PlayerList[1]; }

    // Both fighters' centres well inside the picture.
    void ExpectBothInView() {
        for (Player* p : gm().PlayerList) {
            const Vector3 v = camera->WorldToViewportPoint(p->GetCenterPos());
            // Depth counts as well as place: a point behind the camera can still project to x and
            // y between 0 and 1.
            EXPECT_GT(v.z, 0.0f);
            EXPECT_GT(v.x, 0.05f) << p->gameObject()->Name();
            EXPECT_LT(v.x, 0.95f) << p->gameObject()->Name();
            EXPECT_GT(v.y, 0.05f) << p->gameObject()->Name();
            EXPECT_LT(v.y, 0.95f) << p->gameObject()->Name();
        }
    }

    std::unique_ptr<engine::Runtime> rt;
    // Belongs to the game held by rt, so it must not be used once that game has ended.
    render::Camera* camera = nullptr;
};

TEST_F(FightCameraSceneTest, TheRigIsAMainCameraAVirtualCameraALightAndTheSettingsTuning) {
    EXPECT_TRUE(camera->gameObject()->CompareTag("MainCamera"));
    EXPECT_FLOAT_EQ(camera->FieldOfView(), 60.0f);
    EXPECT_EQ(gm().MainCamera, camera->gameObject());
    ASSERT_NE(camera->GetComponent<CameraBrain>()->ActiveCamera(), nullptr);
    EXPECT_NE(render::Light::Active(), nullptr);
    // the level set-up tunes the side margin and stiffness from the settings
    EXPECT_FLOAT_EQ(gm().CameraControllerRef->MargenSide, 0.4f);
    EXPECT_FLOAT_EQ(gm().CameraControllerRef->Stiffness, 0.2f);
    // it looks along +z from in front of the stage
    const Vector3 f = camera->transform()->Forward();
    EXPECT_NEAR(f.z, 1.0f, 1e-4f);
    EXPECT_LT(camera->transform()->Position().z, -2.0f);
    ExpectBothInView();
}

TEST_F(FightCameraSceneTest, TheCameraKeepsBothFightersInFrameAsTheySeparateAndComeTogether) {
    GameEventManager::SendEvent(GameEventType::CommandStartLevel);
    Enemy()->GetComponent<TavrikBattle::Enemy>()->SetEnabled(false);  // only the test moves it
    const float startZ = camera->transform()->Position().z;
    Enemy()->transform()->SetPosition({4.5f, 0, 0});
    for (int i = 0; i < 90; ++i) {
        Frames(1);
        // At a stiffness of 0.2 each frame leaves 0.8 of the way. The first check comes after 22
        // frames, when under 1% of the move is left.
        if (i > 20) ExpectBothInView();  // the camera trails, then holds them
    }
    const float apartZ = camera->transform()->Position().z;
    EXPECT_LT(apartZ, startZ - 2.0f);

    // Back at x = 0.7 the camera has to return to the depth noted before the move, so coming
    // together undoes what separating did.
    Enemy()->transform()->SetPosition({0.7f, 0, 0});
    Frames(90);
    ExpectBothInView();
    EXPECT_NEAR(camera->transform()->Position().z, startZ, 0.05f);
}

TEST_F(FightCameraSceneTest, AClinchDoesNotBringTheCameraNearerThanTheOpeningFraming) {
    GameEventManager::SendEvent(GameEventType::CommandStartLevel);
    Enemy()->GetComponent<TavrikBattle::Enemy>()->SetEnabled(false);
    Enemy()->transform()->SetPosition({-0.5f, 0, 0});  // bodies touching
    Frames(120);
    // The camera looks along +z from negative z, so nearer means a larger z and the nearest
    // allowed place is an upper bound. The 1e-3 is slack for rounding.
    EXPECT_LE(camera->transform()->Position().z, -4.6f + 1e-3f);
    ExpectBothInView();
}

TEST_F(FightCameraSceneTest, TheResultFreezesTheCamera) {
    GameEventManager::SendEvent(GameEventType::CommandStartLevel);
    // The event alone settles the bout; the enemy is not really knocked out. One frame is run
    // before the frozen position is noted.
    GameEventManager::SendEvent(GameEventType::NotificationDeadEnemy);
    Frames(1);
    const Vector3 frozen = camera->transform()->Position();
    // A camera still following would be drawn back and sideways by this move within the 30 frames.
    Enemy()->transform()->SetPosition({4.5f, 0, 0});
    Frames(30);
    const Vector3 now = camera->transform()->Position();
    EXPECT_FLOAT_EQ(now.x, frozen.x);
    EXPECT_FLOAT_EQ(now.z, frozen.z);
}

TEST_F(FightCameraSceneTest, AShakeCommandShakesTheRealCameraBriefly) {
    auto* brain = camera->GetComponent<CameraBrain>();
    Frames(1);
    const Vector3 rest = camera->transform()->Position();
    GameEventManager::SendEvent(GameEventType::CommandShakeCamera, 6.0f);
    EXPECT_TRUE(gm().ImpulseSourceRef->IsShaking());
    // A shake swings through the resting place, so one frame could catch it near zero; the largest
    // distance over ten frames is what tells.
    float largest = 0.0f;
    for (int i = 0; i < 10; ++i) {
        Frames(1);
        largest = std::max(largest, Vector3::Distance(camera->transform()->Position(), rest));
    }
    EXPECT_GT(largest, 0.05f);
    Frames(20);
    EXPECT_FALSE(gm().ImpulseSourceRef->IsShaking());
    // Compared with the brain's present base and not with the position noted at the start, as the
    // camera may have moved on a little with the fighters.
    EXPECT_NEAR(Vector3::Distance(camera->transform()->Position(), brain->BasePosition()), 0.0f,
                1e-5f);
}

// A weak-point blow on a bonus level, in the main scene as built: the finishing slow motion
// holds the fight camera, narrows its lens and draws only the fighters, then gives it all back.
TEST_F(FightCameraSceneTest, AFinishingBlowOnABonusLevelShowsTheDeadlyViewForAMoment) {
    // The fixture has already booted a game, which has to end before another starts; TearDown then
    // ends the second one.
    gameboot::EndGame(rt);
    const int bonusLevel = ThirdParty::OptionSetting::BossStageCount();
    rt = gameboot::BootGame(bonusLevel);
    ASSERT_TRUE(gm().IsBonusStage());
    camera = render::Camera::Main();
    CameraController* controller = gm().CameraControllerRef;
    VirtualCamera* lens = controller->TargetCamera;
    for (Player* p : gm().PlayerList)
        EXPECT_EQ(p->TargetCamera, lens) << p->gameObject()->Name();
    const int mask = camera->CullingMask();

    GameEventManager::SendEvent(GameEventType::CommandStartLevel);
    Player* player = gm().PlayerList[0];
    auto* atk =
        player->transform()->FindDeep("AtkHand_R")->gameObject()->GetComponent<CharacterAtkHit>();
    int held = 0, narrowed = 0, deadly = 0;
    // At most 3600 frames, a minute of play. If the blows never decide the bout, the loop still
    // ends and the check for a win fails.
    for (int frame = 0; frame < 60 * 60 && gm().DecidedResult() == GameManager::Result::None;
         ++frame) {
        // a blow straight forward on the weak point whenever the enemy stands
        if (!Enemy()->IsRagdoll() && !Enemy()->IsGetup() && !atk->Collider->Enabled()) {
            // A new blow is laid only when the enemy is on its feet and the last blow's collider
            // is off again, so one blow is not restarted while it is still live.
            atk->Force = {25, 10, 0};
            atk->AttrDown = false;
            atk->Collider->SetEnabled(true);
            atk->transform()->SetPosition(Enemy()->GetWeekPoint()->Position());
        }
        Frames(1);
        // The special view is gone again before the bout is checked, so its frames are counted as
        // they pass. The lens must be at exactly 45 to count, not on its way there.
        held += !controller->Enabled();
        narrowed += camera->FieldOfView() == 45.0f;
        deadly += camera->CullingMask() == GameManager::DeadlyCullingMask;
    }
    EXPECT_EQ(gm().DecidedResult(), GameManager::Result::Won);
    EXPECT_GT(held, 0) << "the camera held still";
    EXPECT_GT(narrowed, 0) << "the lens narrowed";
    EXPECT_GT(deadly, 0) << "only the fighters were drawn";
    // A further second lets the view end before the controller, both lens widths and the mask are
    // compared with what they were.
    Frames(60);
    EXPECT_TRUE(controller->Enabled());
    EXPECT_FLOAT_EQ(lens->FieldOfView, 60.0f);
    EXPECT_FLOAT_EQ(camera->FieldOfView(), 60.0f);
    EXPECT_EQ(camera->CullingMask(), mask);
    // out of the slow moment (the bonus demo may already be running faster than real time)
    EXPECT_GE(engine::Time::TimeScale(), 1.0f);
}

}  // namespace
