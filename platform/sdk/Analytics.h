#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/sdk/AnalyticsEvent.h"
#include "platform/sdk/AnalyticsStore.h"

namespace sdk {

// The analytics service: named events with typed parameters, stamped and put in the local
// analytics store of the data folder (AnalyticsStore), and told to listeners (the simulator's
// trace). Collection is on until switched off; events logged while it is off are dropped.
// Main thread only.
class Analytics {
public:
    static void SetAnalyticsCollectionEnabled(bool enabled);
    static bool AnalyticsCollectionEnabled();
    // A gap longer than this between two events starts a new session.
    static void SetSessionTimeoutDuration(std::chrono::seconds timeout);

    static void LogEvent(std::string_view name, std::vector<AnalyticsParameter> params = {});

    // The store in use: made on first use in the data folder (ServiceFiles), in memory when
    // the preference store is; made again when the data folder changed. Its writer thread
    // starts with it, and its file opens with the first event.
    static AnalyticsStore& Store();
    // Writes what is queued (at the end of a run, before a tool reads the file).
    static bool Flush();

    using Listener = std::function<void(const AnalyticsEvent&)>;
    static int AddListener(Listener listener);
    static void RemoveListener(int id);

    // Where timestamps come from (microseconds since 1970); tests pin it. Empty: the clock.
    static void SetClock(std::function<int64_t()> nowMicros);
    // Closes the store and forgets every setting (tests).
    static void Reset();
};

}  // namespace sdk
