#pragma once

#include <functional>
#include <string>

#include "platform/engine/Component.h"

namespace engine {
class GameObject;
}

namespace TavrikBattle {

// The name a screen element goes by (the HUD's field name), for scripts and the trace.
class UiName final : public engine::Component {
public:
    std::string Name;
    bool WantsFrameCallbacks() const override { return false; }
};

// How the screen tells what it does: a named element shown or hidden, a label's text set to
// something new, a button's interactable flag changed. The simulator's trace listens; nothing
// else needs to.
class UiTrace {
public:
    enum class Kind { Active, Text, Interactable };
    struct Change {
        std::string name;
        Kind kind = Kind::Active;
        bool flag = false;  // Active, Interactable
        std::string text;   // Text: the rich text as set
    };
    using Observer = std::function<void(const Change&)>;
    static void SetObserver(Observer observer);

    static void Name(engine::GameObject* go, std::string name);
    // The element's name, or null for an object that has none.
    static const std::string* NameOf(const engine::GameObject* go);

    // Shows or hides an object; a named one that changes is reported.
    static void SetActive(engine::GameObject* go, bool active);
    static void TextChanged(const engine::GameObject* go, const std::string& text);
    static void InteractableChanged(const engine::GameObject* go, bool interactable);
};

}  // namespace TavrikBattle
