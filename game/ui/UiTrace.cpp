/*
 * Passes changes of named screen elements to a single observer shared by the whole program. Name
 * attaches a UiName component, and Report looks it up again for each change, so unnamed elements
 * stay silent. Without an observer a change costs one test.
 */
#include "game/ui/UiTrace.h"

#include "platform/engine/GameObject.h"

namespace TavrikBattle {

namespace {
UiTrace::Observer& CurrentObserver() {
    static UiTrace::Observer observer;
    return observer;
}

void Report(const engine::GameObject* go, UiTrace::Change change) {
    const UiTrace::Observer& observer = CurrentObserver();
    if (!observer) return;
    const std::string* name = UiTrace::NameOf(go);
    if (!name) return;
    change.name = *name;
    observer(change);
}
}  // namespace

void UiTrace::SetObserver(Observer observer) {
    CurrentObserver() = std::move(observer);
}

// Naming an object again replaces its name rather than adding a second component.
void UiTrace::Name(engine::GameObject* go, std::string name) {
    if (!go) return;
    UiName* n = go->GetComponent<UiName>();
    if (!n) n = go->AddComponent<UiName>();
    n->Name = std::move(name);
}

const std::string* UiTrace::NameOf(const engine::GameObject* go) {
    const UiName* n = go ? go->GetComponent<UiName>() : nullptr;
    return n ? &n->Name : nullptr;
}

void UiTrace::SetActive(engine::GameObject* go, bool active) {
    // Compares the object's own flag, not whether its parents are shown, so a repeated call
    // neither acts nor reports.
    if (!go || go->ActiveSelf() == active) return;
    go->SetActive(active);
    Report(go, {{}, Kind::Active, active, {}});
}

void UiTrace::TextChanged(const engine::GameObject* go, const std::string& text) {
    Report(go, {{}, Kind::Text, false, text});
}

void UiTrace::InteractableChanged(const engine::GameObject* go, bool interactable) {
    Report(go, {{}, Kind::Interactable, interactable, {}});
}

}  // namespace TavrikBattle
