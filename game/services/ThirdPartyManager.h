#pragma once

#include "game/services/InterstitialState.h"
#include "game/services/ObservableEvent.h"
#include "game/services/RewardedState.h"
#include "platform/engine/Component.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Routine.h"

namespace ui {
class Selectable;
}

namespace ThirdParty {

class AppLovinController;
class TenjinController;
class FacebookController;
class FirebaseController;
class LocalPushNotificationBase;
class LocalPushNotificationIos;
class LocalPushNotificationAndroid;

// The one service manager: owns the wrappers of the outside services and starts them in a
// fixed order (the social SDK, then advertising, attribution, analytics with remote
// configuration). It lives on the service object, which survives scene loads, and is the way
// game code reaches advertising, remote configuration and the reminder. A second manager
// destroys itself; the first one stays.
class ThirdPartyManager final : public engine::Component {
public:
    static constexpr const char* kTemplateName = "ThirdPartyManager";
    // How often and how long the start waits for the social SDK: 51 waits of 100 ms at most.
    static constexpr int kSocialRetries = 50;
    static constexpr float kSocialPollSeconds = 0.1f;

    AppLovinController* appLovin = nullptr;
    bool isAppLovin = true;
    TenjinController* tenjin = nullptr;
    bool isTenjin = true;
    FacebookController* facebook = nullptr;
    bool isFacebook = true;
    FirebaseController* firebase = nullptr;
    bool isFirebase = true;
    LocalPushNotificationIos* notificationIos = nullptr;
    LocalPushNotificationAndroid* notificationAndroid = nullptr;
    LocalPushNotificationBase* activeNotification = nullptr;  // the Android one

    // The service object: the settings store, every wrapper and the reminder keeper.
    static engine::Prefab Template();

    bool IsShowBanner() const;
    void SetIsShowBanner(bool show);
    bool SkipReward() const;
    void SetSkipReward(bool skip);
    InterStateEvent& OnInterstitialState();
    BoolEvent& RewardedAdCallback();
    // The rewarded state (a video dismissed before its reward gives no result, only this).
    RewardedStateEvent& OnRewardedState();
    // The remote-configuration fetch has finished (any outcome), or it is switched off.
    bool IsFetchFirebase() const;
    BoolEvent& OnIsFetchFirebase();
    LocalPushNotificationBase* Notification() const { return activeNotification; }
    void ShowMediationDebugger();
    // The interstitial with the minimum interval, shown 0.2 s later.
    void ShowInterstitial();
    void LoadedRewardThenEnableToButton(ui::Selectable* button);
    void ShowRewardedAd();
    void FetchRemoteConfig();
    // The player's answers on the consent screen: analytics collection and personalised ads
    // follow them from then on.
    void SetConsent(bool analyticsSupport, bool advertising);

    // The start routine has run through its last step.
    bool Started() const { return started_; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

    static constexpr float kInterstitialDelay = 0.2f;

private:
    engine::Routine StartRoutine();

    bool started_ = false;
    bool registered_ = false;
    int focusListener_ = 0;
};

}  // namespace ThirdParty
