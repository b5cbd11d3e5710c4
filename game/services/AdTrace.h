#pragma once

#include <functional>
#include <string>

#include "platform/sdk/AdMediation.h"

namespace ThirdParty {

// How each ad request ended, told to whoever listens (the simulator's trace): its format, its
// placement, the answer ("watched", "closed" or "failed") and, when the request did not end
// the ordinary way, why:
//   "interval"   refused: the last interstitial closed less than AdInterval seconds ago
//   "not_ready"  no ad was loaded (or the wait ended on a background load)
//   "display"    the ad failed to display
//   "skip"       granted without an ad (the SkipReward debug switch)
class AdTrace {
public:
    static constexpr const char* Interval = "interval";
    static constexpr const char* NotReady = "not_ready";
    static constexpr const char* Display = "display";
    static constexpr const char* Skip = "skip";

    struct Outcome {
        sdk::AdFormat format = sdk::AdFormat::Interstitial;
        std::string placement;
        sdk::AdEnding answer = sdk::AdEnding::Watched;
        std::string reason;  // empty when there is nothing to add
    };
    using Observer = std::function<void(const Outcome&)>;
    static void SetObserver(Observer observer);
    static void Report(const Outcome& outcome);
};

}  // namespace ThirdParty
