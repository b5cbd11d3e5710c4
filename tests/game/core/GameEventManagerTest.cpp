/*
 * Pins down the event bus: who is called, in what order, and what happens when a handler changes
 * the bus in the middle of a delivery. SendEvent delivers on the spot while RequestEvent queues
 * until Update, and both take their ids from one counter. The bus is static and shared by the
 * whole process, so the fixture clears handlers and queue before a test and the handlers after it.
 * The first suite registers bare handles; the second adds a runtime and components that register
 * themselves and must drop off the bus when destroyed.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include <string>
#include <vector>

#include "game/core/BaseGameObject.h"
#include "game/core/GameEventManager.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"

using namespace GameLib;
using engine::LogCapture;
using engine::LogLevel;

namespace {

// A component that puts two handlers on the bus as it wakes and writes what reaches it, under its
// tag, into a log the test owns. Several listeners can share one log, which then shows the order
// between them.
class Listener : public BaseGameObject {
public:
    // Null until the test sets it, which it can do only once AddComponent has handed the listener
    // back; the handlers check it for that reason.
    std::vector<std::string>* log = nullptr;
    std::string tag;
    const GameEvent* last = nullptr;
    void Awake() override {
        BaseGameObject::Awake();
        AppendEventHandle(GameEventType::CommandStartLevel, &Listener::OnCommandStartLevel);
        AppendEventHandle(GameEventType::NotificationDragPow, &Listener::OnNotificationDragPow);
    }
    void OnCommandStartLevel(GameEvent& e) {
        last = &e;
        if (log) log->push_back(tag + ":start");
    }
    void OnNotificationDragPow(GameEvent& e) {
        // ParamAs gives null when the event carries another type, so such an event is passed over
        // without an entry. A float is cut to a whole number: 2.0 is logged as pow2.
        if (const float* p = e.ParamAs<float>(); p && log)
            log->push_back(tag + ":pow" + std::to_string(static_cast<int>(*p)));
    }
};

// Gives each test an empty bus and a list of calls. Order is what most of the checks are about, so
// handlers leave names in the list instead of raising counters.
class BusTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Some tests provoke errors on purpose; this keeps them off the console.
        engine::Log::SetConsole(false);
        // The handlers go before the queue is drained, so leftover events are delivered to nobody.
        GameEventManager::RemoveEventHandleAll();
        GameEventManager::Update();  // drop anything another test queued
    }
    // Handles made by a test capture its fixture, and googletest builds a new one for each test. A
    // handle left behind would write into a list that no longer exists.
    void TearDown() override { GameEventManager::RemoveEventHandleAll(); }

    // The handle is known by its owner and key, not by its function, so calling this again with
    // the same key makes an equal handle that can remove the first. The name is captured by value
    // because the handler outlives the call.
    GameEventHandle Recorder(int key, std::string name) {
        return GameEventHandle::Make(this, key,
                                     [this, name](GameEvent&) { calls.push_back(name); });
    }
    std::vector<std::string> calls;
};

TEST_F(BusTest, EventWithoutHandlersIsDroppedAndNotDeliveredLater) {
    GameEventManager::SendEvent(GameEventType::CommandRetryLevel);
    GameEventManager::AppendEventHandle(GameEventType::CommandRetryLevel, Recorder(1, "a"));
    // The event sent before the registration is not kept for latecomers, so nothing may have
    // arrived by now.
    EXPECT_TRUE(calls.empty());
    GameEventManager::SendEvent(GameEventType::CommandRetryLevel);
    EXPECT_EQ(calls, (std::vector<std::string>{"a"}));
}

TEST_F(BusTest, HandlersRunInRegistrationOrderWithTheSameEvent) {
    std::vector<const GameEvent*> seen;
    for (int i = 0; i < 3; ++i)
        GameEventManager::AppendEventHandle(GameEventType::NotificationDragEnd,
                                            GameEventHandle::Make(this, i, [&, i](GameEvent& e) {
                                                // The index is captured by value, since the loop is
                                                // over before the handlers run.
                                                calls.push_back(std::to_string(i));
                                                // Only the address is noted, to be compared later;
                                                // the event itself need not outlive the send.
                                                seen.push_back(&e);
                                            }));
    GameEventManager::SendEvent(GameEventType::NotificationDragEnd);
    EXPECT_EQ(calls, (std::vector<std::string>{"0", "1", "2"}));
    EXPECT_EQ(seen[0], seen[1]);
    EXPECT_EQ(seen[1], seen[2]);
}

TEST_F(BusTest, NestedSendIsDeliveredBeforeTheOuterDispatchGoesOn) {
    GameEventManager::AppendEventHandle(
        GameEventType::NotificationDeadEnemy, GameEventHandle::Make(this, 1, [&](GameEvent&) {
            calls.push_back("outer-1");
            // The inner send runs to its end inside this handler, so its entry falls between the
            // two outer ones.
            GameEventManager::SendEvent(GameEventType::NotificationDragEnd);
        }));
    GameEventManager::AppendEventHandle(GameEventType::NotificationDeadEnemy,
                                        Recorder(2, "outer-2"));
    GameEventManager::AppendEventHandle(GameEventType::NotificationDragEnd, Recorder(3, "inner"));
    GameEventManager::SendEvent(GameEventType::NotificationDeadEnemy);
    EXPECT_EQ(calls, (std::vector<std::string>{"outer-1", "inner", "outer-2"}));
}

TEST_F(BusTest, EventIdsRiseByOneAcrossSendsAndRequests) {
    std::vector<int> ids;
    GameEventManager::AppendEventHandle(
        GameEventType::NotificationDragEnd,
        GameEventHandle::Make(this, 1, [&](GameEvent& e) { ids.push_back(e.EventId); }));
    GameEventManager::SendEvent(GameEventType::NotificationDragEnd);
    GameEventManager::SendEvent(GameEventType::NotificationDragEnd);
    // The id is taken when the event is requested, not when it is delivered. If the first send has
    // id n, the request gets n + 2 and the send after it n + 3.
    int requested = GameEventManager::RequestEvent(GameEventType::NotificationDragEnd);
    GameEventManager::SendEvent(GameEventType::NotificationDragEnd);
    ASSERT_EQ(ids.size(), 3u);
    EXPECT_EQ(ids[1], ids[0] + 1);
    EXPECT_EQ(requested, ids[1] + 1);
    EXPECT_EQ(ids[2], requested + 1);
    GameEventManager::Update();
    // The drain delivers the request last although its id is lower than that of the send before
    // it, so ids do not tell the order of delivery.
    EXPECT_EQ(ids.back(), requested);
}

TEST_F(BusTest, CancelledRequestIsDroppedAndOthersAreDeliveredOnceAtTheDrain) {
    GameEventManager::AppendEventHandle(GameEventType::NotificationDragEnd, Recorder(1, "end"));
    GameEventManager::AppendEventHandle(GameEventType::NotificationDragStart, Recorder(2, "start"));
    int a = GameEventManager::RequestEvent(GameEventType::NotificationDragEnd);
    GameEventManager::RequestEvent(GameEventType::NotificationDragStart);
    GameEventManager::CancelEvent(a);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(GameEventManager::QueuedCount(), 2u);  // cancelled events stay queued
    GameEventManager::Update();
    EXPECT_EQ(calls, (std::vector<std::string>{"start"}));
    // A second drain finds nothing: neither the cancelled event nor the delivered one comes back.
    GameEventManager::Update();
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(BusTest, EventsRequestedDuringTheDrainAreDrainedInTheSameCall) {
    GameEventManager::AppendEventHandle(
        GameEventType::NotificationDragStart, GameEventHandle::Make(this, 1, [&](GameEvent&) {
            calls.push_back("start");
            // This request is made while Update is already running, so the drain has to go on to
            // events that were not in the queue when it began.
            GameEventManager::RequestEvent(GameEventType::NotificationDragEnd);
        }));
    GameEventManager::AppendEventHandle(GameEventType::NotificationDragEnd, Recorder(2, "end"));
    GameEventManager::RequestEvent(GameEventType::NotificationDragStart);
    GameEventManager::Update();
    EXPECT_EQ(calls, (std::vector<std::string>{"start", "end"}));
}

// Names are matched exactly, capitals included. An unknown one reaches no handler and leaves an
// error in the log, but does not throw.
TEST_F(BusTest, SendingByName) {
    struct Case {
        const char* name;
        bool delivered;
    };
    GameEventManager::AppendEventHandle(
        GameEventType::CommandStartLevel, GameEventHandle::Make(this, 1, [&](GameEvent& e) {
            calls.push_back(std::to_string(static_cast<int>(e.EventType)));
        }));
    for (Case c : {Case{"CommandStartLevel", true}, Case{"commandstartlevel", false},
                   Case{"NoSuchEvent", false}}) {
        calls.clear();
        // A new capture for each name, so an error from one case is not counted in the next.
        LogCapture logs;
        GameEventManager::SendEvent(std::string_view(c.name));
        if (c.delivered) {
            // The handler logs the number of the event type, and 1 is that of CommandStartLevel:
            // the name was turned into the right type.
            EXPECT_EQ(calls, (std::vector<std::string>{"1"})) << c.name;
            EXPECT_EQ(logs.Count(LogLevel::Error), 0) << c.name;
        } else {
            EXPECT_TRUE(calls.empty()) << c.name;
            EXPECT_TRUE(logs.Contains(LogLevel::Error,
                                      std::string("EventType [") + c.name + "] not found"));
        }
    }
}

TEST_F(BusTest, RemoveTakesOutTheFirstEqualEntryOnly) {
    GameEventManager::AppendEventHandle(GameEventType::NotificationDragEnd, Recorder(1, "a"));
    // The bus accepts an equal handle twice and would call both, so the single removal below must
    // leave one "a" behind.
    GameEventManager::AppendEventHandle(GameEventType::NotificationDragEnd, Recorder(1, "a"));
    GameEventManager::AppendEventHandle(GameEventType::NotificationDragEnd, Recorder(2, "b"));
    // The different name plays no part, as owner and key decide which entry goes. The next line
    // asks for an entry that is not there, which must change nothing.
    GameEventManager::RemoveEventHandle(GameEventType::NotificationDragEnd, Recorder(1, "ignored"));
    GameEventManager::RemoveEventHandle(GameEventType::CommandHaptic, Recorder(1, "none"));
    GameEventManager::SendEvent(GameEventType::NotificationDragEnd);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));
    calls.clear();
    // Without a handle to look for, the whole list of the event is emptied.
    GameEventManager::RemoveEventHandle(GameEventType::NotificationDragEnd);
    GameEventManager::SendEvent(GameEventType::NotificationDragEnd);
    EXPECT_TRUE(calls.empty());
}

// A send walks the handlers it began with, so "second" is still called after the list has been
// emptied under it; the next send finds nobody.
TEST_F(BusTest, RemoveAllFromInsideAHandlerLetsTheCurrentDispatchFinish) {
    GameEventManager::AppendEventHandle(GameEventType::NotificationDeadPlayer,
                                        GameEventHandle::Make(this, 1, [&](GameEvent&) {
                                            calls.push_back("first");
                                            GameEventManager::RemoveEventHandleAll();
                                        }));
    GameEventManager::AppendEventHandle(GameEventType::NotificationDeadPlayer,
                                        Recorder(2, "second"));
    GameEventManager::SendEvent(GameEventType::NotificationDeadPlayer);
    GameEventManager::SendEvent(GameEventType::NotificationDeadPlayer);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
}

// Lists replaced in nested sends stay alive until the outermost walk is over, and a handler
// that throws does not leave them behind for good.
TEST_F(BusTest, NestedRegistrationsKeepEveryWalkIntactAndAThrowDoesNotStickThem) {
    // Two walks are open at once here. "late" joins DragStart while it is being walked, and the
    // inner handler then clears the whole bus, yet the outer walk must still reach "after" and
    // must not reach "late".
    GameEventManager::AppendEventHandle(
        GameEventType::NotificationDragStart, GameEventHandle::Make(this, 1, [&](GameEvent&) {
            calls.push_back("outer");
            GameEventManager::AppendEventHandle(GameEventType::NotificationDragStart,
                                                Recorder(3, "late"));
            GameEventManager::SendEvent(GameEventType::NotificationDragEnd);
        }));
    GameEventManager::AppendEventHandle(GameEventType::NotificationDragEnd,
                                        GameEventHandle::Make(this, 2, [&](GameEvent&) {
                                            calls.push_back("inner");
                                            GameEventManager::RemoveEventHandleAll();
                                        }));
    GameEventManager::AppendEventHandle(GameEventType::NotificationDragStart, Recorder(4, "after"));
    GameEventManager::SendEvent(GameEventType::NotificationDragStart);
    EXPECT_EQ(calls, (std::vector<std::string>{"outer", "inner", "after"}));

    GameEventManager::AppendEventHandle(
        GameEventType::NotificationDragPow,
        GameEventHandle::Make(this, 5, [](GameEvent&) { throw std::runtime_error("boom"); }));
    // The exception passes through SendEvent to the caller. The bus has to close its walk on this
    // way out too, or it would go on as if a delivery were still under way.
    EXPECT_THROW(GameEventManager::SendEvent(GameEventType::NotificationDragPow, 1.0f),
                 std::runtime_error);
    calls.clear();
    GameEventManager::RemoveEventHandleAll();
    // After the throw the bus must take new handlers and deliver as usual, with the throwing one
    // gone.
    GameEventManager::AppendEventHandle(GameEventType::NotificationDragPow, Recorder(6, "again"));
    GameEventManager::SendEvent(GameEventType::NotificationDragPow, 2.0f);
    EXPECT_EQ(calls, (std::vector<std::string>{"again"}));
}

// From inside a handler, the lists of the events not being sent change at once (a nested send
// sees the change); the list being walked changes only for the next send.
TEST_F(BusTest, ChangesDuringADispatchReachOtherEventsAtOnceAndTheWalkedOneNextTime) {
    GameEventManager::AppendEventHandle(GameEventType::NotificationDragEnd, Recorder(1, "old"));
    GameEventManager::AppendEventHandle(GameEventType::NotificationDragPos, Recorder(2, "gone"));
    GameEventManager::AppendEventHandle(
        GameEventType::NotificationDeadEnemy, GameEventHandle::Make(this, 3, [&](GameEvent&) {
            calls.push_back("dead");
            for (int i = 0; i < 40; ++i)  // enough to move the list in memory
                GameEventManager::AppendEventHandle(GameEventType::NotificationDragEnd,
                                                    Recorder(10 + i, i == 39 ? "new" : "filler"));
            GameEventManager::RemoveEventHandle(GameEventType::NotificationDragPos,
                                                Recorder(2, "gone"));
            GameEventManager::AppendEventHandle(GameEventType::NotificationDeadEnemy,
                                                Recorder(4, "next time"));
            // Reaches "old" and the 40 handlers just added. The send after it finds DragPos empty,
            // so "gone" is never logged.
            GameEventManager::SendEvent(GameEventType::NotificationDragEnd);
            GameEventManager::SendEvent(GameEventType::NotificationDragPos);
        }));
    GameEventManager::AppendEventHandle(GameEventType::NotificationDeadEnemy, Recorder(5, "tail"));
    GameEventManager::SendEvent(GameEventType::NotificationDeadEnemy);
    // Takes out the 39 filler entries, leaving the names whose order matters.
    std::erase(calls, "filler");
    EXPECT_EQ(calls, (std::vector<std::string>{"dead", "old", "new", "tail"}));
    // The counts show the lists as they stand after the send: 1 + 40 for DragEnd, none for
    // DragPos, and 3 for DeadEnemy, where "next time" is registered though it was not called.
    EXPECT_EQ(GameEventManager::HandleCount(GameEventType::NotificationDragEnd), 41u);
    EXPECT_EQ(GameEventManager::HandleCount(GameEventType::NotificationDragPos), 0u);
    EXPECT_EQ(GameEventManager::HandleCount(GameEventType::NotificationDeadEnemy), 3u);
}

TEST_F(BusTest, AValueOutsideTheEventTypesStillHasItsOwnHandlers) {
    // A number past the last event type would fall outside a table with one place per type, so the
    // bus must keep its handlers in some other way and not mix them with those of None.
    const auto odd = static_cast<GameEventType>(GameLib::GameEventTypeCount + 7);
    GameEventManager::AppendEventHandle(odd, Recorder(1, "odd"));
    GameEventManager::SendEvent(GameEventType::None);
    GameEventManager::SendEvent(odd, 3);
    EXPECT_EQ(calls, (std::vector<std::string>{"odd"}));
    EXPECT_EQ(GameEventManager::HandleCount(odd), 1u);
}

class BaseGameObjectTest : public BusTest {
protected:
    // As a member it is built before SetUp and goes after TearDown, so listeners still alive at
    // the end of a test are destroyed when their handles are already off the bus.
    engine::Runtime rt;
};

TEST_F(BaseGameObjectTest, DestroyingRemovesExactlyItsOwnHandles) {
    std::vector<std::string> log;
    auto* a = engine::GameObject::Create("a")->AddComponent<Listener>();
    auto* b = engine::GameObject::Create("b")->AddComponent<Listener>();
    // Both listeners write to one log, so it also shows that "a", created first, is called first.
    a->log = b->log = &log;
    a->tag = "a";
    b->tag = "b";
    EXPECT_EQ(a->InstanceId, a->gameObject()->GetInstanceID());
    GameEventManager::SendEvent(GameEventType::CommandStartLevel);
    GameEventManager::SendEvent(GameEventType::NotificationDragPow, 2.0f);
    // The parameter is not a float, so neither listener logs anything for this send.
    GameEventManager::SendEvent(GameEventType::NotificationDragPow, std::string("not a float"));
    EXPECT_EQ(log, (std::vector<std::string>{"a:start", "b:start", "a:pow2", "b:pow2"}));
    log.clear();
    rt.Destroy(a->gameObject());
    // The frame lets the destruction be carried out before the bus is tried again.
    rt.Frame(0.016f);
    GameEventManager::SendEvent(GameEventType::CommandStartLevel);
    EXPECT_EQ(log, (std::vector<std::string>{"b:start"}));
    EXPECT_EQ(GameEventManager::HandleCount(GameEventType::CommandStartLevel), 1u);
}

TEST_F(BaseGameObjectTest, SecondRegistrationOfATypeIsAnErrorAndReplacesTheFirst) {
    LogCapture logs;
    std::vector<std::string> log;
    auto* a = engine::GameObject::Create("a")->AddComponent<Listener>();
    a->log = &log;
    a->tag = "a";
    // Awake has already registered this event type for the object. The new handler expects a
    // float, so the 5.0 sent below tells which of the two is in place.
    a->AppendEventHandle(GameEventType::CommandStartLevel, &Listener::OnNotificationDragPow);
    EXPECT_TRUE(
        logs.Contains(LogLevel::Error, "AppendEventHandle CommandStartLevel aready handle!"));
    EXPECT_EQ(GameEventManager::HandleCount(GameEventType::CommandStartLevel), 1u);
    GameEventManager::SendEvent(GameEventType::CommandStartLevel, 5.0f);
    // The single entry shows that the first handler is gone and the two are not called side by
    // side.
    EXPECT_EQ(log, (std::vector<std::string>{"a:pow5"}));
    rt.Destroy(a->gameObject());
    rt.Frame(0.016f);
    // The replacing handler has to leave with its object, just as the first one would have.
    EXPECT_EQ(GameEventManager::HandleCount(GameEventType::CommandStartLevel), 0u);
}

// The handle goes straight to the bus and not through the object's own AppendEventHandle. It is
// tied to the object's alive token instead, so that it is not called once the object is destroyed.
TEST_F(BaseGameObjectTest, DirectRegistrationOfADestroyedObjectIsNeverCalled) {
    auto* a = engine::GameObject::Create("a")->AddComponent<Listener>();
    GameEventManager::AppendEventHandle(GameEventType::NotificationInitLevel,
                                        GameEventHandle::Make(a, 1, [&](GameEvent&) {
                                            calls.push_back("a");
                                        }).TiedTo(a->AliveToken()));
    rt.Destroy(a->gameObject());
    rt.Frame(0.016f);
    GameEventManager::SendEvent(GameEventType::NotificationInitLevel);
    EXPECT_TRUE(calls.empty());
}

}  // namespace
