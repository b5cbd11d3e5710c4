/*
 * Turns the ad model's events into calls on the ad controller. Attach subscribes once; from then
 * on banner changes show or hide the banner, a closed or undisplayable ad is reloaded at once, and
 * a failed load is tried again by a coroutine after a growing wait.
 */
#include "game/services/AppLovinPresenter.h"

#include <algorithm>
#include <cmath>

#include "game/services/AppLovinController.h"
#include "game/services/AppLovinModel.h"

namespace ThirdParty {

namespace {
constexpr int kMaxBackoffExponent = 6;  // 64 s between tries at most
}

// Two to the power of the attempt, so attempt 3 waits 8 seconds, and attempts 6 and 9 both wait
// 64.
float AppLovinPresenter::RetryDelay(int attempt) {
    return std::ldexp(1.0f, std::min(kMaxBackoffExponent, attempt));
}

void AppLovinPresenter::Attach(AppLovinModel& model, AppLovinController& controller) {
    if (attached_) return;
    attached_ = true;
    controller_ = &controller;
    // The listeners may outlive this component, so each tests the reference before using it.
    engine::Ref<AppLovinPresenter> self(this);
    model.OnIsShowBanner.AddListener([self](bool show) {
        if (!self) return;
        if (show)
            self->controller_->ShowBanner();
        else
            self->controller_->HideBanner();
    });
    // The setter raises this event for zero as well, and the test keeps a zero count from starting
    // a wait.
    model.OnInterstisialRetryAttempt.AddListener([self](int n) {
        if (self && n > 0) self->StartCoroutine(self->LoadInterstitialAfter(RetryDelay(n)));
    });
    model.OnInterstitialState.AddListener([self](InterstitialState s) {
        if (self && (s == InterstitialState::FailedToDisplay || s == InterstitialState::Hidden))
            self->controller_->LoadInterstitial();
    });
    model.OnRewardedRetryAttempt.AddListener([self](int n) {
        if (self && n > 0) self->StartCoroutine(self->LoadRewardedAfter(RetryDelay(n)));
    });
    model.OnRewardedState.AddListener([self](RewardedState s) {
        if (self && (s == RewardedState::AdDismissed || s == RewardedState::FailedToDisplay))
            self->controller_->LoadRewardedAd();
    });
}

engine::Routine AppLovinPresenter::LoadInterstitialAfter(float seconds) {
    co_await engine::Seconds{seconds};
    controller_->LoadInterstitial();
}

engine::Routine AppLovinPresenter::LoadRewardedAfter(float seconds) {
    co_await engine::Seconds{seconds};
    controller_->LoadRewardedAd();
}

}  // namespace ThirdParty
