/*
 * Checks the camera's mapping between world, viewport and screen, and how cameras and renderers
 * are selected. The geometric tests compute a point from the camera's pose or from simple
 * trigonometry and compare it with the projection, or send points there and back. Screen positions
 * have their origin at the bottom left, and the third component is the distance along the view
 * axis. The selection tests change tags, enabled states, depths and layer masks and look at which
 * objects remain and in what order.
 */
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screen.h"

using namespace render;
using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;

namespace {

// Compares each axis on its own, so the tolerance is per component and not a distance; the text is
// added to a failure message.
void ExpectNear(Vector3 a, Vector3 b, float tol, const std::string& what = {}) {
    EXPECT_NEAR(a.x, b.x, tol) << what;
    EXPECT_NEAR(a.y, b.y, tol) << what;
    EXPECT_NEAR(a.z, b.z, tol) << what;
}

class CameraTest : public RenderFixture {
protected:
    // Pose and tag are set before the component is added. The default tag makes the result
    // eligible for Camera::Main.
    Camera* MakeCamera(Vector3 pos, Quaternion rot = Quaternion::Identity(),
                       const char* tag = "MainCamera") {
        engine::GameObject* go = Make("Camera", pos);
        go->transform()->SetRotation(rot);
        go->SetTag(tag);
        return go->AddComponent<Camera>();
    }
};

TEST_F(CameraTest, ScreenCentreLiesOnTheForwardAxis) {
    for (Quaternion rot :
         {Quaternion::Identity(), Quaternion::Euler(15, -30, 0), Quaternion::Euler(0, 180, 10)}) {
        Camera* cam = MakeCamera({1, 2, -10}, rot);
        // Built from the transform alone, so the expected point does not depend on the projection
        // under test.
        const Vector3 ahead = cam->transform()->Position() + cam->transform()->Forward() * 7;
        Vector3 s = cam->WorldToScreenPoint(ahead);
        EXPECT_NEAR(s.x, Screen::Width() / 2.0f, 1e-3f);
        EXPECT_NEAR(s.y, Screen::Height() / 2.0f, 1e-3f);
        EXPECT_NEAR(s.z, 7.0f, 1e-4f) << "z is the distance along the view axis";
        ExpectNear(cam->ScreenToWorldPoint({Screen::Width() / 2.0f, Screen::Height() / 2.0f, 7}),
                   ahead, 1e-4f);
        ExpectNear(
            cam->ScreenPointToRay({Screen::Width() / 2.0f, Screen::Height() / 2.0f}).direction,
            cam->transform()->Forward(), 1e-5f);
        // Removes the camera at once, so that cameras with the same tag do not pile up over the
        // three rotations.
        engine::DestroyImmediate(cam->gameObject());
    }
}

TEST_F(CameraTest, PlusXIsRightAndPlusYIsUpWithTheOriginBottomLeft) {
    Camera* cam = MakeCamera({0, 0, -10});
    Vector3 centre = cam->WorldToScreenPoint({0, 0, 0});
    EXPECT_GT(cam->WorldToScreenPoint({1, 0, 0}).x, centre.x);
    EXPECT_GT(cam->WorldToScreenPoint({0, 1, 0}).y, centre.y);
    // the bottom-left screen corner is down and to the left in the world
    Vector3 corner = cam->ScreenToWorldPoint({0, 0, 10});
    EXPECT_LT(corner.x, 0);
    EXPECT_LT(corner.y, 0);
    // Depth 10 from a camera at z = -10 lands on the plane z = 0.
    EXPECT_NEAR(corner.z, 0, 1e-4f);
    // with a 60 degree vertical view, the top edge at distance 10 is 10 * tan(30 deg) up
    EXPECT_NEAR(cam->ScreenToWorldPoint({0, static_cast<float>(Screen::Height()), 10}).y, 5.7735f,
                1e-3f);
}

TEST_F(CameraTest, WorldScreenWorldRoundTrips) {
    Camera* cam = MakeCamera({3, 1.5f, -12}, Quaternion::Euler(8, -12, 0));
    cam->SetFieldOfView(45);
    struct Case {
        float x, y, depth;
    };
    // The points include a screen corner, a fractional pixel and one outside the 540 by 960
    // screen, (-50, 1200), which must convert as well as the rest.
    for (Case c : {Case{0, 0, 1}, Case{540, 960, 5}, Case{100.5f, 800.25f, 12}, Case{-50, 1200, 30},
                   Case{270, 480, 0.5f}}) {
        Vector3 world = cam->ScreenToWorldPoint({c.x, c.y, c.depth});
        ExpectNear(cam->WorldToScreenPoint(world), {c.x, c.y, c.depth}, 2e-3f,
                   "screen point " + std::to_string(c.x) + "," + std::to_string(c.y));
        Vector3 vp = cam->WorldToViewportPoint(world);
        ExpectNear(cam->ViewportToWorldPoint(vp), world, 1e-3f);
        ExpectNear(cam->ViewportToScreenPoint(vp), {c.x, c.y, c.depth}, 2e-3f);
        // the ray through the screen point passes through the world point
        Ray ray = cam->ScreenPointToRay({c.x, c.y});
        Vector3 toWorld = world - ray.origin;
        // The cross product of two parallel unit vectors is zero, and its length grows with the
        // sine of the angle between them, so this measures how far the ray misses the point.
        ExpectNear(Vector3::Cross(ray.direction, toWorld.Normalized()), {}, 1e-3f);
        EXPECT_NEAR(ray.direction.Magnitude(), 1.0f, 1e-5f);
    }
}

TEST_F(CameraTest, AspectAndPixelRectFollowScreenAndViewport) {
    Camera* cam = MakeCamera({0, 0, -10});
    EXPECT_NEAR(cam->Aspect(), 540.0f / 960.0f, 1e-6f);
    Screen::SetSize(1280, 720);
    EXPECT_NEAR(cam->Aspect(), 1280.0f / 720.0f, 1e-6f);
    cam->SetViewportRect({0.5f, 0, 0.5f, 1});
    // Half of 1280 is 640, for both the left edge and the width. The centre of that area is 640 +
    // 320 = 960, where the world origin appears below.
    EXPECT_EQ(cam->PixelRect(), (Rect{640, 0, 640, 720}));
    EXPECT_NEAR(cam->Aspect(), 640.0f / 720.0f, 1e-6f);
    Vector3 s = cam->WorldToScreenPoint({0, 0, 0});
    EXPECT_NEAR(s.x, 960, 1e-3f) << "the centre of the right half";
    // A value set by hand overrides the one derived from the viewport until it is reset.
    cam->SetAspect(2);
    EXPECT_FLOAT_EQ(cam->Aspect(), 2);
    cam->ResetAspect();
    EXPECT_NEAR(cam->Aspect(), 640.0f / 720.0f, 1e-6f);
}

TEST_F(CameraTest, MainIsTheEnabledCameraTaggedMainCamera) {
    EXPECT_EQ(Camera::Main(), nullptr);
    // Created first, so a lookup that ignored the tag would find this one. It also stays enabled
    // below, where null shows that no other camera stands in for the main one.
    Camera* other = MakeCamera({}, Quaternion::Identity(), "Untagged");
    Camera* main = MakeCamera({});
    EXPECT_EQ(Camera::Main(), main);
    main->SetEnabled(false);
    EXPECT_EQ(Camera::Main(), nullptr);
    main->SetEnabled(true);
    main->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::Main(), nullptr);
    (void)other;
}

TEST_F(CameraTest, DrawOrderIsByDepthThenEnablingOrder) {
    Camera* a = MakeCamera({}, Quaternion::Identity(), "A");
    Camera* b = MakeCamera({}, Quaternion::Identity(), "B");
    Camera* c = MakeCamera({}, Quaternion::Identity(), "C");
    a->SetDepth(1);
    c->SetDepth(-1);
    // The camera left at its default depth belongs between -1 and 1, which makes the order the
    // reverse of creation.
    EXPECT_EQ(Camera::AllCameras(), (std::vector<Camera*>{c, b, a}));
}

TEST_F(CameraTest, CullingMaskPicksLayersAndEnabledRenderers) {
    auto mesh = std::make_shared<Mesh>(MeshBuilder::Box());
    auto* floor = Make("Floor", {}, 0)->AddComponent<MeshRenderer>(mesh);
    auto* spark = Make("Spark", {}, 1)->AddComponent<MeshRenderer>(mesh);
    auto* player = Make("Player", {}, 6)->AddComponent<MeshRenderer>(mesh);
    auto* enemy = Make("Enemy", {}, 7)->AddComponent<MeshRenderer>(mesh);
    // Shares layer 6 with the player, so only its disabled state can keep it out of the lists.
    auto* hidden = Make("Hidden", {}, 6)->AddComponent<MeshRenderer>(mesh);
    hidden->SetEnabled(false);
    Camera* cam = MakeCamera({0, 0, -10});
    RenderSystem& rs = RenderSystem::Get();

    EXPECT_EQ(rs.VisibleRenderers(*cam), (std::vector<Renderer*>{floor, spark, player, enemy}));
    // 194 is 128 + 64 + 2, the bits 7, 6 and 1; the floor on layer 0 drops out.
    cam->SetCullingMask(194);  // layers 1, 6 and 7: the fighters and effects only
    EXPECT_EQ(rs.VisibleRenderers(*cam), (std::vector<Renderer*>{spark, player, enemy}));
    enemy->gameObject()->SetActive(false);
    EXPECT_EQ(rs.VisibleRenderers(*cam), (std::vector<Renderer*>{spark, player}));
    cam->SetCullingMask(0);
    EXPECT_TRUE(rs.VisibleRenderers(*cam).empty());
    // Layers outside 0 to 31 have no bit in the mask and count as not seen.
    EXPECT_FALSE(cam->SeesLayer(32));
    EXPECT_FALSE(cam->SeesLayer(-1));
}

}  // namespace
