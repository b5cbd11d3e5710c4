/*
 * Drives the ad mediation and reports what happens through the model. Initialize starts the SDK;
 * when that completes, OnSdkInitialized registers the callbacks, starts the first loads and
 * creates the banner. A show call sets the time scale to 0, and the callback for a closed or
 * failed ad sets it back to 1. Callers learn the outcome from the model's state events and, for
 * rewarded ads, from RewardedAdCallback. The model and its prodConfig must be set before
 * Initialize, since they are used without a null check.
 */
#include "game/services/AppLovinController.h"

#include <charconv>

#include "game/data/ConfigData.h"
#include "game/services/AppLovinModel.h"
#include "game/services/AppLovinPresenter.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/sdk/AdMediation.h"
#include "platform/ui/Selectable.h"

namespace ThirdParty {

namespace {

using engine::Log;
using sdk::AdErrorCodeName;

sdk::AdMediation& Sdk() {
    return sdk::AdMediation::Shared();
}

std::string ShortText(float v) {
    // to_chars writes the shortest text that reads back as the same float, such as "0.5" or "2".
    // It adds no terminating zero, so the string is built up to the returned end pointer.
    char buf[32];
    return std::string(buf, std::to_chars(buf, buf + sizeof buf, v).ptr);
}

}  // namespace

void AppLovinController::Awake() {
    // A model or presenter assigned beforehand is kept; only an empty pointer is filled from the
    // component's own object.
    if (!model) model = GetComponent<AppLovinModel>();
    if (!presenter) presenter = GetComponent<AppLovinPresenter>();
}

void AppLovinController::OnDestroy() {
    // The mediation outlives scenes and engine runs; it must not call into a gone controller.
    Sdk().SetInterstitialCallbacks({});
    Sdk().SetRewardedCallbacks({});
}

void AppLovinController::Initialize() {
    // The SDK may finish after this controller is destroyed, so the callback holds a Ref and tests
    // it instead of capturing `this`.
    engine::Ref<AppLovinController> self(this);
    Sdk().SetSdkKey(model->prodConfig->key);
    Log::Info("appLovin.Initialize() START");
    Sdk().Initialize([self] {
        if (self) self->OnSdkInitialized();
    });
    if (presenter) presenter->Attach(*model, *this);
    // This flag says that Initialize has run, not that the SDK has finished; the end of the SDK's
    // start is known only from the callback.
    model->IsInitialized = true;
}

void AppLovinController::OnSdkInitialized() {
    Log::Info("appLovin.Initialize() END");
    // Each format's callbacks are registered before its first load, so the result of that load
    // reaches the model.
    RegisterInterstitialCallbacks();
    LoadInterstitial();
    RegisterRewardedCallbacks();
    LoadRewardedAd();
    const AppLovinConfig& config = *model->prodConfig;
    if (model->IsInitialized) {
        Sdk().CreateBanner(config.BannerAdUnitId(), config.BannerPosition());
        Sdk().SetBannerBackgroundColor(config.BannerAdUnitId(), config.BannerBackgroundColor());
    }
    // This changes the model and raises its event; ShowBanner is not called here.
    model->SetIsShowBanner(true);
}

void AppLovinController::RegisterInterstitialCallbacks() {
    engine::Ref<AppLovinController> self(this);
    sdk::InterstitialCallbacks cb;
    cb.loaded = [self](const std::string&) {
        if (!self) return;
        Log::Info("MAX Interstitial Ad loaded");
        self->model->SetInterstisialRetryAttempt(0);
        self->model->SetInterstitialState(InterstitialState::Loaded);
    };
    cb.loadFailed = [self](const std::string&, sdk::AdErrorCode code) {
        if (!self) return;
        Log::Error(std::string("MAX Interstitial failed to load with error code: ") +
                   AdErrorCodeName(code));
        self->model->SetInterstitialState(InterstitialState::LoadFailed);
        // No new load starts here. The raised count goes out through the model's event: two
        // failures in a row give 1 and 2, and the next successful load sets it back to 0.
        self->model->SetInterstisialRetryAttempt(self->model->InterstisialRetryAttempt() + 1);
    };
    cb.displayFailed = [self](const std::string&, sdk::AdErrorCode code) {
        if (!self) return;
        Log::Error(std::string("MAX Interstitial failed to display with error code: ") +
                   AdErrorCodeName(code));
        // The show froze the game; an ad that never appeared must not leave it frozen.
        engine::Time::SetTimeScale(1);
        self->model->SetInterstitialState(InterstitialState::FailedToDisplay);
    };
    cb.hidden = [self](const std::string&) {
        if (!self) return;
        Log::Info("MAX Interstitial dismissed");
        // The interval for ShowInterstitialDelay runs from the close. A failed display does not
        // touch this time, so it does not delay the next interstitial. Time and scale are set
        // before the state, so a listener to Hidden finds both up to date.
        self->model->LastTimeShowAds = engine::Time::GameTime();
        engine::Time::SetTimeScale(1);
        self->model->SetInterstitialState(InterstitialState::Hidden);
    };
    Sdk().SetInterstitialCallbacks(std::move(cb));
}

void AppLovinController::RegisterRewardedCallbacks() {
    engine::Ref<AppLovinController> self(this);
    sdk::RewardedCallbacks cb;
    cb.loaded = [self](const std::string&) {
        if (!self) return;
        Log::Info("MAX Rewarded Ad loaded");
        self->model->SetRewardedRetryAttempt(0);
        self->model->SetRewardedState(RewardedState::Loaded);
    };
    cb.loadFailed = [self](const std::string&, sdk::AdErrorCode code) {
        if (!self) return;
        Log::Info(std::string("MAX Rewarded Ad failed to load with error code: ") +
                  AdErrorCodeName(code));
        self->model->SetRewardedState(RewardedState::LoadFailed);
        self->model->SetRewardedRetryAttempt(self->model->RewardedRetryAttempt() + 1);
    };
    cb.displayFailed = [self](const std::string&, sdk::AdErrorCode code) {
        if (!self) return;
        Log::Info(std::string("MAX Rewarded Ad failed to display with error code: ") +
                  AdErrorCodeName(code));
        engine::Time::SetTimeScale(1);
        self->model->SetRewardedState(RewardedState::FailedToDisplay);
        // The failure also answers the caller who is waiting for the reward; the state event alone
        // would not reach a listener of RewardedAdCallback.
        self->model->RewardedAdCallback.Invoke(false);
    };
    cb.displayed = [self](const std::string&) {
        if (!self) return;
        Log::Info("MAX Rewarded Ad displayed");
        self->model->SetRewardedState(RewardedState::AdDisplayed);
    };
    cb.clicked = [self](const std::string&) {
        if (!self) return;
        Log::Info("MAX Rewarded Ad clicked");
        self->model->SetRewardedState(RewardedState::AdClicked);
    };
    cb.hidden = [self](const std::string&) {
        if (!self) return;
        Log::Info("MAX Rewarded Ad dismissed");
        // Closing neither grants nor refuses the reward: an ad closed without one shows only as
        // AdDismissed. LastTimeShowAds is left alone too, so rewarded ads do not count towards the
        // interstitial interval.
        self->model->SetRewardedState(RewardedState::AdDismissed);
        engine::Time::SetTimeScale(1);
    };
    cb.receivedReward = [self](const std::string&) {
        if (!self) return;
        Log::Info("MAX Rewarded Ad received reward");
        self->model->SetRewardedState(RewardedState::AdRecived);
        self->model->RewardedAdCallback.Invoke(true);
    };
    Sdk().SetRewardedCallbacks(std::move(cb));
}

void AppLovinController::ShowInterstitialDelay(float seconds) {
    const int intervalMs = ConfigData::GetValue<int>(Config::AdInterval) * 1000;
    // Measures the time since the last close as it will be when the delay is over. With AdInterval
    // 30, a close at 100 and a delay of 2, a request at 125 gives 27000 ms and is refused, while
    // one at 128 gives 30000 ms and goes ahead.
    const int elapsedMs = static_cast<int>(
        (static_cast<double>(engine::Time::GameTime()) + seconds - model->LastTimeShowAds) * 1000);
    if (elapsedMs < intervalMs) {
        // A refusal is reported as a state, so a caller waiting on the interstitial event still
        // gets an answer.
        model->SetInterstitialState(InterstitialState::NotReady);
        Log::Info("ShowInterstitialDelay - LastTimeShowAds: " + std::to_string(elapsedMs) +
                  " < AdInterval: " + std::to_string(intervalMs));
        return;
    }
    Log::Info("ShowInterstitialDelay - delay: " + ShortText(seconds));
    // The interval is not tested again after the wait; the two numbers are passed on only for the
    // log line.
    StartCoroutine(ShowInterstitialAfter(seconds, elapsedMs, intervalMs));
}

engine::Routine AppLovinController::ShowInterstitialAfter(float seconds, int elapsedMs,
                                                          int intervalMs) {
    co_await engine::Seconds{seconds};
    Log::Info("LastTimeShowAds: " + std::to_string(elapsedMs) +
              " >= AdInterval: " + std::to_string(intervalMs));
    // Whether an ad is loaded is checked here, after the wait, and not when the request was made.
    ShowInterstitial();
}

void AppLovinController::ShowInterstitial() {
    const std::string& unit = model->prodConfig->InterstitialAdUnitId();
    if (model->IsInitialized && Sdk().IsInterstitialReady(unit)) {
        // The freeze comes before the show call. If the SDK reported the end from inside that
        // call, freezing afterwards would leave the game stopped.
        engine::Time::SetTimeScale(0);
        Log::Info("MAX Interstitial Ad Showing");
        Sdk().ShowInterstitial(unit);
    } else if (model->IsInitialized) {
        Log::Info("MAX Interstitial Ad not ready");
        model->SetInterstitialState(InterstitialState::NotReady);
    } else {
        // The same answer as for an ad that is not loaded, only without the log line.
        model->SetInterstitialState(InterstitialState::NotReady);
    }
}

void AppLovinController::ShowRewardedAd() {
    if (model->SkipReward) {
        Log::Info("Show Rewarded Ad debug mode.");
        // The reward is granted inside the call; the SDK, the time scale and the rewarded state
        // are not touched.
        model->RewardedAdCallback.Invoke(true);
        return;
    }
    const std::string& unit = model->prodConfig->RewardedAdUnitId();
    if (Sdk().IsRewardedAdReady(unit)) {
        engine::Time::SetTimeScale(0);
        Sdk().ShowRewardedAd(unit);
        return;
    }
    // The load is for a later attempt. This request is answered with false at once and does not
    // wait for it.
    LoadRewardedAd();
    model->RewardedAdCallback.Invoke(false);
}

void AppLovinController::LoadInterstitial() {
    Sdk().LoadInterstitial(model->prodConfig->InterstitialAdUnitId());
}

void AppLovinController::LoadRewardedAd() {
    Sdk().LoadRewardedAd(model->prodConfig->RewardedAdUnitId());
}

void AppLovinController::ShowBanner() {
    Sdk().ShowBanner(model->prodConfig->BannerAdUnitId());
}

void AppLovinController::HideBanner() {
    Sdk().HideBanner(model->prodConfig->BannerAdUnitId());
}

void AppLovinController::ToggleBanner(bool isShow) {
    if (isShow)
        ShowBanner();
    else
        HideBanner();
}

void AppLovinController::ShowMediationDebugger() {
    Sdk().ShowMediationDebugger();
}

void AppLovinController::LoadedRewardThenEnableToButton(ui::Selectable* button) {
    if (!button) return;
    engine::Ref<ui::Selectable> target(button);
    // Set once now, because the listener below only hears of later state changes.
    button->SetInteractable(model->GetRewardedState() == RewardedState::Loaded);
    // The listener needs its own id to remove itself, but AddListener returns the id only after
    // the lambda has been built. The shared int is filled in afterwards, and the lambda sees the
    // value through its copy of the pointer.
    auto id = std::make_shared<int>(0);
    engine::Ref<AppLovinModel> m(model);
    *id = model->OnRewardedState.AddListener([target, m, id](RewardedState s) {
        // A destroyed button is noticed at the next rewarded state change, and the listener is
        // dropped then.
        if (!target) {
            if (m) m->OnRewardedState.RemoveListener(*id);  // the button is gone
            return;
        }
        target->SetInteractable(s == RewardedState::Loaded);
    });
}

bool AppLovinController::IsShowBanner() const {
    return model->IsShowBanner();
}

void AppLovinController::SetIsShowBanner(bool show) {
    // Goes through the model, so listeners to OnIsShowBanner are told; ToggleBanner instead calls
    // the SDK directly.
    model->SetIsShowBanner(show);
}

bool AppLovinController::SkipReward() const {
    return model->SkipReward;
}

void AppLovinController::SetSkipReward(bool skip) {
    // A plain field with no event; ShowRewardedAd reads it at each request.
    model->SkipReward = skip;
}

InterStateEvent& AppLovinController::OnInterstitialState() {
    // This is the model's own event, so listeners added through it are held by the model.
    return model->OnInterstitialState;
}

BoolEvent& AppLovinController::RewardedAdCallback() {
    return model->RewardedAdCallback;
}

}  // namespace ThirdParty
