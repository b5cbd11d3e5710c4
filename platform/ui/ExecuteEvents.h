#pragma once

#include <exception>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/engine/FastCast.h"
#include "platform/engine/GameObject.h"

namespace ui {

// Delivery of pointer events to handler components. An object receives when it is active and
// no enabled canvas group above it (up to one that ignores its parents) is non-interactable;
// a handler component receives when it is also enabled. A handler that throws is logged and
// the others still run.
class ExecuteEvents {
public:
    static bool CanReceive(const engine::GameObject* go);
    static bool GroupsAllowInteraction(const engine::GameObject* go);

    // Calls `fn(handler&)` on every receiving component of `go` that implements H, in component
    // order. True when there was one.
    template <class H, class F>
    static bool Execute(engine::GameObject* go, std::string_view method, F&& fn);

    // `go` or its nearest ancestor with a receiving H handler (null when none).
    template <class H>
    static engine::GameObject* GetEventHandler(engine::GameObject* go);

    // Execute on GetEventHandler<H>(go); returns the object that handled it (or null).
    template <class H, class F>
    static engine::GameObject* ExecuteHierarchy(engine::GameObject* go, std::string_view method,
                                                F&& fn) {
        engine::GameObject* target = GetEventHandler<H>(go);
        if (target) Execute<H>(target, method, fn);
        return target;
    }

private:
    template <class H>
    static bool HasHandler(const engine::GameObject* go);
    static void ReportException(const engine::Component* c, std::string_view method,
                                const std::exception& e);
};

template <class H>
bool ExecuteEvents::HasHandler(const engine::GameObject* go) {
    for (const auto& c : go->Components())
        if (engine::FastCast<H>(c.get()) && !c->IsDestroyed() && c->IsActiveAndEnabled())
            return true;
    return false;
}

template <class H>
engine::GameObject* ExecuteEvents::GetEventHandler(engine::GameObject* go) {
    for (engine::GameObject* o = go; o;
         o = o->transform()->Parent() ? o->transform()->Parent()->gameObject() : nullptr)
        if (HasHandler<H>(o) && CanReceive(o)) return o;
    return nullptr;
}

template <class H, class F>
bool ExecuteEvents::Execute(engine::GameObject* go, std::string_view method, F&& fn) {
    if (!go || go->IsDestroyed() || !CanReceive(go)) return false;
    // Collected first: a handler may add, remove or destroy components.
    struct Target {
        engine::Component* component;
        H* handler;
        std::shared_ptr<bool> alive;
    };
    std::vector<Target> targets;
    for (const auto& c : go->Components())
        if (auto* h = engine::FastCast<H>(c.get()))
            targets.push_back({c.get(), h, c->AliveToken()});
    bool any = false;
    for (Target& t : targets) {
        if (!*t.alive || !t.component->IsActiveAndEnabled()) continue;
        any = true;
        try {
            fn(*t.handler);
        } catch (const std::exception& e) {
            ReportException(t.component, method, e);
        }
    }
    return any;
}

}  // namespace ui
