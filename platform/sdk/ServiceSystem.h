#pragma once

#include "platform/engine/System.h"

namespace engine {
class Runtime;
}

namespace sdk {

// The services' share of a frame, first thing in it: the work workers handed back
// (MainThreadQueue), the ad mediation's timers on the real clock, and, once a second, the
// reminders that came due.
class ServiceSystem final : public engine::System {
public:
    // Adds the system to the runtime once.
    static ServiceSystem* Install(engine::Runtime& runtime);
    void OnInput() override;

private:
    double nextReminderCheck_ = 0;
};

}  // namespace sdk
