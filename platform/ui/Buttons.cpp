/*
 * Lets code press widgets by name or by object, through the event system's tap. Names map to lists
 * of object references held in the current runtime's Buttons, which the static methods reach
 * through Current. Press(name) resolves the name with Find, then Press(object) checks that the
 * object can be clicked before tapping it, and reports why when it cannot. Find and the scene
 * unload both prune objects that are gone.
 */
#include "platform/ui/Buttons.h"

#include "platform/engine/FastCast.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/ExecuteEvents.h"
#include "platform/ui/IPointerClickHandler.h"
#include "platform/ui/Selectable.h"

namespace ui {

namespace {
// The first object under `go` (depth first) that takes clicks.
engine::GameObject* ClickableBelow(engine::GameObject* go) {
    for (engine::Transform* child : go->transform()->Children()) {
        engine::GameObject* c = child->gameObject();
        // Skips the whole branch, as nothing under an inactive object is active in the hierarchy.
        if (!c->ActiveInHierarchy()) continue;
        // The handler may be found on a parent, so comparing with c accepts only an object that
        // takes the click itself.
        if (ExecuteEvents::GetEventHandler<IPointerClickHandler>(c) == c) return c;
        if (engine::GameObject* below = ClickableBelow(c)) return below;
    }
    return nullptr;
}
}  // namespace

Buttons& Buttons::Current() {
    EventSystem::Current();  // brings the UI's systems up together
    return *engine::Runtime::Current().GetSystem<Buttons>();
}

void Buttons::Register(std::string name, engine::GameObject* target) {
    RegisterAll(std::move(name), {target});
}

void Buttons::RegisterAll(std::string name, const std::vector<engine::GameObject*>& targets) {
    std::vector<engine::Ref<engine::GameObject>> refs;
    for (engine::GameObject* go : targets)
        if (go) refs.emplace_back(go);
    // Replaces an earlier registration of the name. A list left empty makes Find drop the name and
    // search the runtime instead.
    Current().names_[std::move(name)] = std::move(refs);
}

void Buttons::Unregister(std::string_view name) {
    auto& names = Current().names_;
    if (auto it = names.find(name); it != names.end()) names.erase(it);
}

engine::GameObject* Buttons::Find(std::string_view name) {
    auto& names = Current().names_;
    if (auto it = names.find(name); it != names.end()) {
        auto& targets = it->second;
        std::erase_if(targets, [](const auto& ref) { return !ref || ref->IsDestroyed(); });
        for (const auto& ref : targets)
            if (ref->ActiveInHierarchy()) return ref.Get();
        // All are inactive. Returning one anyway lets Press answer Inactive instead of NotFound.
        if (!targets.empty()) return targets.front().Get();
        names.erase(it);  // its objects are gone
    }
    return engine::Runtime::Current().Find(name);
}

Buttons::PressResult Buttons::Press(std::string_view name) {
    return Press(Find(name));
}

Buttons::PressResult Buttons::Press(engine::GameObject* target) {
    if (!target || target->IsDestroyed()) return PressResult::NotFound;
    if (!target->ActiveInHierarchy()) return PressResult::Inactive;
    if (!ExecuteEvents::GroupsAllowInteraction(target)) return PressResult::NotInteractable;
    // The object itself or the widget it sits in; else a widget inside it (a screen element
    // registered by its root).
    engine::GameObject* clicked = ExecuteEvents::GetEventHandler<IPointerClickHandler>(target);
    // Both are moved to the widget found below, so the tap goes to it and not to its container.
    // When a handler was found at or above the target, the tap stays on the target.
    if (!clicked) target = clicked = ClickableBelow(target);
    if (!clicked) return PressResult::NotFound;
    // An enabled Selectable that is not interactable blocks the press; a disabled one does not,
    // and neither does its absence.
    for (const auto& c : clicked->Components())
        if (auto* s = engine::FastCast<Selectable>(c.get());
            s && s->Enabled() && !s->IsInteractable())
            return PressResult::NotInteractable;
    EventSystem::Current().Tap(target);
    // Says that the tap was sent, not that a listener ran.
    return PressResult::Pressed;
}

const char* Buttons::ResultName(PressResult r) {
    switch (r) {
        case PressResult::Pressed:
            return "pressed";
        case PressResult::NotFound:
            return "not found";
        case PressResult::Inactive:
            return "inactive";
        case PressResult::NotInteractable:
            return "not interactable";
    }
    return "unknown";
}

void Buttons::OnSceneUnloaded() {
    for (auto it = names_.begin(); it != names_.end();) {
        std::erase_if(it->second, [](const auto& ref) { return !ref; });
        // erase returns the next entry, so the loop header has no increment.
        it = it->second.empty() ? names_.erase(it) : std::next(it);
    }
}

}  // namespace ui
