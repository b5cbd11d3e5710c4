/*
 * Runs the services' per-frame work on input: queued completions first, then the ad timers, then
 * the reminders when their next check is due.
 */
#include "platform/sdk/ServiceSystem.h"

#include <chrono>

#include "platform/engine/Runtime.h"
#include "platform/sdk/AdMediation.h"
#include "platform/sdk/LocalNotifications.h"
#include "platform/sdk/MainThreadQueue.h"

namespace sdk {

namespace {
constexpr double kReminderCheckInterval = 1.0;
}

ServiceSystem* ServiceSystem::Install(engine::Runtime& runtime) {
    return runtime.EnsureSystem<ServiceSystem>();
}

void ServiceSystem::OnInput() {
    MainThreadQueue::Drain();
    const double now = engine::Runtime::Current().GetClock().unscaledTime;
    AdMediation::Shared().Tick(now);
    if (now >= nextReminderCheck_) {
        // Counted from now, not from the missed time: a check at 10.4 sets the next to 11.4, and a
        // long frame causes one check, not several.
        nextReminderCheck_ = now + kReminderCheckInterval;
        LocalNotifications::Shared().DeliverDue(std::chrono::system_clock::now());
    }
}

}  // namespace sdk
