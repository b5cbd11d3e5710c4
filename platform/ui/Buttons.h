#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/engine/System.h"

namespace engine {
class GameObject;
}

namespace ui {

// Pressing widgets by name, for scripts and tools ({"press":"StartInfo"}). A name is looked up
// among the registered names first (a screen registers its elements by field name), then as
// the name of an active object. The press is a tap on that object (or, when nothing on it or
// above it takes clicks, on the first widget inside it) through the EventSystem, so it takes
// the path a finger does: pointer down, up and click, with the widget's interactable checks.
// It happens at once, not at the next input step. One registry per runtime.
//
// A name may stand for several objects (the buttons bound to one handler): the press goes to
// the first of them that is shown, and reports the state of the first when none is.
class Buttons final : public engine::System {
public:
    enum class PressResult { Pressed, NotFound, Inactive, NotInteractable };

    static void Register(std::string name, engine::GameObject* target);
    // Replaces what the name stood for with these objects, in this order.
    static void RegisterAll(std::string name, const std::vector<engine::GameObject*>& targets);
    static void Unregister(std::string_view name);
    // The first shown object registered under that name, else the first registered one still
    // there, else an active object of that name, else null.
    static engine::GameObject* Find(std::string_view name);

    static PressResult Press(std::string_view name);
    static PressResult Press(engine::GameObject* target);
    // "pressed", "not found", "inactive", "not interactable"
    static const char* ResultName(PressResult r);

    void OnSceneUnloaded() override;

private:
    static Buttons& Current();
    std::map<std::string, std::vector<engine::Ref<engine::GameObject>>, std::less<>> names_;
};

}  // namespace ui
