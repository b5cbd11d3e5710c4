#pragma once

#include <functional>
#include <map>

#include "platform/engine/Object.h"
#include "platform/rx/Subscription.h"

namespace ThirdParty {

// An event on the service manager's surface: listeners run synchronously, in the order they
// were added, each time the event is invoked. A listener may add or remove listeners; the
// ones removed during an invocation are not called by it any more.
template <class T>
class ObservableEvent {
public:
    using Listener = std::function<void(T)>;

    int AddListener(Listener listener) {
        const int id = nextId_++;
        listeners_.emplace(id, std::move(listener));
        return id;
    }
    void RemoveListener(int id) { listeners_.erase(id); }
    void RemoveAllListeners() { listeners_.clear(); }
    size_t ListenerCount() const { return listeners_.size(); }

    void Invoke(T value) {
        auto snapshot = listeners_;
        for (auto& [id, fn] : snapshot)
            if (listeners_.count(id) && fn) fn(value);
    }

private:
    std::map<int, Listener> listeners_;
    int nextId_ = 1;
};

// A listener on `owner`'s event for as long as the subscription is not disposed; disposing it
// after the owner is gone does nothing.
template <class T, class Owner>
rx::Subscription Listen(Owner* owner, ObservableEvent<T>& event,
                        typename ObservableEvent<T>::Listener listener) {
    const int id = event.AddListener(std::move(listener));
    return rx::Subscription([alive = engine::Ref<Owner>(owner), &event, id] {
        if (alive) event.RemoveListener(id);
    });
}

using BoolEvent = ObservableEvent<bool>;
using IntEvent = ObservableEvent<int>;

}  // namespace ThirdParty
