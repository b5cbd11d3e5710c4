/*
 * Loads the ad configurations and holds the ad state that the controller writes. Each setter
 * stores the value first and then invokes its event, so a listener that reads the model sees the
 * new value. The event fires even when the value has not changed.
 */
#include "game/services/AppLovinModel.h"

#include "platform/engine/Resources.h"
#include "platform/sdk/AdMediation.h"

namespace ThirdParty {

void AppLovinModel::Awake() {
    // the designer's switch, or the run's (--ads skip-reward=1)
    SkipReward = SkipReward || sdk::AdMediation::Shared().Settings().skipReward;
    // A production configuration assigned beforehand wins, and then neither part is read from the
    // file.
    if (prodConfig) return;
    auto json = engine::Resources::LoadJson(AppLovinConfig::kResourceName);
    const engine::Json empty = engine::Json::object();
    auto part = [&](const char* name) {
        if (json && json->is_object() && json->contains(name))
            return AppLovinConfig::FromJson((*json)[name]);
        // A missing file or part yields a default configuration instead of null, so code may
        // dereference prodConfig after Awake.
        return AppLovinConfig::FromJson(empty);
    };
    devConfig = part("devConfig");
    prodConfig = part("prodConfig");
}

void AppLovinModel::SetIsShowBanner(bool v) {
    isShowBanner_ = v;
    OnIsShowBanner.Invoke(v);
}

void AppLovinModel::SetInterstisialRetryAttempt(int v) {
    interstisialRetryAttempt_ = v;
    OnInterstisialRetryAttempt.Invoke(v);
}

void AppLovinModel::SetInterstitialState(InterstitialState v) {
    interstitialState_ = v;
    OnInterstitialState.Invoke(v);
}

void AppLovinModel::SetRewardedRetryAttempt(int v) {
    rewardedRetryAttempt_ = v;
    OnRewardedRetryAttempt.Invoke(v);
}

void AppLovinModel::SetRewardedState(RewardedState v) {
    rewardedState_ = v;
    OnRewardedState.Invoke(v);
}

}  // namespace ThirdParty
