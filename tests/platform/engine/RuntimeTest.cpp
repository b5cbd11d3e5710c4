/*
 * Steps a Runtime by frames of chosen length and compares what its components, systems and
 * routines report with exact lists. Recorder and TraceSystem write labels through Trace into the
 * fixture's trace, while RoutineHost keeps its own events stamped with the frame number. A test
 * usually builds objects, clears the trace to drop what building them recorded, runs frames and
 * compares. The frame lengths matter: fixed steps are 0.02 s long and unused time carries over, so
 * another length changes which callbacks appear.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/System.h"
#include "platform/engine/Time.h"

using namespace engine;

namespace {

// Points at the running test's trace between SetUp and TearDown and is null otherwise, which makes
// Trace do nothing.
std::vector<std::string>* g_trace = nullptr;
void Trace(std::string s) {
    if (g_trace) g_trace->push_back(std::move(s));
}

// Labels are the component's name, a dot and the callback, and tests compare them as whole
// strings, so a changed label breaks the expected lists.
class Recorder : public Component {
public:
    explicit Recorder(std::string n) : name(std::move(n)) {}
    std::string name;
    void Awake() override { Trace(name + ".Awake"); }
    void OnEnable() override { Trace(name + ".OnEnable"); }
    void Start() override { Trace(name + ".Start"); }
    void FixedUpdate() override { Trace(name + ".FixedUpdate"); }
    void Update() override { Trace(name + ".Update"); }
    void LateUpdate() override { Trace(name + ".LateUpdate"); }
    void OnDisable() override { Trace(name + ".OnDisable"); }
    void OnDestroy() override { Trace(name + ".OnDestroy"); }
};

// Marks where the system phases fall among the component callbacks. "physics" is written once per
// fixed step, so counting it counts the steps.
class TraceSystem : public System {
public:
    void OnInput() override { Trace("input"); }
    void OnFixedStep(float) override { Trace("physics"); }
    void OnRender() override { Trace("render"); }
};

class RoutineHost : public Component {
public:
    std::vector<std::pair<std::string, int64_t>> events;
    // The frame number tells on which frame a routine resumed. Code that runs between two frames
    // gets the number of the frame just finished.
    void Mark(const std::string& what) { events.emplace_back(what, Time::FrameCount()); }

    // The two waits differ in length: NextFrame crosses into the following frame, EndOfFrame only
    // moves to a later point of the same one.
    Routine WaitFrames() {
        Mark("begin");
        co_await NextFrame{};
        Mark("frame");
        co_await EndOfFrame{};
        Mark("end");
    }
    // The seconds are taken by value, so they live in the coroutine's own frame and stay valid
    // while it is suspended.
    Routine WaitSeconds(float s) {
        Mark("begin");
        co_await Seconds{s};
        Mark("done");
    }
    Routine WaitReal(float s) {
        co_await RealSeconds{s};
        Mark("real");
    }
    Routine Inner() {
        Mark("inner-begin");
        co_await NextFrame{};
        Mark("inner-end");
    }
    // Awaiting Inner runs it at once up to its first wait; Outer goes on in the same frame in
    // which Inner ends.
    Routine Outer() {
        Mark("outer-begin");
        co_await Inner();
        Mark("outer-end");
    }
    // The wait comes first so that the exception leaves the routine while a frame resumes it, not
    // inside StartCoroutine.
    Routine Throwing() {
        co_await NextFrame{};
        throw std::runtime_error("boom");
    }
    // The condition captures this and reads the member at each check, so a change made from
    // outside is seen. The component must outlive the wait.
    bool flag = false;
    Routine WaitFlag() {
        co_await Until{[this] { return flag; }};
        Mark("flag");
    }
};

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_trace = &trace;
        Log::SetConsole(false);
    }
    // Runs before the fixture's members are destroyed, so callbacks made while rt goes down find a
    // null pointer and record nothing.
    void TearDown() override { g_trace = nullptr; }
    std::vector<std::string> trace;
    Runtime rt;
};

TEST_F(EngineTest, FrameRunsPhasesInDocumentedOrder) {
    rt.AddSystem<TraceSystem>();
    GameObject::Create("a")->AddComponent<Recorder>("a");
    // Awake and OnEnable were recorded by AddComponent itself, before any frame ran; they are
    // dropped here.
    trace.clear();
    // 0.02 s frame: exactly one fixed step
    rt.Frame(0.02f);
    std::vector<std::string> expected = {"input",    "a.FixedUpdate", "physics", "a.Start",
                                         "a.Update", "a.LateUpdate",  "render"};
    // The fixed step runs before Start, but FixedUpdate waits for Start: first frame has none.
    expected = {"input", "physics", "a.Start", "a.Update", "a.LateUpdate", "render"};
    EXPECT_EQ(trace, expected);
    trace.clear();
    rt.Frame(0.02f);
    expected = {"input", "a.FixedUpdate", "physics", "a.Update", "a.LateUpdate", "render"};
    EXPECT_EQ(trace, expected);
}

TEST_F(EngineTest, FixedStepsFollowScaledTime) {
    rt.AddSystem<TraceSystem>();
    // Clears the trace as it counts, so each call covers only the frames since the previous call.
    auto count = [&] {
        int n = 0;
        for (auto& s : trace)
            n += s == "physics";
        trace.clear();
        return n;
    };
    rt.Frames(60, 1.0f / 60.0f);  // one second: fifty 0.02 s steps
    EXPECT_EQ(count(), 50);
    Time::SetTimeScale(0.0f);
    rt.Frames(60, 1.0f / 60.0f);
    EXPECT_EQ(count(), 0);
    Time::SetTimeScale(2.0f);
    // 30 frames of 1/60 s are half a second of real time, doubled by the scale to one scaled
    // second: 50 steps again.
    rt.Frames(30, 1.0f / 60.0f);
    EXPECT_EQ(count(), 50);
}

TEST_F(EngineTest, TimeScaleZeroFreezesScaledClockOnly) {
    rt.Frames(10, 0.1f);
    Time::SetTimeScale(0.0f);
    float before = Time::GameTime();
    rt.Frames(10, 0.1f);
    EXPECT_FLOAT_EQ(Time::GameTime(), before);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.0f);
    // Ten frames before the freeze and ten during it, 0.1 s each, make 2 s. The tolerance allows
    // for rounding in the sum.
    EXPECT_NEAR(Time::UnscaledTime(), 2.0f, 1e-4);
}

TEST_F(EngineTest, DeltaTimeIsCappedAtAThirdOfASecond) {
    // Only the scaled delta is cut to 1/3 s; the unscaled one keeps the full 2 s.
    rt.Frame(2.0f);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 1.0f / 3.0f);
    EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 2.0f);
}

TEST_F(EngineTest, BuildScopeWakesComponentsAfterTheTreeIsBuilt) {
    // While the builder runs, AddComponent wakes nothing. Once it returns, components wake in
    // creation order, each getting Awake and OnEnable together, so root's Awake can already find
    // the child.
    Prefab prefab("thing", [](GameObject& root) {
        root.AddComponent<Recorder>("root");
        Trace("built-root");
        GameObject::Create("child", root.transform())->AddComponent<Recorder>("child");
        Trace("built-child");
    });
    prefab.Instantiate();
    std::vector<std::string> expected = {"built-root",    "built-child", "root.Awake",
                                         "root.OnEnable", "child.Awake", "child.OnEnable"};
    EXPECT_EQ(trace, expected);
}

TEST_F(EngineTest, InactiveObjectWakesWhenFirstActivated) {
    GameObject* go = GameObject::Create("a");
    // Must come before AddComponent, which would wake the component at once on an active object.
    go->SetActive(false);
    go->AddComponent<Recorder>("a");
    rt.Frame(0.016f);
    EXPECT_TRUE(trace.empty());
    go->SetActive(true);
    rt.Frame(0.016f);
    // The second frame brings the time to 0.032 s, so a 0.02 s step is due in it. It runs before
    // Start, which is why a.FixedUpdate is absent.
    std::vector<std::string> expected = {"a.Awake", "a.OnEnable", "a.Start", "a.Update",
                                         "a.LateUpdate"};
    EXPECT_EQ(trace, expected);
}

TEST_F(EngineTest, ComponentStartsOnceEvenWhenReEnabled) {
    auto* r = GameObject::Create("a")->AddComponent<Recorder>("a");
    r->SetEnabled(false);
    rt.Frame(0.016f);
    r->SetEnabled(true);
    rt.Frame(0.016f);
    // Switching off and on between two frames, after Start has run, must not queue another Start.
    r->SetEnabled(false);
    r->SetEnabled(true);
    rt.Frame(0.016f);
    int starts = 0;
    for (auto& s : trace)
        starts += s == "a.Start";
    EXPECT_EQ(starts, 1);
}

TEST_F(EngineTest, ComponentAddedDuringUpdateStartsNextFrame) {
    class Spawner : public Component {
    public:
        // The new component wakes inside this Update, but its Start and its own updates wait for
        // the next frame. The done flag limits this to one spawn.
        void Update() override {
            if (!done) GameObject::Create("b")->AddComponent<Recorder>("b");
            done = true;
        }
        bool done = false;
    };
    GameObject::Create("a")->AddComponent<Spawner>();
    rt.Frame(0.016f);
    std::vector<std::string> expected = {"b.Awake", "b.OnEnable"};
    EXPECT_EQ(trace, expected);
    trace.clear();
    rt.Frame(0.016f);
    expected = {"b.Start", "b.Update", "b.LateUpdate"};
    EXPECT_EQ(trace, expected);
}

TEST_F(EngineTest, DestroyHappensAtEndOfFrameAndRefsReadNull) {
    class Killer : public Component {
    public:
        GameObject* victim = nullptr;
        bool stillThereAfterDestroy = false;
        void Update() override {
            if (!victim) return;
            // Only requests the destruction. The object stays whole until the end of the frame, so
            // reading victim on the next line is still valid.
            engine::Destroy(victim);
            stillThereAfterDestroy = !victim->IsDestroyed();
            victim = nullptr;
        }
    };
    GameObject* victim = GameObject::Create("victim");
    auto* rec = victim->AddComponent<Recorder>("v");
    GameObject* child = GameObject::Create("child", victim->transform());
    Ref<GameObject> victimRef = victim, childRef = child;
    Ref<Recorder> recRef = rec;
    auto* killer = GameObject::Create("killer")->AddComponent<Killer>();
    rt.Frame(0.016f);  // both start
    killer->victim = victim;
    trace.clear();
    // The two frames add up to 0.032 s, so a fixed step falls in this one. Its FixedUpdate is
    // erased below, leaving the update and teardown callbacks to compare.
    rt.Frame(0.016f);
    EXPECT_TRUE(killer->stillThereAfterDestroy);
    EXPECT_FALSE(victimRef);
    // Destroying an object takes its children and components along, and refs to them read null as
    // well.
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(recRef);
    // the victim still updated in its last frame, then was torn down
    std::erase(trace, "v.FixedUpdate");
    std::vector<std::string> expected = {"v.Update", "v.LateUpdate", "v.OnDisable", "v.OnDestroy"};
    EXPECT_EQ(trace, expected);
    EXPECT_EQ(rt.Find("victim"), nullptr);
}

// The memory goes at the end of the frame in the order the objects were made, whatever order
// they and their components died in: component destructors are game code (a collider's leaves
// the physics world), so the order is part of what a seed replays.
TEST_F(EngineTest, FreedMemoryGoesInCreationOrderAndSurvivorsKeepTheRest) {
    // Reports from the destructor rather than OnDestroy, so the trace shows when memory is
    // released, not when the component was torn down.
    class Freed : public Component {
    public:
        explicit Freed(std::string n) : name(std::move(n)) {}
        ~Freed() override { Trace("~" + name); }
        bool WantsFrameCallbacks() const override { return false; }
        std::string name;
    };
    GameObject* a = GameObject::Create("a");
    Freed* aGone = a->AddComponent<Freed>("a1");
    a->AddComponent<Freed>("a2");
    GameObject* b = GameObject::Create("b");
    b->AddComponent<Freed>("b1");
    GameObject* bChild = GameObject::Create("bChild", b->transform());
    bChild->AddComponent<Freed>("bChild1");
    GameObject* c = GameObject::Create("c");
    Freed* cGone = c->AddComponent<Freed>("c1");
    GameObject* d = GameObject::Create("d");
    d->AddComponent<Freed>("d1");
    rt.Frame(0.016f);
    trace.clear();

    // died last to first
    engine::Destroy(d);
    engine::Destroy(cGone);
    engine::Destroy(b);
    // Takes one component away and leaves its object a alive with a2, just as c outlives c1.
    // Destroying b takes bChild too.
    engine::Destroy(aGone);
    engine::Destroy(aGone);  // twice is once
    rt.Frame(0.016f);

    // Requested as d1, c1, b1 with bChild1, then a1, yet freed in creation order. The second
    // request for a1 adds no second entry.
    const std::vector<std::string> expected = {"~a1", "~b1", "~bChild1", "~c1", "~d1"};
    EXPECT_EQ(trace, expected);
    std::vector<std::string> left;
    for (const auto& go : rt.Objects()) {
        left.push_back(go->Name());
        for (const auto& comp : go->Components())
            if (auto* f = dynamic_cast<Freed*>(comp.get())) left.push_back(f->name);
    }
    EXPECT_EQ(left, (std::vector<std::string>{"a", "a2", "c"}));

    // an object that lost a component earlier dies whole later
    trace.clear();
    engine::Destroy(a);
    rt.Frame(0.016f);
    // a1 was freed earlier and must not be freed again with its object, so a2 is the only entry.
    EXPECT_EQ(trace, std::vector<std::string>{"~a2"});
    ASSERT_EQ(rt.Objects().size(), 1u);
    EXPECT_EQ(rt.Objects()[0]->Name(), "c");
}

TEST_F(EngineTest, DelayedDestroyWaitsScaledSeconds) {
    GameObject* go = GameObject::Create("x");
    Ref<GameObject> ref = go;
    rt.Destroy(go, 0.5f);
    // 29 frames make about 0.483 s, short of the 0.5 s delay, and 31 make about 0.517 s. Frame 30
    // lands right on the limit, where rounding could decide, so nothing is checked there.
    rt.Frames(29, 1.0f / 60.0f);
    EXPECT_TRUE(ref);
    rt.Frames(2, 1.0f / 60.0f);
    EXPECT_FALSE(ref);
}

TEST_F(EngineTest, RoutineWaitsFollowTheFrame) {
    auto* host = GameObject::Create("h")->AddComponent<RoutineHost>();
    rt.Frame(1.0f / 60.0f);  // frame 1
    host->StartCoroutine(host->WaitFrames());
    rt.Frame(1.0f / 60.0f);  // frame 2
    // StartCoroutine runs the routine to its first wait at once, between the frames, so "begin"
    // carries frame 1. Both later marks fall in frame 2.
    std::vector<std::pair<std::string, int64_t>> expected = {
        {"begin", 1}, {"frame", 2}, {"end", 2}};
    EXPECT_EQ(host->events, expected);
}

TEST_F(EngineTest, SecondsResumeOnTheFrameTheTimeIsReached) {
    auto* host = GameObject::Create("h")->AddComponent<RoutineHost>();
    rt.Frame(1.0f / 60.0f);  // frame 1, t = 1/60
    host->StartCoroutine(host->WaitSeconds(0.5f));
    rt.Frames(29, 1.0f / 60.0f);  // t = 30/60
    // The single event is "begin", so the routine is still waiting.
    ASSERT_EQ(host->events.size(), 1u);
    rt.Frame(1.0f / 60.0f);  // frame 31, t = 31/60: half a second after the start
    ASSERT_EQ(host->events.size(), 2u);
    EXPECT_EQ(host->events[1].second, 31);
}

TEST_F(EngineTest, ScaledWaitStallsAtTimeScaleZeroButRealWaitDoesNot) {
    auto* host = GameObject::Create("h")->AddComponent<RoutineHost>();
    Time::SetTimeScale(0.0f);
    host->StartCoroutine(host->WaitSeconds(0.1f));
    host->StartCoroutine(host->WaitReal(0.1f));
    rt.Frames(20, 1.0f / 60.0f);
    std::vector<std::string> names;
    for (auto& e : host->events)
        names.push_back(e.first);
    // Twenty frames are about 0.33 s of real time, past the 0.1 s wait, while the scaled clock
    // stands still and "done" never comes. WaitReal marks nothing at its start, so the one "begin"
    // belongs to WaitSeconds.
    EXPECT_EQ(names, (std::vector<std::string>{"begin", "real"}));
}

TEST_F(EngineTest, AwaitedRoutineRunsInsideItsCaller) {
    auto* host = GameObject::Create("h")->AddComponent<RoutineHost>();
    rt.Frame(1.0f / 60.0f);
    host->StartCoroutine(host->Outer());
    rt.Frame(1.0f / 60.0f);
    std::vector<std::pair<std::string, int64_t>> expected = {
        {"outer-begin", 1}, {"inner-begin", 1}, {"inner-end", 2}, {"outer-end", 2}};
    EXPECT_EQ(host->events, expected);
}

TEST_F(EngineTest, UntilChecksOncePerFrame) {
    auto* host = GameObject::Create("h")->AddComponent<RoutineHost>();
    host->StartCoroutine(host->WaitFlag());
    rt.Frames(3, 0.016f);
    EXPECT_TRUE(host->events.empty());
    // Setting the flag resumes nothing by itself; the routine goes on when the next frame checks
    // the condition.
    host->flag = true;
    rt.Frame(0.016f);
    ASSERT_EQ(host->events.size(), 1u);
}

TEST_F(EngineTest, RoutinesStopWithTheirComponent) {
    auto* host = GameObject::Create("h")->AddComponent<RoutineHost>();
    host->StartCoroutine(host->WaitSeconds(0.1f));
    EXPECT_EQ(rt.ActiveRoutineCount(), 1);
    host->gameObject()->SetActive(false);
    // Deactivation ends the routine at once, with no frame in between. The Destroy below waits for
    // the end of a frame.
    EXPECT_EQ(rt.ActiveRoutineCount(), 0);
    auto* other = GameObject::Create("o")->AddComponent<RoutineHost>();
    other->StartCoroutine(other->WaitSeconds(0.1f));
    rt.Destroy(other->gameObject());
    rt.Frames(20, 0.016f);
    EXPECT_EQ(rt.ActiveRoutineCount(), 0);
}

TEST_F(EngineTest, StoppingARoutineLeavesTheOnesStartedAfterItRunning) {
    auto* host = GameObject::Create("h")->AddComponent<RoutineHost>();
    RoutineId first = host->StartCoroutine(host->WaitSeconds(0.1f));
    host->StartCoroutine(host->WaitSeconds(0.2f));
    host->StartCoroutine(host->WaitReal(0.2f));
    host->StopCoroutine(first);
    rt.Frames(20, 0.016f);
    std::vector<std::string> names;
    for (auto& e : host->events)
        names.push_back(e.first);
    // Both WaitSeconds routines had marked "begin" before the stop, but only the second reaches
    // "done". The frames cover 0.32 s, enough for both 0.2 s waits.
    EXPECT_EQ(names, (std::vector<std::string>{"begin", "begin", "done", "real"}));
    EXPECT_EQ(rt.ActiveRoutineCount(), 0);
}

TEST_F(EngineTest, RoutineExceptionIsLoggedAndEndsTheRoutine) {
    LogCapture logs;
    auto* host = GameObject::Create("h")->AddComponent<RoutineHost>();
    host->StartCoroutine(host->Throwing());
    rt.Frames(2, 0.016f);
    // The exception stays inside the runtime: rt.Frame returns normally, the message goes to the
    // log and the routine is dropped.
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "Exception in timed routine: boom"));
    EXPECT_EQ(rt.ActiveRoutineCount(), 0);
}

TEST_F(EngineTest, SceneLoadReplacesObjectsButKeepsSurvivors) {
    int builds = 0;
    rt.RegisterScene("Main", 1, [&] {
        ++builds;
        GameObject::Create("scene-object")->AddComponent<Recorder>("s");
    });
    // Builds the scene immediately, unlike LoadScene below, so its object can be looked up on the
    // next lines.
    ASSERT_TRUE(rt.LoadSceneNow("Main"));
    GameObject* keeper = GameObject::Create("keeper");
    rt.DontDestroyOnLoad(keeper);
    // The reload makes another object of the same name, so Find alone could not tell old from new;
    // the ref follows the old one.
    Ref<GameObject> first = rt.Find("scene-object");
    ASSERT_TRUE(first);
    EXPECT_TRUE(rt.LoadScene("Main"));
    EXPECT_TRUE(first);  // the load waits for the end of the frame
    rt.Frame(0.016f);
    EXPECT_FALSE(first);
    EXPECT_NE(rt.Find("scene-object"), nullptr);
    EXPECT_NE(rt.Find("keeper"), nullptr);
    // One build from LoadSceneNow and one from the load carried out by the frame.
    EXPECT_EQ(builds, 2);
    EXPECT_EQ(rt.ActiveSceneName(), "Main");
    EXPECT_EQ(rt.ActiveSceneIndex(), 1);
}

TEST_F(EngineTest, LoadingAnUnknownSceneIsAnError) {
    LogCapture logs;
    EXPECT_FALSE(rt.LoadScene("Nowhere"));
    EXPECT_EQ(logs.Count(LogLevel::Error), 1);
}

TEST_F(EngineTest, ExceptionInUpdateIsLoggedAndTheFrameGoesOn) {
    class Bad : public Component {
    public:
        void Update() override { throw std::runtime_error("bad"); }
    };
    LogCapture logs;
    GameObject::Create("bad")->AddComponent<Bad>();
    // Created after the throwing component and so updated after it: its Update in the trace shows
    // that the walk went on past the exception.
    GameObject::Create("good")->AddComponent<Recorder>("good");
    rt.Frame(0.016f);
    EXPECT_EQ(logs.Count(LogLevel::Error), 1);
    EXPECT_NE(std::find(trace.begin(), trace.end(), "good.Update"), trace.end());
}

TEST_F(EngineTest, SendMessageReachesEveryComponentByName) {
    class Receiver : public Component {
    public:
        int got = 0;
        bool OnMessage(std::string_view m, const std::any& arg) override {
            if (m != "Hit") return false;
            // any_cast throws if the argument holds anything but an int, so the name is checked
            // first and the sender must pass an int.
            got = std::any_cast<int>(arg);
            return true;
        }
    };
    GameObject* go = GameObject::Create("r");
    auto* a = go->AddComponent<Receiver>();
    auto* b = go->AddComponent<Receiver>();
    // Returning true does not stop delivery: both receivers get the 7. The result says whether
    // some component accepted the message.
    EXPECT_TRUE(go->SendMessage("Hit", 7));
    EXPECT_EQ(a->got, 7);
    EXPECT_EQ(b->got, 7);
    EXPECT_FALSE(go->SendMessage("Miss"));
}

}  // namespace

namespace {

class Ordered : public Recorder {
public:
    Ordered(std::string n, int order) : Recorder(std::move(n)), order_(order) {}
    int ExecutionOrder() const override { return order_; }

private:
    int order_;
};

// Lower numbers update first: -10, 0, 0, 10. The two components at 0 keep their creation order,
// middle before middle2.
TEST_F(EngineTest, ExecutionOrderDecidesUpdateOrderBeforeCreationOrder) {
    GameObject::Create("a")->AddComponent<Ordered>("late", 10);
    GameObject::Create("b")->AddComponent<Ordered>("early", -10);
    GameObject::Create("c")->AddComponent<Ordered>("middle", 0);
    GameObject::Create("d")->AddComponent<Ordered>("middle2", 0);
    rt.Frame(0.01f);
    trace.clear();
    rt.Frame(0.01f);
    std::vector<std::string> updates;
    // The dot in the seven-character suffix matters: FixedUpdate and LateUpdate also end in
    // "Update" but have another letter before it.
    for (auto& s : trace)
        if (s.size() > 7 && s.substr(s.size() - 7) == ".Update") updates.push_back(s);
    EXPECT_EQ(updates, (std::vector<std::string>{"early.Update", "middle.Update", "middle2.Update",
                                                 "late.Update"}));
}

class QuietSystem : public System {};
class OtherSystem final : public System {};

// Systems are asked for by their own type or a base of it: the first added answers, a system
// asked for before it exists is found once added, and each runtime answers with its own.
TEST_F(EngineTest, GetSystemFindsTheFirstAddedSystemOfTheType) {
    EXPECT_EQ(nullptr, rt.GetSystem<OtherSystem>());
    auto* quiet = rt.AddSystem<QuietSystem>();
    EXPECT_EQ(quiet, rt.GetSystem<QuietSystem>());
    EXPECT_EQ(quiet, rt.GetSystem<System>());
    // This lookup has now failed twice and must still succeed after the system is added below, so
    // a miss must not be remembered as final.
    EXPECT_EQ(nullptr, rt.GetSystem<OtherSystem>());
    auto* other = rt.AddSystem<OtherSystem>();
    rt.AddSystem<QuietSystem>();
    EXPECT_EQ(other, rt.GetSystem<OtherSystem>());
    EXPECT_EQ(quiet, rt.GetSystem<QuietSystem>());
    EXPECT_EQ(quiet, rt.GetSystem<System>());
    // EnsureSystem hands back the existing system and adds one only when there is none, as in the
    // second runtime below.
    EXPECT_EQ(other, rt.EnsureSystem<OtherSystem>());
    {
        // Lives beside rt, so an answer remembered per type must also be tied to its runtime, or
        // this lookup would return rt's system.
        Runtime second;
        EXPECT_EQ(nullptr, second.GetSystem<QuietSystem>());
        EXPECT_NE(quiet, second.EnsureSystem<QuietSystem>());
    }
}

}  // namespace
