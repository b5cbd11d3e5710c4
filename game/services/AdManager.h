#pragma once

#include <functional>
#include <string>

#include "game/services/InterstitialState.h"
#include "game/services/RewardedRequest.h"
#include "platform/rx/Subscription.h"

namespace ThirdParty {

// What game code calls for an ad: it names each request with a placement, asks the service
// manager for the ad, waits for the outcome, reports the view to analytics and calls the
// caller back. It serves one request of each format at a time: a second one before the first
// is over replaces its placement and callback.
class AdManager {
public:
    using InterstitialCallback = std::function<void(const std::string& placement)>;
    using RewardedCallback = std::function<void(bool completed)>;
    using ClosedCallback = std::function<void()>;

    AdManager() = default;
    ~AdManager();
    AdManager(const AdManager&) = delete;
    AdManager& operator=(const AdManager&) = delete;

    // The callback runs exactly once, with the placement, when the request is over: the ad was
    // shown and closed, or could not be shown (refused by the interval, not loaded, failed to
    // display). The ad comes 0.2 s of game time after the request, when the interval allows.
    void ShowInterstitial(const std::string& adType, InterstitialCallback callback);
    // callback(true) when the reward was earned, callback(false) when no ad could be shown.
    // A video closed before the reward calls no callback; a screen that must go on anyway
    // (a retry that retries without the reward) passes `onClosed`, called in that case only.
    void ShowRewarded(const std::string& adType, RewardedCallback callback,
                      ClosedCallback onClosed = {});

    const std::string& AdType() const { return adType; }
    bool InterstitialPending() const { return m_StateListener.Active(); }
    bool RewardedPending() const { return m_Rewarded.Pending(); }

private:
    void OnInterstitialState(InterstitialState state);
    void InterstitialOver(InterstitialState state);

    std::string adType;
    InterstitialCallback AdInterstitialCallback;
    RewardedCallback AdRewardedCallback;
    ClosedCallback m_RewardedClosed;
    rx::Subscription m_StateListener;
    RewardedRequest m_Rewarded;
    bool m_Requesting = false;  // inside the service manager's interstitial call
};

}  // namespace ThirdParty
