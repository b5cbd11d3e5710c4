/*
 * Runs particle effects frame by frame under a fixture's runtime and checks how many particles
 * exist, how long they live and how they move. Most tests build settings, attach them with
 * Effect(), call Play() and step rt by kFrame, so expected counts come from frames times 1/60 s. A
 * few bypass the frame loop and step one effect with Simulate() or Advance(). The last tests look
 * at pixels of the built-in sprites and at which texture an effect draws.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "RenderFixture.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSystem.h"

using namespace render;
using engine::Json;

namespace {

// All time sums below build on this step: 60 frames make one second, 12 frames 0.2 s.
constexpr float kFrame = 1.0f / 60.0f;

// One burst of `count` at time 0 and no steady rate, so the particle count is known exactly after
// the first frame. The 0.5 s duration keeps the effect alive even when its particles die sooner,
// and playOnAwake is off so that nothing is emitted before Play().
ParticleSettings Burst(int count, float lifeMin, float lifeMax) {
    ParticleSettings s;
    s.loop = false;
    s.duration = 0.5f;
    s.playOnAwake = false;
    s.rateOverTime = 0;
    s.bursts = {{0.0f, count}};
    s.startLifetime = {lifeMin, lifeMax};
    return s;
}

class ParticleSystemTest : public RenderFixture {
protected:
    // Settings go in with AddComponent, so they are in place before the component first plays. The
    // pointer belongs to the game object and dangles once that object is destroyed.
    ParticleSystem* Effect(ParticleSettings s, const char* name = "Effect") {
        return Make(name)->AddComponent<ParticleSystem>(std::move(s));
    }
    // frames until the effect is no longer alive (or the limit)
    int FramesAlive(ParticleSystem* ps, int limit = 600) {
        // A frame runs before each check, so the result is at least 1, and -1 means the limit
        // passed with the effect still alive. The default limit is 10 s of game time.
        for (int f = 1; f <= limit; ++f) {
            rt.Frame(kFrame);
            if (!ps->IsAlive()) return f;
        }
        return -1;
    }
};

TEST_F(ParticleSystemTest, BurstLivesUntilItsLongestLifetimeRunsOut) {
    ParticleSystem* ps = Effect(Burst(12, 0.3f, 0.5f));
    EXPECT_FALSE(ps->IsAlive());
    ps->Play();
    EXPECT_TRUE(ps->IsPlaying());
    rt.Frame(kFrame);
    EXPECT_EQ(ps->ParticleCount(), 12);
    float longest = 0;
    for (const auto& p : ps->Particles()) {
        EXPECT_GE(p.lifetime, 0.3f);
        EXPECT_LE(p.lifetime, 0.5f);
        longest = std::max(longest, p.lifetime);
    }
    // The frame run above is not counted here, which is why the check below adds one.
    int frames = FramesAlive(ps);
    ASSERT_GT(frames, 0);
    // alive through the emission time (0.5 s) and the longest particle's life after its birth
    EXPECT_NEAR((frames + 1) * kFrame, std::max(0.5f, longest + kFrame), 2 * kFrame);
    EXPECT_FALSE(ps->IsPlaying());
    EXPECT_EQ(ps->ParticleCount(), 0);
}

TEST_F(ParticleSystemTest, RateEmitsEvenlyAndLoopingKeepsItAlive) {
    ParticleSettings s;
    s.playOnAwake = true;
    s.loop = true;
    s.duration = 1;
    s.rateOverTime = 30;
    // Ten seconds outlast the test, so no particle dies and the count is purely what was emitted:
    // 30 per second for 2 s gives 60. The tolerance of 1 allows for rounding at the edge of a
    // frame.
    s.startLifetime = 10;
    ParticleSystem* ps = Effect(s);
    rt.Frames(120, kFrame);  // two seconds
    EXPECT_NEAR(ps->ParticleCount(), 60, 1);
    EXPECT_TRUE(ps->IsPlaying());

    // A plain Stop() ends emission only. The particles already out live on, and they alone keep
    // IsAlive() true.
    ps->Stop();
    rt.Frames(10, kFrame);
    EXPECT_FALSE(ps->IsPlaying());
    EXPECT_NEAR(ps->ParticleCount(), 60, 1) << "stopping leaves the particles out there";
    EXPECT_TRUE(ps->IsAlive());
    // With both flags set the particles go at once, so no frame is needed before the effect counts
    // as dead.
    ps->Stop(true, true);
    EXPECT_FALSE(ps->IsAlive());
}

TEST_F(ParticleSystemTest, MaxParticlesCapsTheCount) {
    // Five seconds of life rule out deaths in the single frame that runs, so 40 out of 500 can
    // only come from the cap.
    ParticleSettings s = Burst(500, 5, 5);
    s.maxParticles = 40;
    ParticleSystem* ps = Effect(s);
    ps->Play();
    rt.Frame(kFrame);
    EXPECT_EQ(ps->ParticleCount(), 40);
}

TEST_F(ParticleSystemTest, RepeatedBurstCyclesAndStartDelay) {
    ParticleSettings s = Burst(5, 5, 5);
    // The helper's 0.5 s would end emission before the third cycle at 1.0 s, so the duration is
    // raised.
    s.duration = 2;
    s.startDelay = 0.25f;
    s.bursts = {{0.0f, 5, 3, 0.5f}};  // at 0, 0.5 and 1.0 s after the delay
    ParticleSystem* ps = Effect(s);
    ps->Play();
    rt.Frames(12, kFrame);  // 0.2 s: still waiting
    EXPECT_EQ(ps->ParticleCount(), 0);
    // Waiting out the delay counts as alive, though there are no particles yet. Code that drops
    // effects once IsAlive() is false relies on this.
    EXPECT_TRUE(ps->IsAlive());
    rt.Frames(6, kFrame);  // past 0.25 s
    EXPECT_EQ(ps->ParticleCount(), 5);
    // 78 frames in all are 1.3 s, just past the last cycle at 0.25 + 1.0 = 1.25 s. Three cycles of
    // 5 make 15, as nothing dies within 5 s.
    rt.Frames(60, kFrame);
    EXPECT_EQ(ps->ParticleCount(), 15);
}

TEST_F(ParticleSystemTest, StopActionsDisableOrDestroyTheFinishedEffect) {
    ParticleSettings destroy = Burst(3, 0.1f, 0.1f);
    destroy.duration = 0.1f;
    destroy.stopAction = ParticleSettings::StopAction::Destroy;
    ParticleSystem* gone = Effect(destroy, "Gone");
    // Taken while the object still exists: the Ref turns false once the object is destroyed,
    // whereas `gone` is a plain pointer that must not be used after the frames below.
    engine::Ref<engine::GameObject> goneObject = gone->gameObject();
    ParticleSettings disable = destroy;
    disable.stopAction = ParticleSettings::StopAction::Disable;
    ParticleSystem* off = Effect(disable, "Off");
    gone->Play();
    off->Play();
    // Half a second, well over the 0.1 s of emission and 0.1 s of life, so both effects have
    // finished and their stop actions have run.
    rt.Frames(30, kFrame);
    EXPECT_FALSE(goneObject) << "destroyed at the end of the frame it finished";
    // The disabled object still exists, so its component can be asked safely through `off`.
    EXPECT_FALSE(off->gameObject()->ActiveSelf());
    EXPECT_FALSE(off->IsAlive());
}

TEST_F(ParticleSystemTest, PlayAndAliveReachEffectsUnderTheObject) {
    ParticleSystem* parent = Effect(Burst(2, 0.2f, 0.2f), "Hit");
    engine::GameObject* child = rt.CreateGameObject("Sparks", parent->transform());
    auto* sparks = child->AddComponent<ParticleSystem>(Burst(4, 1.0f, 1.0f));
    parent->Play();
    // Only the parent was played, so Play() has to pass the call down to the child.
    EXPECT_TRUE(sparks->IsPlaying());
    rt.Frames(40, kFrame);  // 0.67 s: the parent's own particles are gone
    // The argument false asks about this effect alone. By default the children count too, and the
    // child's particles live 1.0 s against the parent's 0.2 s.
    EXPECT_FALSE(parent->IsAlive(false));
    EXPECT_TRUE(parent->IsAlive()) << "its child still has particles";
    parent->Clear();
    EXPECT_EQ(sparks->ParticleCount(), 0);
}

TEST_F(ParticleSystemTest, DeactivatingClearsAndPlayOnAwakeRestartsOnActivation) {
    // playOnAwake keeps its default here and Play() is not called, so the particles counted below
    // show that effects start by themselves unless told otherwise.
    ParticleSettings s;
    s.rateOverTime = 60;
    ParticleSystem* ps = Effect(s);
    rt.Frames(10, kFrame);
    EXPECT_GT(ps->ParticleCount(), 0);
    // Deactivation takes effect within the call: particles and playing state are gone before
    // another frame runs. Reactivation likewise restarts playback at once.
    ps->gameObject()->SetActive(false);
    EXPECT_EQ(ps->ParticleCount(), 0);
    EXPECT_FALSE(ps->IsPlaying());
    ps->gameObject()->SetActive(true);
    EXPECT_TRUE(ps->IsPlaying());
}

TEST_F(ParticleSystemTest, FrozenTimeFreezesParticlesUnlessTheyRunOnRealTime) {
    ParticleSystem* scaled = Effect(Burst(3, 0.2f, 0.2f), "Scaled");
    ParticleSettings real = Burst(3, 0.2f, 0.2f);
    real.useUnscaledTime = true;
    ParticleSystem* unscaled = Effect(real, "Unscaled");
    scaled->Play();
    unscaled->Play();
    // Both bursts must be born before time stops, or the scaled effect would have nothing to
    // freeze.
    rt.Frame(kFrame);
    engine::Time::SetTimeScale(0);
    // One second of real time is five times the 0.2 s lifetime, so the effect on real time runs
    // out while the scaled one does not age at all.
    rt.Frames(60, kFrame);
    EXPECT_EQ(scaled->ParticleCount(), 3);
    EXPECT_EQ(unscaled->ParticleCount(), 0);
    // The time scale is global state, so it goes back to 1 for whatever runs next.
    engine::Time::SetTimeScale(1);
}

TEST_F(ParticleSystemTest, HeadlessRunsTheSameLifetimesAsFullMotion) {
    ParticleSettings s = Burst(20, 0.2f, 1.0f);
    // Both effects share the seed, so their lifetimes match only if moving particles does not
    // shift the random draws that decide lifetimes.
    s.randomSeed = 77;
    s.rateOverTime = 15;
    s.gravityModifier = 1;
    s.startSpeed = {1, 4};
    ParticleSystem* headless = Effect(s, "Headless");
    ParticleSystem* full = Effect(s, "Full");
    headless->Play();
    full->Play();
    // The two flags gather evidence over the whole run: one moving particle is enough for `moved`,
    // while one displaced particle spoils `stood`.
    bool moved = false, stood = true;
    // 90 frames are 1.5 s, which covers 0.5 s of emission followed by the longest life of 1.0 s.
    for (int f = 0; f < 90; ++f) {
        // Both effects advance inside this one check, so it must run exactly once a frame. The
        // second argument turns motion on.
        ASSERT_TRUE(headless->Advance(kFrame, false) == full->Advance(kFrame, true));
        ASSERT_EQ(headless->ParticleCount(), full->ParticleCount()) << "frame " << f;
        // only the full run moves its particles
        for (const auto& p : full->Particles())
            moved |= p.position.SqrMagnitude() > 0;
        for (const auto& p : headless->Particles())
            stood &= p.position.SqrMagnitude() == 0;
    }
    EXPECT_TRUE(moved);
    EXPECT_TRUE(stood);
    EXPECT_FALSE(full->IsAlive());
}

TEST_F(ParticleSystemTest, EffectsLeaveTheGameRandomSequenceAlone) {
    // The first draw after seeding is the reference. Seeding again rewinds the sequence, and the
    // effect then runs before the next draw, so a single number taken from the shared generator
    // would change the result.
    engine::Random::InitState(1234);
    const float expected = engine::Random::Value();
    engine::Random::InitState(1234);
    ParticleSettings s;
    s.rateOverTime = 200;
    ParticleSystem* ps = Effect(s);
    for (int i = 0; i < 5; ++i)
        ps->Simulate(kFrame);
    EXPECT_GT(ps->ParticleCount(), 0);
    EXPECT_EQ(engine::Random::Value(), expected);
}

TEST_F(ParticleSystemTest, FullMotionFollowsSpeedGravityAndOverLifeCurves) {
    ParticleSettings s = Burst(1, 2, 2);
    s.shape = ParticleSettings::Shape::Cone;
    // With no angle and no radius the particle starts at the emitter and heads straight along the
    // cone's axis, which leaves one predictable path.
    s.angle = 0;
    s.radius = 0;
    s.startSpeed = 2;
    s.gravityModifier = 1;
    s.space = ParticleSettings::Space::World;
    s.sizeOverLifetimeEnabled = true;
    s.sizeOverLifetime = Curve::Linear(1, 0);
    s.colorOverLifetimeEnabled = true;
    s.colorOverLifetime = Gradient::Between({1, 1, 1, 1}, {1, 1, 1, 0});
    ParticleSystem* ps = Effect(s);
    ps->transform()->SetPosition({5, 0, 0});
    ps->Play();
    // The first step only gives birth to the particle. The 60 after it age it by one second, half
    // of its 2 s life.
    ps->Simulate(kFrame);  // born
    for (int i = 0; i < 60; ++i)
        ps->Simulate(kFrame);  // one second later
    ASSERT_EQ(ps->ParticleCount(), 1);
    const auto& p = ps->Particles()[0];
    // World space includes the emitter's own place, hence x = 5 and not 0.
    EXPECT_NEAR(p.position.x, 5, 1e-4f);
    EXPECT_NEAR(p.position.z, 2, 0.05f) << "cones open along +z";
    // Free fall for 1 s gives about -4.9. The wide tolerance leaves room for the error of adding
    // up 60 steps: one frame's worth of speed is 9.81 / 60, about 0.16.
    EXPECT_NEAR(p.position.y, -0.5f * 9.81f, 0.2f);
    // Halfway through life a line from 1 to 0 stands at 0.5, for the size and for the alpha below.
    // One frame shifts it by 1/120, inside the tolerance.
    EXPECT_NEAR(p.size, 0.5f, 0.02f);
    EXPECT_NEAR(p.color.a, 0.5f, 0.02f);
}

TEST_F(ParticleSystemTest, SettingsReadFromJson) {
    // The text mixes single numbers with [min, max] pairs, and lists the colour keys with time 1
    // before time 0 to show that the reader sorts them.
    ParticleSettings s = ParticleSettings::FromJson(Json::parse(R"({
        "duration": 0.4, "loop": false, "lifetime": [0.2, 0.5], "speed": 6, "size": [0.05, 0.1],
        "color": "#ffcc00", "gravity": 0.5, "space": "world", "stopAction": "destroy",
        "rate": 0, "bursts": [{"time": 0, "count": 25}], "shape": {"type": "sphere", "radius": 0.1},
        "colorOverLifetime": [[1, [1, 1, 1, 0]], [0, [1, 1, 1, 1]]], "sizeOverLifetime": [[0, 1], [1, 0]],
        "render": {"mode": "stretched", "speedScale": 0.05}, "maxParticles": 60, "playOnAwake": false})"));
    EXPECT_FLOAT_EQ(s.duration, 0.4f);
    EXPECT_FALSE(s.loop);
    EXPECT_FLOAT_EQ(s.startLifetime.max, 0.5f);
    EXPECT_FLOAT_EQ(s.startSpeed.min, 6);
    EXPECT_EQ(s.space, ParticleSettings::Space::World);
    EXPECT_EQ(s.stopAction, ParticleSettings::StopAction::Destroy);
    ASSERT_EQ(s.bursts.size(), 1u);
    EXPECT_EQ(s.bursts[0].count, 25);
    EXPECT_EQ(s.shape, ParticleSettings::Shape::Sphere);
    EXPECT_FLOAT_EQ(s.colorOverLifetime.keys.front().time, 0) << "keys sorted by time";
    EXPECT_EQ(s.renderMode, ParticleSettings::RenderMode::Stretched);
    EXPECT_EQ(s.maxParticles, 60);

    // One fault each: a zero duration, a range with one end, an unknown space, a negative count,
    // an unknown key and an unknown shape. Each must throw, so a typing error in content is not
    // silently ignored.
    for (const char* bad : {R"({"duration": 0})", R"({"lifetime": [1]})", R"({"space": "screen"})",
                            R"({"bursts": [{"count": -1}]})", R"({"sparkle": true})",
                            R"({"shape": {"type": "box"}})"}) {
        EXPECT_THROW(ParticleSettings::FromJson(Json::parse(bad)), std::runtime_error) << bad;
    }
}

// The spot billboards draw: full in the middle, fading with the distance from it (the same
// in every direction) to nothing at the rim, so a puff has no edge and no corners.
TEST(ParticleSpriteTest, TheSoftDotFadesFromItsMiddleToNothingAtItsRim) {
    const Image& dot = Texture::SoftDot()->GetImage();
    ASSERT_GT(dot.Width(), 16);
    ASSERT_EQ(dot.Width(), dot.Height());
    const float half = dot.Width() / 2.0f;
    // alpha at `r` (0 middle, 1 rim) along the direction `angle`
    auto alphaAt = [&](float r, float angle) {
        // At r = 1 and angle 0 the sum is Width(), one past the last pixel, so the clamp keeps the
        // lookup inside the image.
        const int x =
            std::clamp(static_cast<int>(half + std::cos(angle) * r * half), 0, dot.Width() - 1);
        const int y =
            std::clamp(static_cast<int>(half + std::sin(angle) * r * half), 0, dot.Height() - 1);
        return dot.GetPixel(x, y).a;
    };
    EXPECT_GT(alphaAt(0, 0), 0.95f);
    // Radians, spread over different quadrants, so a dot that is lopsided on one side shows up.
    for (float angle : {0.0f, 0.8f, 1.6f, 3.9f}) {
        float last = 1.0f;
        for (float r = 0; r <= 0.96f; r += 0.08f) {
            const float a = alphaAt(r, angle);
            // Alpha may stay level but not rise on the way out. The small slack absorbs rounding
            // in the stored pixels.
            EXPECT_LE(a, last + 1e-3f) << "r " << r << " angle " << angle;
            last = a;
        }
        EXPECT_LT(alphaAt(0.96f, angle), 0.02f) << "nothing left at the rim";
        EXPECT_GT(alphaAt(0.5f, angle), 0.2f) << "a soft fall, not a dot of a few pixels";
        EXPECT_LT(alphaAt(0.5f, angle), 0.8f) << "a soft fall, not a hard disc";
        EXPECT_NEAR(alphaAt(0.6f, angle), alphaAt(0.6f, 0), 0.08f) << "round";
    }
    for (auto [x, y] : {std::pair{0, 0}, {dot.Width() - 1, 0}, {0, dot.Height() - 1}})
        EXPECT_EQ(dot.GetPixel(x, y).a, 0) << "corners are clear";
    // The whole middle row is checked, including the clear pixels near the rim, where a dark
    // colour could still bleed in when the texture is filtered.
    for (int x = 0; x < dot.Width(); ++x)
        EXPECT_NEAR(dot.GetPixel(x, dot.Height() / 2).r, 1, 1e-3f)
            << "white: the particle's colour tints it";
}

TEST(ParticleSpriteTest, TheStreakTapersAtBothEndsAndAcross) {
    const Image& streak = Texture::Streak()->GetImage();
    // Samples run along the middle row for the two ends and at the middle column for the top edge.
    const int mid = streak.Height() / 2, last = streak.Width() - 1;
    EXPECT_GT(streak.GetPixel(streak.Width() / 2, mid).a, 0.8f);
    EXPECT_LT(streak.GetPixel(0, mid).a, 0.1f);
    EXPECT_LT(streak.GetPixel(last, mid).a, 0.1f);
    EXPECT_LT(streak.GetPixel(streak.Width() / 2, 0).a, 0.1f);
}

TEST_F(ParticleSystemTest, ParticlesDrawTheirMaterialsTextureElseTheSpriteOfTheirMode) {
    using Mode = ParticleSettings::RenderMode;
    auto own = std::make_shared<Texture>(Image(4, 4, engine::Color::White()), "own");
    struct Case {
        const char* what;
        Mode mode;
        std::shared_ptr<Texture> texture;
        // Compared by address, so SoftDot() and Streak() must hand out the same texture on every
        // call.
        const Texture* expected;
    } cases[] = {
        {"a puff without a texture", Mode::Billboard, nullptr, Texture::SoftDot().get()},
        {"a spark streak without a texture", Mode::Stretched, nullptr, Texture::Streak().get()},
        {"a billboard with its own picture", Mode::Billboard, own, own.get()},
        {"a streak with its own picture", Mode::Stretched, own, own.get()},
    };
    for (const Case& c : cases) {
        // A texture on the material wins in both modes. The render mode decides only when the
        // material has none.
        ParticleSettings s;
        s.renderMode = c.mode;
        ParticleSystem* ps = Effect(s, c.what);
        Material m(ShaderKind::Particle);
        m.SetTexture(c.texture);
        EXPECT_EQ(&ps->Sprite(m), c.expected) << c.what;
    }
    // content materials name no texture: the smoke and the sparks come out soft all the same
    auto smoke = Material::FromJson(
        Json::parse(R"({"name": "Smoke", "shader": "particle", "blend": "alpha"})"));
    // Default settings are enough here: their render mode falls back to the soft dot.
    EXPECT_EQ(&Effect({})->Sprite(*smoke), Texture::SoftDot().get());
}

}  // namespace
