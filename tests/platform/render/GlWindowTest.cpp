/*
 * Draws real frames through a hidden OpenGL window and compares the pixels read back with what the
 * camera, materials and overlay should give; one case feeds SDL events through the same window
 * instead. The base fixture installs the renderer, and skips or fails the test when no window can
 * be had; the derived ones add a sample count, or a camera and particle puffs. A case builds its
 * scene, runs a frame and then calls ReadPixels, so a change to the scene shows only after another
 * frame. Screen and image positions count from the bottom left with y upwards, on a picture of 540
 * by 960.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>

#include <SDL.h>

#include "RenderFixture.h"
#include "platform/render/Camera.h"
#include "platform/render/LimbRenderer.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SineDeformer.h"

// The window renderer against a real OpenGL driver. Needs a display: ctest runs these cases as
// GlWindowUnderXvfb on a virtual display, where a display that gives no window fails them.

using namespace render;
using engine::Color;
using engine::Vector3;

namespace {

namespace fs = std::filesystem;

// Compares red, green and blue, each within tol, and ignores alpha. The default allows three steps
// of an 8-bit channel for rounding.
bool Near(Color a, Color b, float tol = 3.0f / 255) {
    return std::fabs(a.r - b.r) <= tol && std::fabs(a.g - b.g) <= tol &&
           std::fabs(a.b - b.b) <= tol;
}

class GlWindowTest : public RenderFixture {
protected:
    // -1 leaves the number of samples to the renderer.
    virtual int Samples() const { return -1; }
    void SetUp() override {
        // With this variable set, a missing display or window fails the test instead of skipping
        // it, so a run meant to cover the renderer cannot pass without drawing.
        const bool required = std::getenv("TAVRIK_REQUIRE_DISPLAY") != nullptr;
        if (!RenderSystem::HasDisplay()) {
            if (required) FAIL() << "no display, though this run asked for one";
            GTEST_SKIP() << "no display (DISPLAY/WAYLAND_DISPLAY unset): the window renderer is "
                            "tested under `xvfb-run -a`";
        }
        RenderOptions o;
        o.backend = RenderOptions::Backend::Gl;
        o.hidden = true;
        o.framePacing = false;
        o.msaaSamples = Samples();
        rs = RenderSystem::Install(o);
        // Install gives back a headless system when the window cannot be made, so success has to
        // be checked here, and LastError tells why.
        if (rs->IsHeadless()) {
            const std::string& e = rs->LastError();
            // a display that cannot give us a window is the machine's problem, not ours
            if (e.find("SDL video") != std::string::npos ||
                e.find("window cannot") != std::string::npos ||
                e.find("no OpenGL 3.3") != std::string::npos) {
                if (required) FAIL() << "the display offers no OpenGL 3.3 window: " << e;
                GTEST_SKIP() << "the display offers no OpenGL 3.3 window: " << e;
            }
            FAIL() << "the window renderer did not start: " << e;
        }
    }

    Vector3 AddCapsule(const char* name, Vector3 pos, Color c) {
        // Unlit, so the pixels show exactly the colour given and can be found again by it.
        auto mat = std::make_shared<Material>(ShaderKind::Unlit, c);
        auto* go = Make(name, pos);
        go->AddComponent<MeshRenderer>(std::make_shared<Mesh>(MeshBuilder::Capsule(0.5f, 2.0f)),
                                       mat);
        // Handed back so that the caller can project the same point and compare it with the
        // picture.
        return pos;
    }

    RenderSystem* rs = nullptr;
};

// the same picture with and without multisampling (the automatic choice skips it on llvmpipe)
class GlWindowPictureTest : public GlWindowTest, public ::testing::WithParamInterface<int> {
protected:
    int Samples() const override { return GetParam(); }
};

TEST_P(GlWindowPictureTest, DrawsCapsulesOnTheSkyWhereTheCameraSaysTheyAre) {
    EXPECT_EQ(rs->BackendName(), "gl");
    EXPECT_EQ(Screen::Width(), 540);
    EXPECT_EQ(Screen::Height(), 960);
    // The first colour is the top of the sky and the second the bottom, as the pixel checks
    // further down rely on.
    rs->environment().SetSky({0.2f, 0.4f, 0.9f, 1}, {0.95f, 0.85f, 0.7f, 1});

    auto* camGo = Make("Camera", {0, 1, -8});
    camGo->SetTag("MainCamera");
    Camera* cam = camGo->AddComponent<Camera>();
    const Color red{0.9f, 0.1f, 0.1f, 1}, green{0.1f, 0.8f, 0.2f, 1};
    Vector3 left = AddCapsule("Red", {-1.2f, 1, 0}, red);
    Vector3 right = AddCapsule("Green", {1.2f, 1, 0}, green);

    // the rest of the kit in the same frame: a lit stretched limb that wobbles, sparks, a
    // dissolving box and the overlay
    auto* root = Make("Root", {0, -1.5f, 0})->transform();
    auto* end = rt.CreateGameObject("End", root)->transform();
    end->SetLocalPosition({0, -1.0f, 0});
    auto* limb = root->gameObject()->AddComponent<LimbRenderer>();
    limb->SetBones({root, end});
    root->gameObject()->AddComponent<SineDeformer>()->SetPeakMultiplier(1);
    ParticleSettings sparks;
    sparks.rateOverTime = 100;
    sparks.startSpeed = 1;
    sparks.startSize = 0.1f;
    sparks.renderMode = ParticleSettings::RenderMode::Stretched;
    Make("Sparks", {0, 3, 0})->AddComponent<ParticleSystem>(sparks);
    auto melt = std::make_shared<Material>(ShaderKind::Lit, Color{0.5f, 0.5f, 0.5f, 1});
    melt->SetFloat(Shader::kDissolve, 0.5f);
    Make("Wall", {0, 3.5f, 2})
        ->AddComponent<MeshRenderer>(std::make_shared<Mesh>(MeshBuilder::Box()), melt);
    const Color magenta{1, 0, 1, 1};
    rs->AddOverlayDrawer([&](Overlay& o) {
        o.DrawRect({0, 0, 40, 30}, magenta);
        o.DrawFilledRect({50, 0, 40, 40}, Color::White(), FillMethod::Radial360, 0.6f);
        o.DrawRoundedRect({100, 0, 60, 30}, 8, Color::Black());
        o.DrawQuad({{{480, 30}, {450, 60}, {480, 90}, {510, 60}}}, {0, 1, 1, 1});  // a diamond
        o.DrawText("Level 12", {270, 900}, 40, Color::White(), FontStyle::Bold, TextAlign::Center);
    });

    fs::path shot =
        fs::temp_directory_path() / ("tavrik_render_gl_" + std::to_string(getpid())) / "frame.png";
    // Removes what an earlier process with the same id may have left, so an old frame.png cannot
    // stand in for the new one.
    fs::remove_all(shot.parent_path());
    std::optional<ScreenshotResult> heard;
    // The request is for three frames ahead, so Frames(3) has to run before the callback has
    // filled heard.
    rs->RequestScreenshot(3, shot, [&](const ScreenshotResult& r) { heard = r; });
    rt.Frames(3);
    ASSERT_TRUE(heard);
    ASSERT_TRUE(heard->ok) << heard->message;

    Image img;
    std::string error;
    ASSERT_TRUE(rs->ReadPixels(img, &error)) << error;
    ASSERT_EQ(img.Width(), 540);
    ASSERT_EQ(img.Height(), 960);

    int redCount = 0, greenCount = 0;
    double redX = 0, redY = 0, greenX = 0;
    std::set<uint32_t> distinct;
    // Adds up the positions of all matching pixels, so that sum divided by count is the centre of
    // each capsule on screen.
    for (int y = 0; y < img.Height(); ++y)
        for (int x = 0; x < img.Width(); ++x) {
            Color c = img.GetPixel(x, y);
            if (Near(c, red)) {
                ++redCount;
                redX += x;
                redY += y;
            } else if (Near(c, green)) {
                ++greenCount;
                greenX += x;
            }
            const uint8_t* p = &img.Pixels()[(static_cast<size_t>(y) * img.Width() + x) * 4];
            // Packs the three colour bytes into one number for counting distinct colours; the
            // fourth byte of the pixel, alpha, is left out.
            distinct.insert(p[0] << 16 | p[1] << 8 | p[2]);
        }
    // These have to be ASSERTs: the counts are divisors below, and too few pixels would give a
    // meaningless centre.
    ASSERT_GT(redCount, 1000);
    ASSERT_GT(greenCount, 1000);
    EXPECT_GT(distinct.size(), 50u) << "a sky gradient and shapes, not one colour";

    // the picture agrees with the camera's own projection: +x is to the right on screen
    Vector3 redOnScreen = cam->WorldToScreenPoint(left);
    Vector3 greenOnScreen = cam->WorldToScreenPoint(right);
    // A capsule is symmetric about its position, so the mean of its pixels should fall where the
    // camera projects that position. The 4 pixels of slack cover rasterising and perspective.
    EXPECT_NEAR(redX / redCount, redOnScreen.x, 4.0);
    EXPECT_NEAR(redY / redCount, redOnScreen.y, 4.0);
    EXPECT_NEAR(greenX / greenCount, greenOnScreen.x, 4.0);
    EXPECT_LT(redX / redCount, greenX / greenCount);

    // the sky runs from its bottom colour to its top colour
    EXPECT_TRUE(Near(img.GetPixel(270, 959), {0.2f, 0.4f, 0.9f, 1}, 0.02f));
    // Row 200 has its centre at 200.5, so the sky there is 200.5 / 960, about 0.21, of the way
    // from bottom to top. Red, for example, is 0.95 - 0.75 * 0.21, about 0.79.
    EXPECT_TRUE(Near(img.GetPixel(500, 200),
                     Color::Lerp({0.95f, 0.85f, 0.7f, 1}, {0.2f, 0.4f, 0.9f, 1}, 200.5f / 960),
                     0.02f));
    // overlay on top, in screen pixels from the bottom-left
    EXPECT_TRUE(Near(img.GetPixel(5, 5), magenta));
    EXPECT_TRUE(Near(img.GetPixel(480, 60), {0, 1, 1, 1}));
    // The point is 25 across and 25 up from the diamond's centre at (480, 60). That is inside its
    // bounding box of 450 to 510 by 30 to 90, but outside the diamond, whose corners lie 30 from
    // the centre.
    EXPECT_FALSE(Near(img.GetPixel(455, 35), {0, 1, 1, 1})) << "a turned quad, not its bounds";
    int textPixels = 0;
    // The searched box is 200 by 40 pixels around the label centred on x = 270. Counting nearly
    // white pixels avoids depending on the exact shape of the letters.
    for (int y = 895; y < 935; ++y)
        for (int x = 170; x < 370; ++x)
            textPixels += Near(img.GetPixel(x, y), Color::White(), 0.1f);
    EXPECT_GT(textPixels, 100) << "the label is drawn";

    // the file on disk is the frame
    auto png = Image::LoadPng(shot, &error);
    ASSERT_TRUE(png) << error;
    EXPECT_EQ(png->Width(), 540);
    EXPECT_EQ(png->Height(), 960);
    // This corner is magenta only at the bottom left, so a file saved upside down would show sky
    // here and fail.
    EXPECT_EQ(png->GetPixel(5, 5), img.GetPixel(5, 5));
    fs::remove_all(shot.parent_path());
}

INSTANTIATE_TEST_SUITE_P(Samples, GlWindowPictureTest, ::testing::Values(-1, 4),
                         [](const auto& info) {
                             // A test name cannot contain a minus sign, so -1 becomes "Auto",
                             // while 4 becomes "Msaa4".
                             return info.param < 0 ? std::string("Auto")
                                                   : "Msaa" + std::to_string(info.param);
                         });

TEST_F(GlWindowTest, CullingMaskAndViewportRectShapeThePicture) {
    auto* camGo = Make("Camera", {0, 0, -6});
    Camera* cam = camGo->AddComponent<Camera>();
    cam->SetClearFlags(Camera::ClearFlags::SolidColor);
    cam->SetBackgroundColor(Color::Black());
    // The left half covers x from 0 to 269, so its centre is (135, 480); (405, 480) is the same
    // spot in the half left undrawn.
    cam->SetViewportRect({0, 0, 0.5f, 1});
    // The last argument is the layer. Layer 7 is bit 128 of a culling mask, which the mask 1 << 6,
    // or 64, set further down does not contain.
    auto* enemy = Make("Enemy", {0, 0, 0}, 7);
    enemy->AddComponent<MeshRenderer>(
        std::make_shared<Mesh>(MeshBuilder::Box({2, 2, 2})),
        std::make_shared<Material>(ShaderKind::Unlit, Color{1, 1, 0, 1}));
    rt.Frame(1.0f / 60);
    Image img;
    ASSERT_TRUE(rs->ReadPixels(img));
    EXPECT_TRUE(Near(img.GetPixel(135, 480), {1, 1, 0, 1}))
        << "the box in the centre of the left half";
    EXPECT_TRUE(Near(img.GetPixel(405, 480), Color::Black())) << "the right half is not drawn";

    cam->SetCullingMask(1 << 6);  // fighters of the player's layer only
    rt.Frame(1.0f / 60);
    ASSERT_TRUE(rs->ReadPixels(img));
    // The box has to vanish, not just go undrawn: the new frame must also clear what the last one
    // left in these pixels.
    EXPECT_TRUE(Near(img.GetPixel(135, 480), Color::Black()));
}

TEST_F(GlWindowTest, MouseAndTouchArriveAsOnePointerStream) {
    std::vector<std::string> seen;
    rs->input().AddPointerListener([&](const PointerEvent& e) {
        // Indexed by the event's type, so the order of the words must follow that of the enum.
        static const char* names[] = {"down", "move", "up", "cancel"};
        seen.push_back(std::string(names[static_cast<int>(e.type)]) + " " +
                       std::to_string(e.pointerId) + " " +
                       std::to_string(static_cast<int>(e.position.x)) + "," +
                       std::to_string(static_cast<int>(e.position.y)) + (e.touch ? " touch" : ""));
    });
    auto mouse = [](Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        e.button.which = which;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        // SDL_Event is a union, so motion and button share memory. A motion event therefore gets
        // its own fields written last, over whatever the button fields left there.
        if (type == SDL_MOUSEMOTION) {
            e.motion.which = which;
            e.motion.x = x;
            e.motion.y = y;
            e.motion.state = SDL_BUTTON_LMASK;
        }
        // SDL copies the event into its queue, so the local may go out of scope. Listeners hear
        // nothing until a frame handles the queue.
        SDL_PushEvent(&e);
    };
    auto finger = [](Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        // Finger positions are fractions of the window with y downwards, unlike the mouse's
        // pixels.
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        SDL_PushEvent(&e);
    };
    mouse(SDL_MOUSEBUTTONDOWN, 10, 20);
    mouse(SDL_MOUSEMOTION, 30, 40);
    mouse(SDL_MOUSEBUTTONDOWN, 50, 50, SDL_TOUCH_MOUSEID);  // made up from a touch: ignored
    mouse(SDL_MOUSEBUTTONUP, 30, 40);
    finger(SDL_FINGERDOWN, 42, 0.5f, 0.25f);
    finger(SDL_FINGERDOWN, 43, 0.1f, 0.9f);
    finger(SDL_FINGERUP, 42, 0.5f, 0.5f);
    finger(SDL_FINGERDOWN, 44, 1.0f, 1.0f);  // takes the number the first finger freed
    // Eight events are waiting by now, and this one frame delivers them in the order they were
    // pushed.
    rt.Frame(1.0f / 60);
    // Seven of the eight arrive. The mouse is pointer -1 and its y is turned over: 960 - 20 = 940.
    // A finger at (0.5, 0.25) lands at 270 and 960 * 0.75 = 720. Fingers take the lowest free
    // number: 42 gets 0, 43 gets 1, and 44 gets 0 once 42 has lifted. The far edge, 1.0, gives x =
    // 540, one past the last column.
    EXPECT_EQ(seen, (std::vector<std::string>{"down -1 10,940", "move -1 30,920", "up -1 30,920",
                                              "down 0 270,720 touch", "down 1 54,96 touch",
                                              "up 0 270,480 touch", "down 0 540,0 touch"}));

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    rt.Frame(1.0f / 60);
    // A quit event only raises this flag; the frame still finishes and the caller decides when to
    // stop.
    EXPECT_TRUE(rs->QuitRequested());
}

// --- particles --------------------------------------------------------------------------------

class GlParticleTest : public GlWindowTest {
protected:
    void SetUp() override {
        GlWindowTest::SetUp();
        // A skip or failure in the base SetUp returns from that function only, so it has to be
        // checked here before the scene is built on a renderer that may not exist.
        if (IsSkipped() || HasFatalFailure()) return;
        auto* camGo = Make("Camera", {0, 0, -8});
        cam = camGo->AddComponent<Camera>();
        cam->SetClearFlags(Camera::ClearFlags::SolidColor);
        cam->SetBackgroundColor(Color::Black());
    }
    // A still, long-lived puff of `size` world units: a particle material as content writes
    // it, naming no texture.
    ParticleSystem* Puffs(float size, int queue = Material::kQueueTransparent) {
        ParticleSettings s;
        s.playOnAwake = false;
        s.loop = false;
        // With no rate and no play on awake, the only particles are those from Emit, so a test
        // knows exactly how many there are.
        s.rateOverTime = 0;
        s.startSpeed = 0;
        // Far longer than the single frame a test runs, so age has no visible effect on size or
        // colour.
        s.startLifetime = 100;
        s.startSize = size;
        s.shape = ParticleSettings::Shape::Sphere;
        // A sphere of no radius puts each particle exactly at the emitter, where the pixel checks
        // expect it.
        s.radius = 0;
        // World space lets one emitter be moved between emissions while the puffs already born
        // stay where they are.
        s.space = ParticleSettings::Space::World;
        auto* ps = Make("Puffs")->AddComponent<ParticleSystem>(s);
        auto m = std::make_shared<Material>(ShaderKind::Particle);
        m->SetBlend(BlendMode::Alpha);
        m->SetRenderQueue(queue);
        ps->SetSharedMaterial(m);
        return ps;
    }
    void EmitAt(ParticleSystem* ps, Vector3 at, Color c) {
        ps->transform()->SetPosition(at);
        // Both start colours are set alike, so the puff has colour c whichever of them is used.
        // Position and colour must be in place before Emit.
        ps->Settings().startColor = ps->Settings().startColorAlt = c;
        ps->Emit(1);
    }
    // Projects the point and drops the fraction to get a pixel, so the point must lie within the
    // picture. The depth of the point matters, since perspective shifts things off the axis.
    Color PixelAt(const Image& img, Vector3 world) const {
        const Vector3 p = cam->WorldToScreenPoint(world);
        return img.GetPixel(static_cast<int>(p.x), static_cast<int>(p.y));
    }

    Camera* cam = nullptr;
};

TEST_F(GlParticleTest, APuffIsASoftRoundSpotWhoseClearCornersHideNothing) {
    // on an early queue, so a see-through wall drawn after it shows whether it wrote depth
    ParticleSystem* puff = Puffs(4, Material::kQueueOpaque);
    EmitAt(puff, {0, 0, 0}, Color::White());
    const Color green{0, 1, 0, 1};
    auto wallMat = std::make_shared<Material>(ShaderKind::Unlit, green);
    // Blending puts the wall behind the opaque queue in drawing order, so it comes after the puff
    // and would be cut wherever the puff had written depth.
    wallMat->SetBlend(BlendMode::Alpha);
    // behind the puff's lower right corner: inside its square, outside its round spot
    Make("Wall", {1.8f, -1.8f, 1})
        ->AddComponent<MeshRenderer>(std::make_shared<Mesh>(MeshBuilder::Box({0.6f, 0.6f, 0.1f})),
                                     wallMat);
    rt.Frame(1.0f / 60);
    Image img;
    ASSERT_TRUE(rs->ReadPixels(img));

    EXPECT_GT(PixelAt(img, {0, 0, 0}).r, 0.9f) << "full in the middle";
    float last = 1;
    for (float r = 0.1f; r <= 1.0f; r += 0.1f) {
        // The puff is 4 units wide, so its radius is 2 and r is a share of it: r = 0.5 samples
        // 0.97 units from the centre. White over black makes the red channel a measure of how
        // solid the puff is there.
        const float right = PixelAt(img, {2 * r * 0.97f, 0, 0}).r;
        const float up = PixelAt(img, {0, 2 * r * 0.97f, 0}).r;
        // The 0.02 forgives rounding between neighbouring samples; otherwise the brightness may
        // only fall.
        EXPECT_LE(right, last + 0.02f) << "fading outwards, at " << r;
        EXPECT_NEAR(right, up, 0.05f) << "round, at " << r;
        last = right;
    }
    EXPECT_LT(last, 0.05f) << "nothing at the rim";
    const float halfway = PixelAt(img, {1, 0, 0}).r;
    EXPECT_GT(halfway, 0.2f);
    EXPECT_LT(halfway, 0.8f) << "a soft fall, not a hard edge";
    EXPECT_TRUE(Near(PixelAt(img, {1.6f, 1.6f, 0}), Color::Black())) << "no square corner";
    // Seen from z = -8, this wall point at z = 1 crosses the puff's plane at 1.8 * 8 / 9 = 1.6 on
    // both axes. That is within the square's half width of 2, yet about 2.26 from the centre and
    // so outside the round spot.
    EXPECT_TRUE(Near(PixelAt(img, {1.8f, -1.8f, 1}), green, 0.05f))
        << "the puff's clear corner wrote no depth over the wall behind it";
}

TEST_F(GlParticleTest, SeeThroughPuffsOfOneEffectDrawFarToNear) {
    ParticleSystem* puffs = Puffs(2);
    const Color red{1, 0, 0, 1}, green{0, 1, 0, 1};
    // The camera is at z = -8, so the red puff is 7 units away and the green one 9.
    const Vector3 nearPuff{-0.3f, 0, -1}, farPuff{0.3f, 0, 1};
    EmitAt(puffs, nearPuff, red);  // born first, so drawn first if nothing sorts them
    EmitAt(puffs, farPuff, green);
    rt.Frame(1.0f / 60);
    Image img;
    ASSERT_TRUE(rs->ReadPixels(img));
    // At the red puff's centre the line of sight passes the green puff's plane at x = -0.3 * 9 /
    // 7, about -0.39. That is 0.69 from the green centre and inside its radius of 1, so the two
    // overlap here and green drawn last would show.
    const Color overlap = PixelAt(img, nearPuff);
    EXPECT_GT(overlap.r, 0.8f) << "the near puff covers the far one";
    EXPECT_LT(overlap.g, 0.2f);
}

}  // namespace
