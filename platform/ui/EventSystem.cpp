/*
 * Turns pointer events into down, up, click and drag callbacks on UI objects, and keeps the
 * canvases and screen metrics that hit testing depends on. Process lets one event through at a
 * time to Route, which finds or creates the state for the pointer id and passes it to Down, Move
 * or Release. Down chooses the press and drag objects, and the later steps work from that choice
 * until an up or cancel erases the state. Tap runs the same Down and Release on a temporary state,
 * outside the queue.
 */
#include "platform/ui/EventSystem.h"

#include <algorithm>

#include "platform/engine/FastCast.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ExecuteEvents.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/IBeginDragHandler.h"
#include "platform/ui/IDragHandler.h"
#include "platform/ui/IEndDragHandler.h"
#include "platform/ui/IPointerClickHandler.h"
#include "platform/ui/IPointerDownHandler.h"
#include "platform/ui/IPointerUpHandler.h"
#include "platform/ui/PointerInput.h"
#include "platform/ui/RectTransform.h"

namespace ui {

EventSystem& EventSystem::Current() {
    engine::Runtime& rt = engine::Runtime::Current();
    if (EventSystem* es = rt.GetSystem<EventSystem>()) return *es;
    // The UI's three frame systems come into being together, on the first use of any of them,
    // so none is added later from inside a frame hook while the runtime walks its systems.
    EventSystem* es = rt.AddSystem<EventSystem>();
    rt.EnsureSystem<PointerInput>();
    rt.EnsureSystem<Buttons>();
    return *es;
}

// Returns null when there is no current runtime or it has no EventSystem yet, and never creates
// one, unlike Current.
EventSystem* EventSystem::Find() {
    return engine::Runtime::HasCurrent() ? engine::Runtime::Current().GetSystem<EventSystem>()
                                         : nullptr;
}

void EventSystem::SetMetrics(const ScreenMetrics& m) {
    metrics_ = m.Sanitized();
    // The version must rise before the canvases refit, since ApplyScreen skips when version and
    // scale are both unchanged. Going from 540 by 960 to 540 by 1200 with a scaler matching the
    // width leaves the scale at 1, so only the version reveals the change.
    ++metricsVersion_;
    // Refit everything at once, so code placing objects by screen point right after a resize
    // places them against the new layout.
    for (Canvas* c : canvases_)
        if (c->IsRootCanvas()) c->ApplyScreen();
    // Collected only for the layout work done on the way; the list itself is dropped.
    CanvasWalker::Collect(scratch_);
    scratch_.clear();
}

// --- canvases ----------------------------------------------------------------------------

const std::vector<Canvas*>& EventSystem::Canvases() {
    // A stable insertion sort: a handful of canvases, and unlike std::stable_sort it needs no
    // buffer of its own at each raycast.
    auto before = [](const Canvas* a, const Canvas* b) {
        // Canvases with orders 0, 5, 0 and serials 1, 2, 3 come out by serial as 1, 3, 2.
        if (a->SortOrder() != b->SortOrder()) return a->SortOrder() < b->SortOrder();
        return a->EnableSerial() < b->EnableSerial();
    };
    // Callers get a reference to this shared buffer, so another call rewrites the list that an
    // earlier caller still holds.
    sorted_.clear();
    for (Canvas* c : canvases_)
        sorted_.insert(std::upper_bound(sorted_.begin(), sorted_.end(), c, before), c);
    return sorted_;
}

void EventSystem::AddCanvas(Canvas* c) {
    // A second entry for the same canvas would have its whole tree walked and drawn twice.
    if (std::find(canvases_.begin(), canvases_.end(), c) == canvases_.end()) canvases_.push_back(c);
}

void EventSystem::RemoveCanvas(Canvas* c) {
    canvases_.erase(std::remove(canvases_.begin(), canvases_.end(), c), canvases_.end());
}

// --- raycast -----------------------------------------------------------------------------

engine::GameObject* EventSystem::Raycast(engine::Vector2 screenPoint) {
    // Collecting also updates the layout, so the test uses current positions. The list ends with
    // the frontmost graphic, hence the reverse walk. Groups that are not interactable are still
    // hit here; only blocksRaycasts and RaycastTarget let the point through to what lies behind.
    CanvasWalker::Collect(scratch_);
    for (auto it = scratch_.rbegin(); it != scratch_.rend(); ++it) {
        if (!it->group.blocksRaycasts || !it->graphic->RaycastTarget()) continue;
        if (it->graphic->HitTest(screenPoint)) return it->graphic->gameObject();
    }
    return nullptr;
}

// --- routing -----------------------------------------------------------------------------

void EventSystem::Process(const PointerEvent& e) {
    // A handler may send pointer events itself. Routing them at once could erase the PointerState
    // that the running call still refers to, so they wait and are routed in order once it has
    // finished.
    if (routing_) {
        deferred_.push_back(e);
        return;
    }
    routing_ = true;
    Route(e);
    while (!deferred_.empty()) {
        // Copied out before the pop, which destroys the queued element.
        PointerEvent next = deferred_.front();
        deferred_.pop_front();
        Route(next);
    }
    routing_ = false;
}

void EventSystem::PointerDown(int id, engine::Vector2 position, PointerButton button) {
    Process({PointerEvent::Type::Down, id, position, button});
}

void EventSystem::PointerMove(int id, engine::Vector2 position) {
    // The button is only a filler here and for up and cancel; Route reads it on a down alone.
    Process({PointerEvent::Type::Move, id, position, PointerButton::Left});
}

void EventSystem::PointerUp(int id, engine::Vector2 position) {
    Process({PointerEvent::Type::Up, id, position, PointerButton::Left});
}

void EventSystem::PointerCancel(int id) {
    auto it = pointers_.find(id);
    // A cancel brings no position, so the last known one is used. If the id is still unknown when
    // the event is routed, Route ignores it.
    engine::Vector2 at = it != pointers_.end() ? it->second.data.position : engine::Vector2{};
    Process({PointerEvent::Type::Cancel, id, at, PointerButton::Left});
}

void EventSystem::CancelAll() {
    // The ids are copied first because each cancel can erase its entry from the map being read.
    std::vector<int> ids;
    for (const auto& [id, s] : pointers_)
        ids.push_back(id);
    for (int id : ids)
        PointerCancel(id);
}

const PointerEventData* EventSystem::Pointer(int id) const {
    auto it = pointers_.find(id);
    // Null unless that pointer is down. The address points into the stored state, so it must not
    // be kept past the up or cancel.
    return it == pointers_.end() ? nullptr : &it->second.data;
}

void EventSystem::Route(const PointerEvent& e) {
    auto it = pointers_.find(e.pointerId);
    switch (e.type) {
        case PointerEvent::Type::Down: {
            // A second down without an up: the first touch ended unseen.
            if (it != pointers_.end()) {
                // Released as cancelled, so the old press gets its up and any drag its end, but no
                // click. The entry is then erased so that the new touch starts from a fresh state.
                Release(it->second, nullptr, true);
                pointers_.erase(it);
            }
            PointerState& s = pointers_[e.pointerId];
            s.data.pointerId = e.pointerId;
            s.data.position = s.data.pressPosition = e.position;
            s.data.button = e.button;
            Down(s, Raycast(e.position));
            break;
        }
        case PointerEvent::Type::Move:
            if (it != pointers_.end()) Move(it->second, e.position);
            break;
        case PointerEvent::Type::Up:
        case PointerEvent::Type::Cancel:
            if (it == pointers_.end()) break;
            {
                const bool cancelled = e.type == PointerEvent::Type::Cancel;
                // The delta needs the old position, so it is taken before the overwrite.
                it->second.data.delta = e.position - it->second.data.position;
                it->second.data.position = e.position;
                Release(it->second, cancelled ? nullptr : Raycast(e.position), cancelled);
            }
            // Erased only after the callbacks, as Release works on a reference to this entry.
            pointers_.erase(it);
            break;
    }
}

// Copies the held references into the event data again before callbacks, so handlers get what the
// references yield now, not what they yielded at the press.
void EventSystem::Refresh(PointerState& s) {
    s.data.pointerPress = s.press.Get();
    s.data.rawPointerPress = s.rawPress.Get();
    s.data.pointerDrag = s.drag.Get();
}

void EventSystem::Down(PointerState& s, engine::GameObject* hit) {
    s.data.delta = {};
    s.data.dragging = false;
    s.data.eligibleForClick = true;
    s.data.used = false;
    s.data.pointerCurrentRaycast = hit;
    s.rawPress = hit;

    // A down handler is preferred over a click handler. Release clicks only if the click handler
    // under the pointer is this same object, so when the two are different objects no click
    // follows.
    engine::GameObject* press = ExecuteEvents::GetEventHandler<IPointerDownHandler>(hit);
    if (!press) press = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit);
    engine::GameObject* drag = ExecuteEvents::GetEventHandler<IDragHandler>(hit);
    s.press = press;
    s.drag = drag;
    s.data.useDragThreshold = true;
    // One drag handler that declines the threshold turns it off for the whole object.
    if (drag)
        for (const auto& c : drag->Components())
            if (auto* h = engine::FastCast<IDragHandler>(c.get()); h && !h->UseDragThreshold())
                s.data.useDragThreshold = false;
    Refresh(s);
    if (press)
        ExecuteEvents::Execute<IPointerDownHandler>(
            press, "OnPointerDown", [&](IPointerDownHandler& h) { h.OnPointerDown(s.data); });
}

void EventSystem::Move(PointerState& s, engine::Vector2 position) {
    s.data.delta = position - s.data.position;
    s.data.position = position;
    // Moves do no raycast, so the hit from the press is cleared rather than passed on as if it
    // were current.
    s.data.pointerCurrentRaycast = nullptr;
    if (s.data.delta == engine::Vector2{}) return;
    engine::GameObject* drag = s.drag.Get();
    if (!drag) return;
    Refresh(s);
    if (!s.data.dragging) {
        const float threshold = s.data.useDragThreshold ? dragThreshold_ : 0.0f;
        // Measured from the press position, so slow small steps add up. With a threshold of 10, an
        // offset of (6, 8) starts the drag, since 100 is not below 100.
        if ((position - s.data.pressPosition).SqrMagnitude() < threshold * threshold) return;
        s.data.dragging = true;
        ExecuteEvents::Execute<IBeginDragHandler>(
            drag, "OnBeginDrag", [&](IBeginDragHandler& h) { h.OnBeginDrag(s.data); });
        engine::GameObject* press = s.press.Get();
        // When another object takes the drag, the pressed one gets its up now and loses its click;
        // clearing the reference keeps Release from sending a second up. An object that handles
        // both keeps its press and can still be clicked.
        if (press && press != drag) {
            ExecuteEvents::Execute<IPointerUpHandler>(
                press, "OnPointerUp", [&](IPointerUpHandler& h) { h.OnPointerUp(s.data); });
            s.data.eligibleForClick = false;
            s.press.Reset();
        }
        Refresh(s);
    }
    ExecuteEvents::Execute<IDragHandler>(drag, "OnDrag",
                                         [&](IDragHandler& h) { h.OnDrag(s.data); });
}

void EventSystem::Release(PointerState& s, engine::GameObject* hit, bool cancelled) {
    s.data.pointerCurrentRaycast = hit;
    Refresh(s);
    engine::GameObject* press = s.press.Get();
    if (press) {
        ExecuteEvents::Execute<IPointerUpHandler>(
            press, "OnPointerUp", [&](IPointerUpHandler& h) { h.OnPointerUp(s.data); });
        // A click needs the release to land on the pressed object's own click handler; a cancel or
        // a release elsewhere gives only the up.
        if (!cancelled && s.data.eligibleForClick &&
            ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit) == press)
            ExecuteEvents::Execute<IPointerClickHandler>(
                press, "OnPointerClick",
                [&](IPointerClickHandler& h) { h.OnPointerClick(s.data); });
    }
    // The drag ends after the up and click, also on a cancel. The dragging flag stays set until
    // then, so those handlers can tell that a drag was under way.
    if (s.data.dragging)
        if (engine::GameObject* drag = s.drag.Get())
            ExecuteEvents::Execute<IEndDragHandler>(
                drag, "OnEndDrag", [&](IEndDragHandler& h) { h.OnEndDrag(s.data); });
    s.data.dragging = false;
}

// Presses the target without a raycast, so it is reached even when something covers it. The state
// is local and never enters the pointer map, which leaves real touches alone, and both callbacks'
// steps are done before this returns.
void EventSystem::Tap(engine::GameObject* target) {
    if (!target) return;
    PointerState s;
    s.data.pointerId = kScriptedTap;
    if (const RectTransform* rt = target->GetComponent<RectTransform>())
        s.data.position = rt->ScreenRect().Center();
    s.data.pressPosition = s.data.position;
    Down(s, target);
    Release(s, target, false);
}

}  // namespace ui
