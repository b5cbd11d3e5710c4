// Every way a component dies must end its routines while the component is still in memory: a
// routine frame holds references to its owner (a fighter's running counter, its transforms), and
// its locals are destroyed with the frame. The Holder below writes to itself from a local's
// destructor, so a frame outliving its owner is a use-after-free under the sanitizer build and a
// wrong order in the event list without it.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"

using namespace engine;

namespace {

std::vector<std::string> g_events;

class Holder : public Component {
public:
    explicit Holder(std::string n) : name(std::move(n)) {}
    ~Holder() override { g_events.push_back(name + " freed"); }

    std::string name;
    int running = 0;

    // Like a fighter's "routine running" counter: up while the frame lives, down as it goes.
    struct Running {
        Holder* h;
        explicit Running(Holder* owner) : h(owner) { ++h->running; }
        ~Running() {
            --h->running;
            g_events.push_back(h->name + " frame gone");
        }
    };

    Routine Hold() {
        Running r(this);
        for (;;)
            co_await NextFrame{};
    }
    Routine HoldInNested() { co_await Hold(); }
    Routine HoldOther(Holder* other) { co_await other->Hold(); }
    Routine DestroySelfThenWait() {
        Running r(this);
        DestroyImmediate(gameObject());
        g_events.push_back(name + " goes on");
        co_await NextFrame{};
        g_events.push_back(name + " resumed after its death");
    }
};

// The index of the first event equal to `what`, or -1.
int IndexOf(const std::string& what) {
    auto it = std::find(g_events.begin(), g_events.end(), what);
    return it == g_events.end() ? -1 : static_cast<int>(it - g_events.begin());
}

// The named holder's frame went (at least once) and every frame went before it was freed.
void ExpectFrameGoneBeforeFree(const std::string& name, const std::string& context) {
    const int freed = IndexOf(name + " freed");
    ASSERT_GE(freed, 0) << context;
    ASSERT_GE(IndexOf(name + " frame gone"), 0) << context;
    for (size_t i = freed; i < g_events.size(); ++i)
        EXPECT_NE(g_events[i], name + " frame gone") << context << ": after the free";
}

class RoutineLifetimeTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_events.clear();
        Log::SetConsole(false);
    }
};

TEST_F(RoutineLifetimeTest, EveryDeathEndsTheRoutineBeforeTheOwnerIsFreed) {
    using Kill = std::function<void(std::optional<Runtime>&, Holder*)>;
    struct Death {
        const char* name;
        Kill kill;
    };
    const Death deaths[] = {
        {"Destroy of the object",
         [](auto& rt, Holder* h) {
             rt->Destroy(h->gameObject());
             rt->Frame(0.016f);
         }},
        {"Destroy of the component",
         [](auto& rt, Holder* h) {
             rt->Destroy(h);
             rt->Frame(0.016f);
         }},
        {"Destroy of the parent",
         [](auto& rt, Holder* h) {
             rt->Destroy(h->transform()->Parent()->gameObject());
             rt->Frame(0.016f);
         }},
        {"DestroyImmediate of the object",
         [](auto& rt, Holder* h) { rt->DestroyImmediate(h->gameObject()); }},
        {"DestroyImmediate of the component", [](auto& rt, Holder* h) { rt->DestroyImmediate(h); }},
        {"scene load",
         [](auto& rt, Holder*) {
             rt->LoadScene("Main");
             rt->Frame(0.016f);
         }},
        {"runtime teardown", [](auto& rt, Holder*) { rt.reset(); }},
    };
    enum class Kind { Own, Nested, OtherComponents };
    for (const Death& death : deaths)
        for (Kind kind : {Kind::Own, Kind::Nested, Kind::OtherComponents}) {
            const std::string context = std::string(death.name) + ", routine kind " +
                                        std::to_string(static_cast<int>(kind));
            g_events.clear();
            std::optional<Runtime> rt;
            rt.emplace();
            rt->RegisterScene("Main", 1, [] {});
            rt->LoadSceneNow("Main");
            GameObject* parent = GameObject::Create("parent");
            auto* h = GameObject::Create("victim", parent->transform())->AddComponent<Holder>("v");
            auto* host = GameObject::Create("host")->AddComponent<Holder>("host");
            rt->Frame(0.016f);
            if (kind == Kind::Own) h->StartCoroutine(h->Hold());
            if (kind == Kind::Nested) h->StartCoroutine(h->HoldInNested());
            // started on another component, but the frame is the victim's member routine
            if (kind == Kind::OtherComponents) host->StartCoroutine(host->HoldOther(h));
            rt->Frames(2, 0.016f);
            ASSERT_EQ(h->running, 1) << context;
            death.kill(rt, h);
            ExpectFrameGoneBeforeFree("v", context);
            if (rt) rt->Frames(2, 0.016f);
        }
}

TEST_F(RoutineLifetimeTest, OwnerDestroyedWhileItsRoutineRunsEndsItAtTheNextWait) {
    Runtime rt;
    auto* h = GameObject::Create("victim")->AddComponent<Holder>("v");
    rt.Frame(0.016f);
    h->StartCoroutine(h->DestroySelfThenWait());
    rt.Frames(2, 0.016f);
    EXPECT_EQ(g_events, (std::vector<std::string>{"v goes on", "v frame gone", "v freed"}));
    EXPECT_EQ(IndexOf("v resumed after its death"), -1);
    EXPECT_EQ(rt.ActiveRoutineCount(), 0);
}

TEST_F(RoutineLifetimeTest, AStoppedRoutineLetsGoOfItsFrameAtOnce) {
    struct Stop {
        const char* name;
        std::function<void(Holder*, RoutineId)> stop;
    };
    for (const Stop& s : {
             Stop{"StopCoroutine", [](Holder*h, RoutineId id) { h->StopCoroutine(id); }},
             Stop{"StopAllCoroutines", [](Holder*h, RoutineId) { h->StopAllCoroutines(); }},
             Stop{"deactivation", [](Holder*h, RoutineId) { h->gameObject()->SetActive(false); }},
         }) {
        g_events.clear();
        Runtime rt;
        auto* h = GameObject::Create("h")->AddComponent<Holder>("h");
        RoutineId id = h->StartCoroutine(h->HoldInNested());
        rt.Frame(0.016f);
        s.stop(h, id);
        EXPECT_EQ(h->running, 0) << s.name;
        EXPECT_EQ(rt.ActiveRoutineCount(), 0) << s.name;
    }
}

TEST_F(RoutineLifetimeTest, ARoutineStartedByADyingComponentIsRefusedOrEnded) {
    class StartsWhileDying : public Holder {
    public:
        using Holder::Holder;
        bool onDestroy = false;
        void OnDisable() override {
            if (!onDestroy) StartCoroutine(Hold());
        }
        void OnDestroy() override {
            if (onDestroy) StartCoroutine(Hold());
        }
    };
    for (bool onDestroy : {false, true}) {
        g_events.clear();
        {
            Runtime rt;
            auto* h = GameObject::Create("h")->AddComponent<StartsWhileDying>("h");
            h->onDestroy = onDestroy;
            rt.Frame(0.016f);
            rt.DestroyImmediate(h->gameObject());
            rt.Frames(2, 0.016f);
        }
        ASSERT_GE(IndexOf("h freed"), 0);
        EXPECT_EQ(g_events.back(), "h freed") << (onDestroy ? "OnDestroy" : "OnDisable");
    }
}

// A component that destroys another one at once from its Update: the frame's update walk must
// neither skip a component nor visit one twice or after it was freed.
TEST_F(RoutineLifetimeTest, DestroyImmediateDuringTheUpdatesKeepsTheWalkWhole) {
    class Counter : public Component {
    public:
        int updates = 0;
        Component* victim = nullptr;
        void Update() override {
            ++updates;
            if (victim) DestroyImmediate(std::exchange(victim, nullptr)->gameObject());
        }
    };
    for (int victimIndex : {0, 3}) {  // one before the killer, the last one
        Runtime rt;
        std::vector<Counter*> c;
        for (int i = 0; i < 4; ++i)
            c.push_back(GameObject::Create("c" + std::to_string(i))->AddComponent<Counter>());
        rt.Frame(0.016f);
        for (Counter* x : c)
            x->updates = 0;
        c[1]->victim = c[victimIndex];
        rt.Frame(0.016f);
        for (int i = 0; i < 4; ++i) {
            if (i == victimIndex) continue;
            EXPECT_EQ(c[i]->updates, 1) << "component " << i << ", victim " << victimIndex;
        }
    }
}

TEST_F(RoutineLifetimeTest, AComponentAddedWhileItsObjectIsDestroyedDiesWithIt) {
    static std::vector<Ref<Holder>> added;
    added.clear();
    class AddsOnDestroy : public Component {
    public:
        void OnDestroy() override { added.push_back(gameObject()->AddComponent<Holder>("late")); }
    };
    Runtime rt;
    GameObject* go = GameObject::Create("go");
    for (int i = 0; i < 9; ++i)  // enough that the component list grows while it is walked
        go->AddComponent<AddsOnDestroy>();
    rt.Frame(0.016f);
    rt.DestroyImmediate(go);
    ASSERT_EQ(added.size(), 9u);
    for (const Ref<Holder>& h : added)
        EXPECT_FALSE(h);
}

}  // namespace
