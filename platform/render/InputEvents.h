#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/engine/Vector2.h"

namespace render {

// A finger or the mouse, in screen pixels from the bottom-left corner. The mouse (its left
// button) is pointer -1; touches count from 0 in the order fingers come down (a lifted
// finger's number is reused), as component engines number them.
struct PointerEvent {
    enum class Type { Down, Move, Up, Cancel };
    static constexpr int kMouse = -1;
    Type type = Type::Down;
    int pointerId = kMouse;
    engine::Vector2 position;
    bool touch = false;
};

struct KeyEvent {
    int keyCode = 0;   // SDL key code (letters and digits are their ASCII codes)
    std::string name;  // "Escape", "F11", "A", ...
    bool down = true;
    bool repeat = false;
};

// The platform-neutral input queue. The window (or a headless script) queues events at any
// time; they reach the listeners at the start of the next frame, which is when the engine
// dispatches input. A Move is only sent while that pointer is down.
class InputEvents {
public:
    using PointerListener = std::function<void(const PointerEvent&)>;
    using KeyListener = std::function<void(const KeyEvent&)>;

    int AddPointerListener(PointerListener fn);
    int AddKeyListener(KeyListener fn);
    void RemoveListener(int id);

    void Queue(const PointerEvent& e);
    void Queue(const KeyEvent& e);
    // Delivers every queued event in order; called by the render system's input hook.
    void Dispatch();
    size_t Pending() const { return queue_.size(); }

    void RequestQuit() { quit_ = true; }
    bool QuitRequested() const { return quit_; }
    void ClearQuit() { quit_ = false; }

    // The last position of any pointer (the mouse also while hovering).
    engine::Vector2 PointerPosition() const { return pointerPosition_; }
    void SetHoverPosition(engine::Vector2 p) { pointerPosition_ = p; }
    bool IsPointerDown(int pointerId) const { return down_.count(pointerId) > 0; }
    int PointersDown() const { return static_cast<int>(down_.size()); }

private:
    struct Queued {
        bool isKey = false;
        PointerEvent pointer;
        KeyEvent key;
    };
    std::vector<Queued> queue_;
    std::map<int, PointerListener> pointerListeners_;
    std::map<int, KeyListener> keyListeners_;
    std::set<int> down_;
    engine::Vector2 pointerPosition_;
    int nextId_ = 1;
    bool quit_ = false;
};

}  // namespace render
