#pragma once

#include <string>

#include "game/services/InterstitialState.h"
#include "game/services/ObservableEvent.h"
#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"

namespace ui {
class Selectable;
}

namespace ThirdParty {

class AppLovinModel;
class AppLovinPresenter;

// Calls the ad mediation and turns its callbacks into state changes of the model. Every call
// passes the production configuration's unit of the running platform.
class AppLovinController final : public engine::Component {
public:
    AppLovinModel* model = nullptr;
    AppLovinPresenter* presenter = nullptr;

    void Initialize();
    // The interstitial with the minimum interval (AdInterval seconds of game clock since the
    // last one closed, or since start), shown `seconds` later.
    void ShowInterstitialDelay(float seconds);
    void ShowInterstitial();
    void ShowRewardedAd();
    void LoadInterstitial();
    void LoadRewardedAd();
    void ShowBanner();
    void HideBanner();
    void ToggleBanner(bool isShow);
    void ShowMediationDebugger();
    // The button is interactable exactly while a rewarded ad is loaded.
    void LoadedRewardThenEnableToButton(ui::Selectable* button);

    bool IsShowBanner() const;
    void SetIsShowBanner(bool show);
    bool SkipReward() const;
    void SetSkipReward(bool skip);
    InterStateEvent& OnInterstitialState();
    BoolEvent& RewardedAdCallback();

    void Awake() override;
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    void OnSdkInitialized();
    void RegisterInterstitialCallbacks();
    void RegisterRewardedCallbacks();
    engine::Routine ShowInterstitialAfter(float seconds, int elapsedMs, int intervalMs);
};

}  // namespace ThirdParty
