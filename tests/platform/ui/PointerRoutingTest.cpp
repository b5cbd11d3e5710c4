/*
 * Feeds downs, moves and ups straight into the event system and checks which objects hear of them
 * and in what order. Receivers write lines such as "A.down" into the fixture's shared log, and the
 * tests compare the whole log, so an extra event fails as surely as a lost one. The object is
 * chosen at the down and keeps the drags and the up wherever the pointer goes; a click also
 * depends on where the up lands. Tests that go through several phases clear the log between them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "platform/engine/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/DrawList.h"
#include "platform/ui/EventSystem.h"
#include "tests/platform/ui/UiFixture.h"

using engine::Vector2;
using ui::EventSystem;
using ui::RectTransform;
using Strings = std::vector<std::string>;

namespace {

class PointerRoutingTest : public uitest::UiTest {
protected:
    // Bound once, to the runtime that is current when the fixture is made. A test that starts its
    // own Runtime has to ask for EventSystem::Current() again.
    EventSystem& es = EventSystem::Current();
    // Down and up at one point with no move between them, so a tap never starts a drag.
    void Tap(int id, Vector2 at) {
        es.PointerDown(id, at);
        es.PointerUp(id, at);
    }
};

// Receives drags only, like a scrolling strip.
class DragRecorder : public engine::Component, public ui::IDragHandler, public ui::IEndDragHandler {
public:
    // The log is borrowed and has to outlive the component.
    explicit DragRecorder(Strings* log) : log_(log) {}
    // With no down or click handler here, a press on an item inside the strip stays the item's
    // while the strip can still take the drag.
    void OnDrag(ui::PointerEventData&) override { log_->push_back(gameObject()->Name() + ".drag"); }
    void OnEndDrag(ui::PointerEventData&) override {
        log_->push_back(gameObject()->Name() + ".end");
    }

private:
    Strings* log_;
};

// Sits beside a recorder on the same object, to show that one failing handler does not cut off the
// rest.
class Thrower : public engine::Component, public ui::IPointerDownHandler {
public:
    void OnPointerDown(ui::PointerEventData&) override { throw std::runtime_error("boom"); }
};

// Lets go of its own pointer from inside the down handler.
class SelfReleaser : public engine::Component, public ui::IPointerDownHandler {
public:
    void OnPointerDown(ui::PointerEventData& e) override {
        // This up is held back until the down has been handled, so the check after it still finds
        // the pointer down.
        EventSystem::Current().PointerUp(e.pointerId, e.position);
        sawDownFinish = !EventSystem::Current().IsPointerDown(e.pointerId);
    }
    // Starts as true, so reading false afterwards also proves that the handler ran.
    bool sawDownFinish = true;
};

TEST_F(PointerRoutingTest, DownGoesToTheTopmostReceiver) {
    // Two overlapping targets: A below (drawn first), B on top. Each case changes the scene
    // and says who gets the touch in the overlap.
    struct Scene {
        RectTransform* canvasA;
        RectTransform* canvasB;
        uitest::PointerRecorder* a;
        uitest::PointerRecorder* b;
    };
    struct Case {
        const char* name;
        bool separateCanvases;
        std::function<void(Scene&)> change;
        const char* receiver;  // "" for nobody
    } cases[] = {
        {"later sibling on top", false, [](Scene&) {}, "B"},
        {"higher sort order on top though enabled first", true,
         [](Scene& s) { s.canvasA->GetComponent<ui::Canvas>()->SetSortOrder(5); }, "A"},
        {"same sort order: the later canvas on top", true, [](Scene&) {}, "B"},
        {"not a raycast target", false,
         [](Scene& s) { s.b->GetComponent<ui::Image>()->SetRaycastTarget(false); }, "A"},
        {"disabled graphic", false,
         [](Scene& s) { s.b->GetComponent<ui::Image>()->SetEnabled(false); }, "A"},
        {"inactive object", false, [](Scene& s) { s.b->gameObject()->SetActive(false); }, "A"},
        {"disabled canvas", true,
         [](Scene& s) { s.canvasB->GetComponent<ui::Canvas>()->SetEnabled(false); }, "A"},
        {"group that lets the pointer through", false,
         [](Scene& s) {
             s.b->gameObject()->AddComponent<ui::CanvasGroup>()->SetBlocksRaycasts(false);
         },
         "A"},
        {"non-interactable group catches the pointer but receives nothing", false,
         [](Scene& s) {
             // The group still blocks: B swallows the touch and it does not fall through to A
             // below.
             s.b->gameObject()->AddComponent<ui::CanvasGroup>()->SetInteractable(false);
         },
         ""},
        {"a disabled group has no say", false,
         [](Scene& s) {
             auto* g = s.b->gameObject()->AddComponent<ui::CanvasGroup>();
             g->SetBlocksRaycasts(false);
             // Once disabled, its setting to let the pointer through no longer counts, so B is hit
             // as if it had no group.
             g->SetEnabled(false);
         },
         "B"},
        {"a group that ignores its parents is not blocked by them", false,
         [](Scene& s) {
             // The canvases are one and the same in this case, so this group sits above both
             // targets and would refuse B the touch. B's own group cuts off what it inherits.
             s.canvasB->gameObject()->AddComponent<ui::CanvasGroup>()->SetInteractable(false);
             s.b->gameObject()->AddComponent<ui::CanvasGroup>()->SetIgnoreParentGroups(true);
         },
         "B"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // A fresh runtime for each case, so no objects or pointers carry over. It becomes the
        // current one, and the canvases below are made in it.
        engine::Runtime local;
        Strings seen;
        Scene s;
        s.canvasA = MakeCanvas("CanvasA");
        // Without separate canvases both names point to the same one, and B is on top simply as
        // the later sibling.
        s.canvasB = k.separateCanvases ? MakeCanvas("CanvasB") : s.canvasA;
        s.a = MakeTarget("A", s.canvasA, 100, 100, 200, 200);
        s.b = MakeTarget("B", s.canvasB, 150, 150, 200, 200);
        k.change(s);
        // A covers 100 to 300 and B 150 to 350 on both axes, so (200, 200) lies in both.
        EventSystem::Current().PointerDown(0, {200, 200});
        // The pointer is still down here, so its data exists even when nobody took the press;
        // pointerPress is then null.
        engine::GameObject* hit = EventSystem::Current().Pointer(0)->pointerPress;
        EXPECT_EQ(std::string(k.receiver), hit ? hit->Name() : "");
        // Exactly one down, or none: the target that loses must not hear of the touch as well.
        EXPECT_EQ(log.size(), std::string(k.receiver).empty() ? 0u : 1u);
        // The log belongs to the fixture and outlives the local runtime, so it has to be emptied
        // by hand.
        log.clear();
    }
}

TEST_F(PointerRoutingTest, AnInvisibleTouchAreaTakesWhatTheButtonsOnTopLeave) {
    // The fight screen: a clear full-screen receiver, handle pictures that are not targets,
    // and a button over part of it.
    RectTransform* canvas = MakeCanvas();
    RectTransform* area = RectTransform::Create("TouchArea", canvas);
    area->Stretch();
    // Alpha 0 hides the image but leaves it a raycast target.
    area->gameObject()->AddComponent<ui::Image>()->SetColor({1, 1, 1, 0});
    auto* receiver = area->gameObject()->AddComponent<uitest::PointerRecorder>(&log);
    RectTransform* handle = MakeBox("Handle", area, 100, 100, 40, 40);
    handle->gameObject()->AddComponent<ui::Image>()->SetRaycastTarget(false);
    // A later sibling of the area, so it is on top and takes the touches inside 480 to 540 by 900
    // to 960.
    RectTransform* pause = MakeBox("Pause", canvas, 480, 900, 60, 60);
    pause->gameObject()->AddComponent<ui::Image>();
    pause->gameObject()->AddComponent<ui::Button>()->OnClick().AddListener(
        [this] { log.push_back("pause"); });

    Tap(0, {500, 920});
    es.PointerDown(1, {120, 120});  // on the handle picture: the area gets it
    es.PointerMove(1, {400, 700});
    es.PointerUp(1, {510, 930});  // released over the button: still the area's
    // The first tap gives the area nothing. The second touch has no "TouchArea.click", because it
    // was let go over the button, and no second "pause", because it was not pressed there.
    EXPECT_EQ((Strings{"pause", "TouchArea.down", "TouchArea.begin", "TouchArea.drag",
                       "TouchArea.up", "TouchArea.end"}),
              log);
    EXPECT_EQ(Vector2(510, 930), receiver->last.position);

    ui::DrawList list;  // clear: caught touches, drew nothing
    list.Build();
    // The two quads are the handle and the button.
    EXPECT_EQ(2u, list.Quads().size());
}

TEST_F(PointerRoutingTest, ChildrenDrawOverTheirParent) {
    RectTransform* canvas = MakeCanvas();
    uitest::PointerRecorder* parent = MakeTarget("Parent", canvas, 0, 0, 300, 300);
    MakeTarget("Child", parent->GetComponent<RectTransform>(), 50, 50, 100, 100);
    // (100, 100) lies in both, and the child's own handlers stop the parent from hearing of it.
    // (250, 250) is outside the child's 50 to 150, so the parent gets that one.
    Tap(0, {100, 100});
    Tap(0, {250, 250});
    EXPECT_EQ((Strings{"Child.down", "Child.up", "Child.click", "Parent.down", "Parent.up",
                       "Parent.click"}),
              log);
}

TEST_F(PointerRoutingTest, TouchOnAPlainGraphicGoesToTheNearestHandlerAbove) {
    RectTransform* canvas = MakeCanvas();
    // Given no Image of its own: the touch hits the icon and climbs to the recorder here.
    RectTransform* button = MakeBox("Button", canvas, 0, 0, 300, 100);
    auto* recorder = button->gameObject()->AddComponent<uitest::PointerRecorder>(&log);
    RectTransform* icon = MakeBox("Icon", button, 10, 10, 50, 50);
    icon->gameObject()->AddComponent<ui::Image>();
    Tap(0, {20, 20});
    EXPECT_EQ((Strings{"Button.down", "Button.up", "Button.click"}), log);
    // The raw press is the graphic that was hit; the press is the object whose handler took it.
    EXPECT_EQ(icon->gameObject(), recorder->last.rawPointerPress);
    EXPECT_EQ(button->gameObject(), recorder->last.pointerPress);
}

TEST_F(PointerRoutingTest, DragAndUpStayWithThePressedObjectAfterItIsLeft) {
    RectTransform* canvas = MakeCanvas();
    uitest::PointerRecorder* a = MakeTarget("A", canvas, 0, 0, 100, 100);
    MakeTarget("B", canvas, 300, 300, 100, 100);
    // Any id will do; a pointer need not be number 0.
    es.PointerDown(3, {50, 50});
    es.PointerMove(3, {200, 200});  // off A, over nothing
    es.PointerMove(3, {350, 350});  // over B
    // delta runs from the move before, (200, 200) to (350, 350), while pressPosition stays at the
    // down point.
    EXPECT_EQ(Vector2(150, 150), a->last.delta);
    EXPECT_EQ(Vector2(50, 50), a->last.pressPosition);
    es.PointerUp(3, {350, 350});
    EXPECT_EQ((Strings{"A.down", "A.begin", "A.drag", "A.drag", "A.up", "A.end"}), log);
    EXPECT_EQ("B", a->last.pointerCurrentRaycast->Name());  // released over B: no click
    EXPECT_FALSE(es.IsPointerDown(3));
}

// A drag alone does not cost the click when the pressed object is also the one being dragged: (60,
// 40) is still on A. Off A, over B or over nothing, the click is dropped and the drag still ends
// after the up.
TEST_F(PointerRoutingTest, ClickNeedsTheUpOnThePressedObject) {
    RectTransform* canvas = MakeCanvas();
    MakeTarget("A", canvas, 0, 0, 100, 100);
    MakeTarget("B", canvas, 200, 0, 100, 100);
    struct Case {
        Vector2 up;
        Strings expected;
    } cases[] = {
        {{60, 40},
         {"A.down", "A.begin", "A.drag", "A.up", "A.click", "A.end"}},  // moved, still on A
        {{250, 50}, {"A.down", "A.begin", "A.drag", "A.up", "A.end"}},
        {{150, 50}, {"A.down", "A.begin", "A.drag", "A.up", "A.end"}},  // over nothing
    };
    for (const Case& k : cases) {
        log.clear();
        es.PointerDown(0, {20, 20});
        es.PointerMove(0, k.up);
        es.PointerUp(0, k.up);
        EXPECT_EQ(k.expected, log);
    }
}

// The distance is measured from the press point, not from the last move. (5, 5) is about 7.07 px
// and too short; (8, 6) is exactly 10 and enough, though that last step was only about 3 px.
TEST_F(PointerRoutingTest, DragWaitsForTheThreshold) {
    RectTransform* canvas = MakeCanvas();
    uitest::PointerRecorder* a = MakeTarget("A", canvas, 0, 0, 300, 300);
    es.PointerDown(0, {100, 100});
    es.PointerMove(0, {105, 105});  // 7 px
    EXPECT_EQ((Strings{"A.down"}), log);
    EXPECT_FALSE(es.Pointer(0)->dragging);
    es.PointerMove(0, {108, 106});  // 10 px
    EXPECT_EQ((Strings{"A.down", "A.begin", "A.drag"}), log);
    // The first drag reports just the last step, (108, 106) - (105, 105), not the whole way from
    // the press.
    EXPECT_EQ(Vector2(3, 1), a->last.delta);
    EXPECT_TRUE(a->last.dragging);
    es.PointerMove(0, {108, 106});  // no movement, no drag
    EXPECT_EQ(3u, log.size());

    // At 0 a single pixel starts a drag. The old touch is ended and its lines dropped before the
    // new setting is tried.
    es.SetDragThreshold(0);
    es.PointerUp(0, {108, 106});
    log.clear();
    es.PointerDown(0, {100, 100});
    es.PointerMove(0, {101, 100});
    EXPECT_EQ((Strings{"A.down", "A.begin", "A.drag"}), log);
}

TEST_F(PointerRoutingTest, EachPointerIsTrackedOnItsOwn) {
    RectTransform* canvas = MakeCanvas();
    uitest::PointerRecorder* a = MakeTarget("A", canvas, 0, 0, 100, 100);
    MakeTarget("B", canvas, 200, 0, 100, 100);
    es.PointerDown(0, {50, 50});
    es.PointerDown(1, {250, 50});
    // Both touches are now live, and the calls below interleave them. Neither may disturb the
    // other's press, drag or click.
    EXPECT_EQ(2, es.PointersDown());
    es.PointerMove(0, {80, 80});
    es.PointerUp(1, {250, 50});
    es.PointerMove(0, {90, 90});
    EXPECT_EQ(0, a->last.pointerId);
    es.PointerUp(0, {90, 90});
    EXPECT_EQ((Strings{"A.down", "B.down", "A.begin", "A.drag", "B.up", "B.click", "A.drag", "A.up",
                       "A.click", "A.end"}),
              log);
    // An up or move of a pointer that is not down is nothing.
    log.clear();
    es.PointerMove(7, {50, 50});
    es.PointerUp(7, {50, 50});
    EXPECT_TRUE(log.empty());
}

TEST_F(PointerRoutingTest, CancelReleasesWithoutAClick) {
    RectTransform* canvas = MakeCanvas();
    MakeTarget("A", canvas, 0, 0, 100, 100);
    es.PointerDown(0, {50, 50});
    es.PointerDown(1, {60, 60});
    es.CancelAll();
    // Neither pointer had begun to drag, so there is an up for each and no end.
    EXPECT_EQ((Strings{"A.down", "A.down", "A.up", "A.up"}), log);
    EXPECT_EQ(0, es.PointersDown());
    // A down on a pointer that is still down first ends the old touch, without a click.
    log.clear();
    es.PointerDown(0, {50, 50});
    es.PointerDown(0, {50, 50});
    EXPECT_EQ((Strings{"A.down", "A.up", "A.down"}), log);
}

TEST_F(PointerRoutingTest, ADragStartedOnAnotherObjectReleasesThePress) {
    RectTransform* canvas = MakeCanvas();
    RectTransform* strip = MakeBox("Strip", canvas, 0, 0, 500, 200);
    strip->gameObject()->AddComponent<ui::Image>();
    strip->gameObject()->AddComponent<DragRecorder>(&log);
    RectTransform* item = MakeBox("Item", strip, 10, 10, 100, 100);
    item->gameObject()->AddComponent<ui::Image>();
    item->gameObject()->AddComponent<uitest::ClickRecorder>(&log);
    Tap(0, {50, 50});
    EXPECT_EQ((Strings{"Item.click"}), log);
    log.clear();
    es.PointerDown(0, {50, 50});
    // 40 px is well past the threshold. The item handles no drag, so the drag goes to the strip
    // above it, and that takes the press away: no click, although (90, 50) is still on the item.
    es.PointerMove(0, {90, 50});
    es.PointerUp(0, {90, 50});
    EXPECT_EQ((Strings{"Strip.drag", "Strip.end"}), log);  // a scroll, not a click
}

TEST_F(PointerRoutingTest, AThrowingHandlerIsLoggedAndTheOthersStillRun) {
    // Has to exist before the throw to catch the error line.
    engine::LogCapture capture;
    RectTransform* canvas = MakeCanvas();
    uitest::PointerRecorder* a = MakeTarget("A", canvas, 0, 0, 100, 100);
    // Added after the recorder, on the same object. The up and the click must still come after its
    // exception.
    a->gameObject()->AddComponent<Thrower>();
    Tap(0, {50, 50});
    EXPECT_EQ((Strings{"A.down", "A.up", "A.click"}), log);
    EXPECT_TRUE(
        capture.Contains(engine::LogLevel::Error,
                         "Exception in (anonymous namespace)::Thrower.OnPointerDown: boom"));
}

TEST_F(PointerRoutingTest, ThePressedObjectGoneMeansNoMoreEvents) {
    RectTransform* canvas = MakeCanvas();
    uitest::PointerRecorder* a = MakeTarget("A", canvas, 0, 0, 100, 100);
    es.PointerDown(0, {50, 50});
    // Destroyed in mid-touch: the later move and up find no receiver, yet the up still clears the
    // pointer, so the id does not stay down.
    engine::DestroyImmediate(a->gameObject());
    es.PointerMove(0, {90, 90});
    es.PointerUp(0, {90, 90});
    EXPECT_EQ((Strings{"A.down"}), log);
    EXPECT_FALSE(es.IsPointerDown(0));
}

TEST_F(PointerRoutingTest, PointerEventsFromInsideAHandlerWaitForTheCurrentOne) {
    RectTransform* canvas = MakeCanvas();
    RectTransform* box = MakeBox("Box", canvas, 0, 0, 100, 100);
    box->gameObject()->AddComponent<ui::Image>();
    auto* releaser = box->gameObject()->AddComponent<SelfReleaser>();
    es.PointerDown(0, {50, 50});
    EXPECT_FALSE(releaser->sawDownFinish);  // still down inside its own down handler
    EXPECT_FALSE(es.IsPointerDown(0));      // released right after
}

}  // namespace
