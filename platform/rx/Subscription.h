#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/Component.h"

namespace rx {

// A handle to a subscription. Dispose() ends it; dropping the handle does not.
class Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::function<void()> dispose)
        : dispose_(std::make_shared<std::function<void()>>(std::move(dispose))) {}

    void Dispose() {
        if (dispose_ && *dispose_) {
            auto fn = std::move(*dispose_);
            *dispose_ = nullptr;
            fn();
        }
    }
    bool Active() const { return dispose_ && *dispose_; }

    // Disposes this subscription when `owner` is destroyed.
    Subscription& AddTo(engine::Component* owner);

private:
    std::shared_ptr<std::function<void()>> dispose_;
};

// Holds subscriptions of an object and disposes them when the object is destroyed.
class DisposeOnDestroy final : public engine::Component {
public:
    void Add(Subscription s) { subscriptions_.push_back(std::move(s)); }
    void OnDestroy() override {
        for (auto& s : subscriptions_)
            s.Dispose();
        subscriptions_.clear();
    }
    bool WantsFrameCallbacks() const override { return false; }

private:
    std::vector<Subscription> subscriptions_;
};

}  // namespace rx
