/*
 * Finds a UI object by name and taps it, or reports why it cannot. Press by name resolves the
 * object through Find; the other overload then checks that it exists, is active, is allowed by its
 * groups and has something clickable before it sends the tap. The name map can hold entries whose
 * object is gone, which Find and OnSceneUnloaded drop.
 */
#include "platform/ui/Buttons.h"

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
    // An inactive child is skipped with its whole subtree. The comparison with c accepts a child
    // only if it takes clicks itself, not through an object above it.
    for (engine::Transform* child : go->transform()->Children()) {
        engine::GameObject* c = child->gameObject();
        if (!c->ActiveInHierarchy()) continue;
        if (ExecuteEvents::GetEventHandler<IPointerClickHandler>(c) == c) return c;
        if (engine::GameObject* below = ClickableBelow(c)) return below;
    }
    return nullptr;
}
}  // namespace

Buttons& Buttons::Current() {
    // This call must stay first: the next line dereferences what GetSystem returns and counts on
    // the system being there.
    EventSystem::Current();  // brings the UI's systems up together
    return *engine::Runtime::Current().GetSystem<Buttons>();
}

void Buttons::Register(std::string name, engine::GameObject* target) {
    // Registering a name again replaces its earlier target.
    Current().names_[std::move(name)] = target;
}

void Buttons::Unregister(std::string_view name) {
    auto& names = Current().names_;
    if (auto it = names.find(name); it != names.end()) names.erase(it);
}

engine::GameObject* Buttons::Find(std::string_view name) {
    auto& names = Current().names_;
    if (auto it = names.find(name); it != names.end()) {
        if (engine::GameObject* go = it->second.Get()) return go;
        names.erase(it);  // its object is gone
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
    // The target moves only when the search goes downwards. Otherwise the tap stays on the object
    // asked for: pressing a text inside a button taps the text, and the button above it takes the
    // click.
    if (!clicked) target = clicked = ClickableBelow(target);
    if (!clicked) return PressResult::NotFound;
    // Checked before the tap so that the caller learns the reason. A disabled Selectable does not
    // refuse the press here.
    for (const auto& c : clicked->Components())
        if (auto* s = dynamic_cast<Selectable*>(c.get()); s && s->Enabled() && !s->IsInteractable())
            return PressResult::NotInteractable;
    EventSystem::Current().Tap(target);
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
    // erase returns the following entry, so the loop moves on in both cases.
    for (auto it = names_.begin(); it != names_.end();)
        it = it->second ? std::next(it) : names_.erase(it);
}

}  // namespace ui
