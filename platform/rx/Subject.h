#pragma once

#include <functional>
#include <map>
#include <memory>

#include "platform/rx/Subscription.h"

namespace rx {

// A stream of values: every OnNext reaches the current observers synchronously, in the order
// they subscribed.
template <class T>
class Subject {
public:
    using Observer = std::function<void(const T&)>;

    Subject() : state_(std::make_shared<State>()) {}

    Subscription Subscribe(Observer fn) {
        int id = state_->nextId++;
        state_->observers.emplace(id, std::move(fn));
        std::weak_ptr<State> weak = state_;
        return Subscription([weak, id] {
            if (auto s = weak.lock()) s->observers.erase(id);
        });
    }

    void OnNext(const T& value) {
        // snapshot: an observer may subscribe or dispose while we walk
        auto observers = state_->observers;
        for (auto& [id, fn] : observers)
            if (state_->observers.count(id)) fn(value);
    }

    bool HasObservers() const { return !state_->observers.empty(); }
    size_t ObserverCount() const { return state_->observers.size(); }

private:
    struct State {
        std::map<int, Observer> observers;
        int nextId = 1;
    };
    std::shared_ptr<State> state_;
};

// An observable value: subscribers get the current value at once and every change after.
template <class T>
class ReactiveProperty {
public:
    ReactiveProperty() = default;
    explicit ReactiveProperty(T initial) : value_(std::move(initial)) {}

    const T& Value() const { return value_; }
    void SetValue(T v) {
        if (v == value_) return;
        value_ = std::move(v);
        subject_.OnNext(value_);
    }
    // Publishes even when the value did not change.
    void SetValueAndForceNotify(T v) {
        value_ = std::move(v);
        subject_.OnNext(value_);
    }
    Subscription Subscribe(typename Subject<T>::Observer fn) {
        fn(value_);
        return subject_.Subscribe(std::move(fn));
    }
    // Changes only, without the current value.
    Subscription SubscribeChanges(typename Subject<T>::Observer fn) {
        return subject_.Subscribe(std::move(fn));
    }

private:
    T value_{};
    Subject<T> subject_;
};

}  // namespace rx
