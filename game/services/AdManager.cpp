#include "game/services/AdManager.h"

#include "game/services/AdStandIn.h"
#include "game/services/SendFirebaseEvent.h"

namespace ThirdParty {

AdManager::~AdManager() {
    m_StateListener.Dispose();
    m_ResultListener.Dispose();
    m_DismissListener.Dispose();
}

void AdManager::ShowInterstitial(const std::string& type, InterstitialCallback callback) {
    adType = type;
    AdInterstitialCallback = std::move(callback);
    AdStandIn& ads = AdStandIn::Current();
    // attached exactly once, and only while the request waits
    m_StateListener.Dispose();
    m_StateListener = ads.OnInterstitialState.Subscribe([this](const InterstitialState& state) {
        if (state == InterstitialState::Hidden) SendFirebaseEvent::SendDadPlayInterstitial(adType);
        m_StateListener.Dispose();
        // the callback may start the next request (or reload the scene): take it first
        InterstitialCallback done = std::move(AdInterstitialCallback);
        AdInterstitialCallback = nullptr;
        if (done) done(adType);
    });
    ads.ShowInterstitial(type);
}

void AdManager::ShowRewarded(const std::string& type, RewardedCallback callback,
                             ClosedCallback onClosed) {
    adType = type;
    AdRewardedCallback = std::move(callback);
    m_RewardedClosed = std::move(onClosed);
    AdStandIn& ads = AdStandIn::Current();
    auto detach = [this] {
        m_ResultListener.Dispose();
        m_DismissListener.Dispose();
    };
    m_ResultListener.Dispose();
    m_ResultListener = ads.RewardedAdCallback.Subscribe([this, detach](const bool& result) {
        detach();
        RewardedCallback done = std::move(AdRewardedCallback);
        AdRewardedCallback = nullptr;
        m_RewardedClosed = nullptr;
        if (done) done(result);
    });
    m_DismissListener.Dispose();
    m_DismissListener = ads.OnRewardedState.Subscribe([this, detach](const RewardedState& state) {
        // dismissed with no outcome yet: the video was closed before the reward
        if (state != RewardedState::AdDismissed) return;
        detach();
        AdRewardedCallback = nullptr;
        ClosedCallback closed = std::move(m_RewardedClosed);
        m_RewardedClosed = nullptr;
        if (closed) closed();
    });
    ads.ShowRewardedAd(type);
    SendFirebaseEvent::SendDadPlayReward(adType);
}

}  // namespace ThirdParty
