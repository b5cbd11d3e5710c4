#pragma once

#include <memory>

#include "game/services/AppLovinConfig.h"
#include "game/services/InterstitialState.h"
#include "game/services/ObservableEvent.h"
#include "game/services/RewardedState.h"
#include "platform/engine/Component.h"

namespace ThirdParty {

// The advertising state. Every setter stores the value and then raises its event with it,
// also when the value did not change; the presenter drives reloads from those events.
class AppLovinModel final : public engine::Component {
public:
    // Designer-set; only the production configuration is used, in every build.
    std::shared_ptr<AppLovinConfig> devConfig, prodConfig;
    // Debug switch: rewarded requests succeed without an ad.
    bool SkipReward = false;

    bool IsInitialized = false;  // initialisation was requested
    float LastTimeShowAds = 0;   // game clock when the last interstitial closed

    BoolEvent OnIsShowBanner;
    IntEvent OnInterstisialRetryAttempt;
    InterStateEvent OnInterstitialState;
    IntEvent OnRewardedRetryAttempt;
    RewardedStateEvent OnRewardedState;
    BoolEvent RewardedAdCallback;  // the outcome of a rewarded request

    bool IsShowBanner() const { return isShowBanner_; }
    void SetIsShowBanner(bool v);
    int InterstisialRetryAttempt() const { return interstisialRetryAttempt_; }
    void SetInterstisialRetryAttempt(int v);
    InterstitialState GetInterstitialState() const { return interstitialState_; }
    void SetInterstitialState(InterstitialState v);
    int RewardedRetryAttempt() const { return rewardedRetryAttempt_; }
    void SetRewardedRetryAttempt(int v);
    RewardedState GetRewardedState() const { return rewardedState_; }
    void SetRewardedState(RewardedState v);

    // Loads both configurations from the content when the designer set none.
    void Awake() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    bool isShowBanner_ = false;
    int interstisialRetryAttempt_ = 0;
    InterstitialState interstitialState_ = InterstitialState::NotReady;
    int rewardedRetryAttempt_ = 0;
    RewardedState rewardedState_ = RewardedState::NotReady;
};

}  // namespace ThirdParty
