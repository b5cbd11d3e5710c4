/*
 * Holds one focus flag, true at start, and a map of listeners that Set calls when the flag
 * changes.
 */
#include "platform/sdk/ApplicationFocus.h"

#include <map>

namespace sdk {

namespace {
struct State {
    bool focus = true;
    std::map<int, std::function<void(bool)>> listeners;
    int nextId = 1;
};
State& S() {
    static State s;
    return s;
}
}  // namespace

bool ApplicationFocus::HasFocus() {
    return S().focus;
}

void ApplicationFocus::Set(bool hasFocus) {
    if (S().focus == hasFocus) return;
    S().focus = hasFocus;
    // Runs a copy, so a listener may add or remove listeners without breaking the loop; one
    // removed meanwhile still gets this call.
    auto listeners = S().listeners;
    for (auto& [id, fn] : listeners)
        fn(hasFocus);
}

int ApplicationFocus::AddListener(std::function<void(bool hasFocus)> listener) {
    int id = S().nextId++;
    S().listeners.emplace(id, std::move(listener));
    return id;
}

void ApplicationFocus::RemoveListener(int id) {
    S().listeners.erase(id);
}

}  // namespace sdk
