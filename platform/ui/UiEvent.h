#pragma once

#include <functional>
#include <map>
#include <memory>

namespace ui {

// The listener list of a widget (a button's click, a toggle's or slider's value change).
// Listeners run synchronously in the order they were added. One removed by an earlier
// listener during the same call is skipped; one added during a call runs from the next call.
template <class... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;

    UiEvent() : state_(std::make_shared<State>()) {}

    // Returns an id for RemoveListener.
    int AddListener(Listener fn) {
        int id = state_->nextId++;
        if (fn) state_->listeners.emplace(id, std::move(fn));
        return id;
    }
    void RemoveListener(int id) { state_->listeners.erase(id); }
    void RemoveAllListeners() { state_->listeners.clear(); }
    int ListenerCount() const { return static_cast<int>(state_->listeners.size()); }

    void Invoke(Args... args) const {
        // The state is held here: a listener may destroy the widget that owns this event.
        std::shared_ptr<State> state = state_;
        auto snapshot = state->listeners;
        for (auto& [id, fn] : snapshot)
            if (state->listeners.count(id)) fn(args...);
    }

private:
    struct State {
        std::map<int, Listener> listeners;
        int nextId = 1;
    };
    std::shared_ptr<State> state_;
};

}  // namespace ui
