#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"
#include "platform/tween/Easing.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenSystem.h"
#include "platform/tween/UiTween.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"

using namespace tween;
using engine::GameObject;
using engine::Runtime;
using engine::Transform;
using engine::Vector3;

namespace {

// Durations in these tests are whole numbers of this step: 0.1 s is 6 frames and 0.2 s is 12.
constexpr float kFrame = 1.0f / 60.0f;

TEST(EasingTest, EveryEaseStartsAtZeroAndEndsAtOne) {
    // Walks the enum by number, so it relies on the eases being contiguous from Linear to
    // InOutBounce; one added after InOutBounce would not be covered.
    for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::InOutBounce); ++e) {
        const Ease ease = static_cast<Ease>(e);
        EXPECT_NEAR(Easing::Evaluate(ease, 0), 0, 1e-5f) << e;
        EXPECT_NEAR(Easing::Evaluate(ease, 1), 1, 1e-5f) << e;
        EXPECT_NEAR(Easing::Evaluate(ease, -3), 0, 1e-5f) << e;  // clamped
        EXPECT_NEAR(Easing::Evaluate(ease, 4), 1, 1e-5f) << e;
    }
}

TEST(EasingTest, CurvesHaveTheirShape) {
    struct Case {
        Ease ease;
        float t;
        float value;
    };
    // Expected values follow from the formulas: InOutQuad at 0.25 is 2 * 0.25 * 0.25 = 0.125, and
    // OutCubic at 0.5 is 1 - 0.5 * 0.5 * 0.5 = 0.875.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},         {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},       {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},     {Ease::InOutSine, 0.5f, 0.5f},
        {Ease::OutBounce, 0.5f, 0.765625f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(Easing::Evaluate(c.ease, c.t), c.value, 1e-4f) << static_cast<int>(c.ease);
    float peak = 0;
    for (float t = 0; t <= 1; t += 0.01f)
        peak = std::max(peak, Easing::Evaluate(Ease::OutBack, t));
    EXPECT_NEAR(peak, 1.1f, 0.01f);  // OutBack overshoots by about 10 %
    EXPECT_GT(Easing::Evaluate(Ease::OutElastic, 0.1f), 1.0f);
}

class TweenTest : public ::testing::Test {
protected:
    Runtime rt;
    float value = 0;
    int completions = 0;

    void Frames(int n) { rt.Frames(n, kFrame); }
    // The linear ease makes the expected value a plain fraction of the frames run. Completions are
    // counted in a shared member, so a test with several cases has to reset it between them.
    Tween Value(float to, float duration) {
        return To([this] { return value; }, [this](float v) { value = v; }, to, duration)
            .SetEase(Ease::Linear)
            .OnComplete([this] { ++completions; });
    }
};

TEST_F(TweenTest, RunsFromTheValueAtItsStartToTheEndAndCompletesOnce) {
    Tween t = Value(10, 0.1f);
    value = 4;  // read when the tween starts, in the next frame
    Frames(3);
    EXPECT_NEAR(value, 4 + 6 * 0.5f, 1e-3f);
    EXPECT_TRUE(t.IsActive());
    Frames(2);
    EXPECT_EQ(completions, 0);
    Frames(1);  // 6 frames = 0.1 s
    EXPECT_FLOAT_EQ(value, 10);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(t.IsActive());
    Frames(10);
    // Asking a finished tween to complete must not run OnComplete a second time.
    t.Kill(true);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, VectorAndColourTweensBlendEveryChannel) {
    engine::Vector2 anchored{0, 0};
    engine::Color tint{1, 1, 1, 0};
    To([&] { return anchored; }, [&](engine::Vector2 v) { anchored = v; }, engine::Vector2{10, 70},
       0.1f)
        .SetEase(Ease::Linear);
    // FromTo is given its start value, so it needs no getter.
    FromTo([&](engine::Color c) { tint = c; }, engine::Color{1, 1, 1, 0},
           engine::Color{0, 0.5f, 1, 1}, 0.1f)
        .SetEase(Ease::Linear);
    // Three of six frames is halfway: y is 70 / 2 = 35, and green going from 1 to 0.5 stands at
    // 0.75.
    Frames(3);
    EXPECT_NEAR(anchored.x, 5, 1e-3f);
    EXPECT_NEAR(anchored.y, 35, 1e-3f);
    EXPECT_NEAR(tint.r, 0.5f, 1e-4f);
    EXPECT_NEAR(tint.g, 0.75f, 1e-4f);
    EXPECT_NEAR(tint.a, 0.5f, 1e-4f);
    Frames(3);
    EXPECT_EQ(anchored, (engine::Vector2{10, 70}));
    EXPECT_EQ(tint, (engine::Color{0, 0.5f, 1, 1}));
}

TEST_F(TweenTest, KillStopsWhereItIsOrJumpsToTheEnd) {
    struct Case {
        bool complete;
        float value;
        int completions;
    };
    for (Case c : {Case{false, 5, 0}, Case{true, 10, 1}}) {
        value = 0;
        completions = 0;
        Tween t = Value(10, 0.2f);
        // Six of twelve frames bring the value to 5. Kill(false) leaves it there without a
        // completion, while Kill(true) jumps to 10 and completes once. The further twelve frames
        // show that nothing keeps running afterwards.
        Frames(6);
        t.Kill(c.complete);
        EXPECT_FALSE(t.IsActive());
        EXPECT_FALSE(t.IsPlaying());
        Frames(12);
        EXPECT_NEAR(value, c.value, 1e-3f) << c.complete;
        EXPECT_EQ(completions, c.completions) << c.complete;
    }
}

TEST_F(TweenTest, DelayPauseAndUnscaledTime) {
    Tween delayed = Value(1, 0.1f).SetDelay(0.1f);
    Frames(5);
    EXPECT_FLOAT_EQ(value, 0);
    Frames(1);  // the delay is over: the tween starts from its start value
    EXPECT_NEAR(value, 0, 1e-4f);
    Frames(6);
    EXPECT_FLOAT_EQ(value, 1);

    float paused = 0;
    Tween p = To([&] { return paused; }, [&](float v) { paused = v; }, 1, 0.1f);
    // Time spent paused does not count. Ten frames are longer than the whole tween, yet the value
    // stays 0, and after Play it still needs its full six frames. A paused tween is active but not
    // playing.
    p.Pause();
    Frames(10);
    EXPECT_FLOAT_EQ(paused, 0);
    EXPECT_TRUE(p.IsActive());
    EXPECT_FALSE(p.IsPlaying());
    p.Play();
    Frames(6);
    EXPECT_FLOAT_EQ(paused, 1);

    float scaled = 0, unscaled = 0;
    To([&] { return scaled; }, [&](float v) { scaled = v; }, 1, 0.1f);
    // SetUpdate(true) makes this tween ignore the time scale, so it finishes while the scale is 0
    // and the other one stands still.
    To([&] { return unscaled; }, [&](float v) { unscaled = v; }, 1, 0.1f).SetUpdate(true);
    engine::Time::SetTimeScale(0);
    Frames(6);
    EXPECT_FLOAT_EQ(scaled, 0);
    EXPECT_FLOAT_EQ(unscaled, 1);
}

TEST_F(TweenTest, LoopsRestartOrGoBackAndForth) {
    // Two loops of six frames each: up to 1 at frame 6, back to 0.5 at frame 9 and to 0 at frame
    // 12. OnComplete runs once for the whole tween, not once per loop.
    Value(1, 0.1f).SetLoops(2, LoopType::Yoyo);
    Frames(6);
    EXPECT_NEAR(value, 1, 1e-3f);
    Frames(3);
    EXPECT_NEAR(value, 0.5f, 1e-3f);
    Frames(3);
    EXPECT_FLOAT_EQ(value, 0);  // an even number of yoyo loops ends at the start
    EXPECT_EQ(completions, 1);

    Tween forever = Value(1, 0.1f).SetLoops(-1);
    // 63 frames are ten full loops and half of the next, so a restarting loop stands at 0.5. The
    // count remains 1 from the yoyo tween, as an endless tween does not complete.
    Frames(63);
    EXPECT_NEAR(value, 0.5f, 1e-3f);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(forever.IsActive());
}

TEST_F(TweenTest, TransformTweensMoveScaleAndStopWithTheirObject) {
    GameObject* parent = GameObject::Create("parent");
    parent->transform()->SetPosition({10, 0, 0});
    GameObject* box = GameObject::Create("box", parent->transform());
    Scale(box->transform(), 2.0f, 0.1f).SetEase(Ease::Linear);
    Move(box->transform(), Vector3{12, 4, 0}, 0.1f);
    Frames(6);
    EXPECT_FLOAT_EQ(box->transform()->LocalScale().x, 2);
    EXPECT_NEAR(box->transform()->LocalPosition().x, 2, 1e-4f);  // world (12, 4) under x = 10
    EXPECT_NEAR(box->transform()->LocalPosition().y, 4, 1e-4f);

    bool completed = false;
    Tween t =
        LocalMove(box->transform(), Vector3{0, 9, 0}, 0.5f).OnComplete([&] { completed = true; });
    Frames(3);
    // Destroying the parent takes the box with it, and that ends the tween without its OnComplete.
    // Together the 43 frames run well past its 30, so a late completion would have been seen.
    engine::Destroy(parent);
    Frames(40);
    EXPECT_FALSE(t.IsActive());
    EXPECT_FALSE(completed);
    EXPECT_EQ(TweenSystem::Current().ActiveCount(), 0u);
}

TEST_F(TweenTest, ASceneLoadKillsTweensNotBoundToASurvivor) {
    rt.RegisterScene("Main", 1, [] {});
    GameObject* keeper = GameObject::Create("keeper");
    // The keeper survives the load, and so does the tween on its transform. The loose tween writes
    // through plain callbacks with no object behind it, so the load kills it.
    engine::DontDestroyOnLoad(keeper);
    Tween loose = Value(1, 1);
    Tween bound = Scale(keeper->transform(), 3.0f, 1);
    Frames(1);
    rt.LoadSceneNow("Main");
    EXPECT_FALSE(loose.IsActive());
    EXPECT_TRUE(bound.IsActive());
}

TEST_F(TweenTest, AThrowingCallbackIsReportedAndStopsOnlyItsTween) {
    engine::LogCapture log;
    To([] { return 0.0f; }, [](float) { throw std::runtime_error("bad setter"); }, 1, 0.1f);
    Tween good = Value(1, 0.1f);
    Frames(6);
    // One error in six frames means that the tween was stopped at its first throw; had it gone on,
    // the setter could have thrown again in each later frame.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_EQ(completions, 1);
}

class ShakeTest : public TweenTest {
protected:
    Transform* root = nullptr;
    void SetUp() override {
        // A fixed seed makes the random directions of the shakes repeat from run to run.
        engine::Random::InitState(7);
        root = GameObject::Create("PosAnimRoot")->transform();
        root->SetLocalPosition({1, 2, 3});
    }
    // Frames until the shake ends; the largest offset from the start per axis, overall and in
    // the last quarter of the shake.
    struct Trace {
        Vector3 max, lateMax;
        int frames = 0;
    };
    Trace Run(Tween& t, float duration) {
        Trace tr;
        // Has to equal the position that SetUp and the tests give the root, since offsets are
        // measured from it.
        const Vector3 start{1, 2, 3};
        const int total = static_cast<int>(std::lround(duration * 60));
        // The cap of 1000 frames keeps a shake that fails to end from hanging the test.
        while (t.IsActive() && tr.frames < 1000) {
            Frames(1);
            ++tr.frames;
            const Vector3 d = root->LocalPosition() - start;
            for (int a = 0; a < 3; ++a) {
                tr.max[a] = std::max(tr.max[a], std::fabs(d[a]));
                // Leaves out the last frame, where the shake is already back at its start. For 60
                // frames this covers frames 46 to 59.
                if (tr.frames > total * 3 / 4 && tr.frames < total)
                    tr.lateMax[a] = std::max(tr.lateMax[a], std::fabs(d[a]));
            }
        }
        return tr;
    }
};

TEST_F(ShakeTest, EndsWhereItStartedAndNeverPassesItsStrength) {
    struct Case {
        float duration;
        float strength;
        int vibrato;
        bool fadeOut;
    };
    // The third case is very short: 1/12 s is just 5 frames, with a high vibrato, so it checks
    // that even a few coarse steps end exactly on time and at the start position.
    for (Case c : {Case{1.0f, 0.5f, 20, true}, Case{1.0f, 0.5f, 20, false},
                   Case{1.0f / 12, 0.1f, 120, false}}) {
        root->SetLocalPosition({1, 2, 3});
        Tween t = ShakePosition(root, c.duration, c.strength, c.vibrato, 90, false, c.fadeOut);
        Trace tr = Run(t, c.duration);
        EXPECT_EQ(tr.frames, static_cast<int>(std::lround(c.duration * 60)));
        const Vector3 end = root->LocalPosition();
        EXPECT_NEAR(end.x, 1, 1e-5f);
        EXPECT_NEAR(end.y, 2, 1e-5f);
        EXPECT_NEAR(end.z, 3, 1e-5f);
        for (int a = 0; a < 3; ++a)
            EXPECT_LE(tr.max[a], c.strength + 1e-5f);
        EXPECT_GT(std::max({tr.max.x, tr.max.y, tr.max.z}), c.strength * 0.3f);  // it shook
        if (c.fadeOut) {
            // A fading shake of strength 0.5 may move at most 0.15 per axis in its last quarter.
            for (int a = 0; a < 3; ++a)
                EXPECT_LE(tr.lateMax[a], c.strength * 0.3f);
        }
    }
}

TEST_F(ShakeTest, StrengthPerAxisAndSnapping) {
    // Strength is on x alone, so y and z must stay exactly at 2 and 3. Snapping keeps x on whole
    // numbers, and fading is off.
    Tween t = ShakePosition(root, 0.5f, Vector3{2, 0, 0}, 10, 90, true, false);
    int off = 0;
    for (int i = 0; i < 30; ++i) {
        Frames(1);
        const Vector3 p = root->LocalPosition();
        EXPECT_EQ(p.y, 2);
        EXPECT_EQ(p.z, 3);
        EXPECT_EQ(p.x, std::round(p.x));
        // Counts the frames in which x has left its start; without this, a shake that never moved
        // would pass the checks above.
        off += p.x != 1;
    }
    EXPECT_GT(off, 0);
}

TEST_F(ShakeTest, ADestroyedTargetStopsItSilently) {
    bool completed = false;
    Tween t = ShakePosition(root, 1, 1).OnComplete([&] { completed = true; });
    Frames(5);
    engine::Destroy(root->gameObject());
    // Together with the first five, these frames exceed the 60 of the shake, so a completion would
    // have shown by now.
    Frames(80);
    EXPECT_FALSE(t.IsActive());
    EXPECT_FALSE(completed);
}

TEST_F(TweenTest, EmptyHandlesIgnoreEverything) {
    engine::LogCapture log;
    // A null target logs one error and gives an empty handle. The whole chain on it, including
    // Kill(true), does nothing and adds no further error.
    Tween t = Scale(nullptr, 1.0f, 1);
    t.SetEase(Ease::OutBack).SetDelay(1).OnComplete([] {}).Kill(true);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
}

TEST_F(TweenTest, WidgetTweensMoveTheirWidgetAndStopWithIt) {
    ui::RectTransform* canvas = ui::RectTransform::Create("Canvas");
    canvas->gameObject()->AddComponent<ui::Canvas>();
    ui::RectTransform* panel = ui::RectTransform::Create("Panel", canvas);
    panel->SetAnchoredPosition({10, -200});
    auto* image = panel->gameObject()->AddComponent<ui::Image>();
    image->SetFillAmount(0);
    image->SetColor({1, 1, 1, 0});
    auto* group = panel->gameObject()->AddComponent<ui::CanvasGroup>();
    group->SetAlpha(0);
    auto* slider = panel->gameObject()->AddComponent<ui::Slider>();
    int heard = 0;
    slider->OnValueChanged().AddListener([&](float) { ++heard; });

    AnchorPosY(panel, 0, 0.1f).SetEase(Ease::Linear);
    Fill(image, 1, 0.1f).SetEase(Ease::Linear);
    Fade(group, 1, 0.1f).SetEase(Ease::Linear);
    Fade(static_cast<ui::Graphic*>(image), 0.5f, 0.1f).SetEase(Ease::Linear);
    tween::Value(slider, 0.8f, 0.1f).SetEase(Ease::Linear);
    Frames(3);
    EXPECT_NEAR(panel->AnchoredPosition().y, -100, 1e-3f);
    EXPECT_FLOAT_EQ(panel->AnchoredPosition().x, 10) << "only y moves";
    EXPECT_NEAR(image->FillAmount(), 0.5f, 1e-4f);
    EXPECT_NEAR(group->Alpha(), 0.5f, 1e-4f);
    EXPECT_NEAR(image->Color().a, 0.25f, 1e-4f);
    EXPECT_NEAR(slider->Value(), 0.4f, 1e-4f);
    Frames(3);
    EXPECT_EQ(panel->AnchoredPosition(), (engine::Vector2{10, 0}));
    EXPECT_FLOAT_EQ(group->Alpha(), 1);
    EXPECT_EQ(heard, 0) << "the slider is animated without telling its listeners";

    AnchorPosX(panel, 300, 1.0f).OnComplete([this] { ++completions; });
    Frames(2);
    engine::Destroy(panel->gameObject());
    Frames(70);
    EXPECT_EQ(completions, 0) << "a destroyed widget's tween ends silently";
}

TEST_F(TweenTest, PunchScaleSwingsAndEndsWhereItStarted) {
    GameObject* go = GameObject::Create("Button");
    go->transform()->SetLocalScale({2, 2, 2});
    PunchScale(go->transform(), {0.5f, 0.5f, 0}, 0.5f, 6, 0.5f);
    float widest = 0, narrowest = 10;
    for (int i = 0; i < 30; ++i) {
        Frames(1);
        widest = std::max(widest, go->transform()->LocalScale().x);
        narrowest = std::min(narrowest, go->transform()->LocalScale().x);
    }
    EXPECT_GT(widest, 2.2f);
    EXPECT_LT(narrowest, 2.0f) << "it swings back past its size";
    EXPECT_EQ(go->transform()->LocalScale(), (Vector3{2, 2, 2}));
}

TEST_F(TweenTest, KillByTargetStopsEveryTweenOfAnObject) {
    GameObject* go = GameObject::Create("Logo");
    GameObject* other = GameObject::Create("Other");
    Scale(go->transform(), 3.0f, 1.0f);
    Value(5, 1.0f).SetTarget(go);
    Scale(other->transform(), 3.0f, 1.0f);
    Frames(2);
    EXPECT_EQ(Kill(go, true), 2) << "its own tweens and its transform's";
    EXPECT_EQ(go->transform()->LocalScale(), (Vector3{3, 3, 3}));
    EXPECT_FLOAT_EQ(value, 5);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(Kill(go), 0);
    EXPECT_EQ(Kill(nullptr), 0);
    EXPECT_EQ(TweenSystem::Current().ActiveCount(), 1u) << "the other object's tween runs on";
}

}  // namespace
