#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/engine/System.h"
#include "platform/engine/Vector2.h"
#include "platform/ui/CanvasWalker.h"
#include "platform/ui/PointerEvent.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/ScreenMetrics.h"

namespace engine {
class GameObject;
}

namespace ui {

class Canvas;

// The UI's share of a runtime: the screen metrics, the enabled canvases and the routing of
// pointers to the objects that receive them. One per runtime, created on first use.
//
// Routing, per pointer id (each finger and the mouse separately):
//   down   raycast: the topmost raycast-target graphic under the point (higher canvas sort
//          order first, then later in hierarchy order), skipping disabled graphics, inactive
//          objects and those under a canvas group that does not block raycasts. The hit object
//          or its nearest ancestor with a down handler receives OnPointerDown (with none, the
//          nearest with a click handler becomes the pressed object). The nearest with a drag
//          handler becomes the drag target.
//   move   once the pointer has moved the drag threshold from where it went down (at once for
//          targets that opt out), the drag target gets OnBeginDrag, then OnDrag on every move,
//          wherever the pointer is. A drag that starts on another object than the pressed one
//          releases the press (OnPointerUp, no click).
//   up     the pressed object gets OnPointerUp wherever the pointer is; then OnPointerClick if
//          the pointer is released over that same object; then the drag target OnEndDrag.
//   cancel like up without the click.
// Objects under a non-interactable canvas group still catch the pointer but receive nothing.
// Events raised from inside a handler are routed after the current one finishes.
class EventSystem final : public engine::System {
public:
    // The pointer id of taps made by code (Buttons::Press).
    static constexpr int kScriptedTap = -100;
    // Pixels a pointer moves before a drag begins.
    static constexpr float kDefaultDragThreshold = 10.0f;

    static EventSystem& Current();  // of the current runtime, created on first use
    static EventSystem* Find();     // null when the runtime has none yet

    const ScreenMetrics& Metrics() const { return metrics_; }
    void SetMetrics(const ScreenMetrics& m);
    unsigned MetricsVersion() const { return metricsVersion_; }

    // Enabled canvases in draw order (ascending sort order, ties in enable order).
    const std::vector<Canvas*>& Canvases();
    void AddCanvas(Canvas* c);
    void RemoveCanvas(Canvas* c);
    uint64_t NextCanvasSerial() { return ++canvasSerial_; }

    // The object of the topmost graphic that takes the pointer at this screen point, or null.
    engine::GameObject* Raycast(engine::Vector2 screenPoint);

    // Route at once. The window and scripts push into PointerInput instead, which routes at
    // the start of the next frame; these are for it and for tests and tools.
    void Process(const PointerEvent& e);
    void PointerDown(int id, engine::Vector2 position, PointerButton button = PointerButton::Left);
    void PointerMove(int id, engine::Vector2 position);
    void PointerUp(int id, engine::Vector2 position);
    void PointerCancel(int id);
    // Releases every held pointer without clicks (the window lost focus).
    void CancelAll();

    // A down and up on this very object, routed as a finger on it would be, but without a
    // raycast (nothing in front can take it). The position is the centre of its rect.
    void Tap(engine::GameObject* target);

    bool IsPointerDown(int id) const { return pointers_.count(id) != 0; }
    int PointersDown() const { return static_cast<int>(pointers_.size()); }
    // The event data of a held pointer, or null.
    const PointerEventData* Pointer(int id) const;

    float DragThreshold() const { return dragThreshold_; }
    void SetDragThreshold(float pixels) { dragThreshold_ = pixels > 0 ? pixels : 0; }

private:
    struct PointerState {
        PointerEventData data;
        engine::Ref<engine::GameObject> press, rawPress, drag;
    };

    void Route(const PointerEvent& e);
    void Down(PointerState& s, engine::GameObject* hit);
    void Move(PointerState& s, engine::Vector2 position);
    void Release(PointerState& s, engine::GameObject* hit, bool cancelled);
    static void Refresh(PointerState& s);

    ScreenMetrics metrics_;
    unsigned metricsVersion_ = 1;

    std::vector<Canvas*> canvases_;
    std::vector<Canvas*> sorted_;
    uint64_t canvasSerial_ = 0;

    std::map<int, PointerState> pointers_;
    std::deque<PointerEvent> deferred_;
    bool routing_ = false;
    float dragThreshold_ = kDefaultDragThreshold;

    std::vector<CanvasWalker::Entry> scratch_;
};

}  // namespace ui
