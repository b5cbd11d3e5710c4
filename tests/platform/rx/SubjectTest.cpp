/*
 * Checks that subjects call their observers in order within OnNext, that a reactive property
 * replays its current value, and that subscriptions and frame timers end with the object they are
 * tied to.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/Runtime.h"
#include "platform/rx/FrameTimer.h"
#include "platform/rx/Subject.h"

namespace {

TEST(SubjectTest, ObserversRunInSubscriptionOrderAndStopWhenDisposed) {
    rx::Subject<int> s;
    std::vector<std::string> got;
    auto a = s.Subscribe([&](int v) { got.push_back("a" + std::to_string(v)); });
    // The returned handle is discarded, yet b still receives both values: letting go of a handle
    // does not unsubscribe.
    s.Subscribe([&](int v) { got.push_back("b" + std::to_string(v)); });
    s.OnNext(1);
    a.Dispose();
    s.OnNext(2);
    EXPECT_EQ(got, (std::vector<std::string>{"a1", "b1", "b2"}));
}

TEST(SubjectTest, ReactivePropertyPushesCurrentValueThenChanges) {
    rx::ReactiveProperty<bool> p(false);
    std::vector<bool> got;
    p.Subscribe([&](bool v) { got.push_back(v); });
    // Setting an equal value pushes nothing, so the single false comes from subscribing.
    p.SetValue(false);
    p.SetValue(true);
    EXPECT_EQ(got, (std::vector<bool>{false, true}));
}

TEST(SubjectTest, SubscriptionAddedToAnObjectEndsWithIt) {
    engine::Runtime rt;
    rx::Subject<int> s;
    int calls = 0;
    auto* owner = engine::GameObject::Create("o")->AddComponent<rx::DisposeOnDestroy>();
    s.Subscribe([&](int) { ++calls; }).AddTo(owner);
    s.OnNext(0);
    rt.Destroy(owner->gameObject());
    rt.Frame(0.016f);
    s.OnNext(0);
    EXPECT_EQ(calls, 1);
}

TEST(SubjectTest, FrameTimerFiresAfterOneFrameUnlessOwnerIsGone) {
    engine::Runtime rt;
    class Host : public engine::Component {};
    auto* a = engine::GameObject::Create("a")->AddComponent<Host>();
    auto* b = engine::GameObject::Create("b")->AddComponent<Host>();
    int fired = 0;
    rx::TimerFrame(a, 1, [&] { ++fired; });
    // Adding 10 instead of 1 makes a wrong call from the destroyed owner show up in the total.
    rx::TimerFrame(b, 1, [&] { fired += 10; });
    rt.DestroyImmediate(b->gameObject());
    EXPECT_EQ(fired, 0);
    rt.Frame(0.016f);
    EXPECT_EQ(fired, 1);
    rt.Frame(0.016f);
    // The second frame leaves the count at 1, so the timer fires once and does not repeat.
    EXPECT_EQ(fired, 1);
}

}  // namespace
