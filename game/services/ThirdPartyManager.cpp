/*
 * Assembles the service object, starts the services and passes game calls on to their controllers.
 * Template puts the components on one object and links them. Awake makes the first manager the
 * shared one in StaticValues and begins the social SDK; Start then runs a routine that waits for
 * that SDK and initializes the others one after another. The flags such as isAppLovin and
 * isFirebase are read during those steps, so changing one afterwards does not alter the start.
 * OnDestroy takes back the registration.
 */
#include "game/services/ThirdPartyManager.h"

#include <locale>

#include "game/data/ConfigData.h"
#include "game/data/StaticValues.h"
#include "game/services/AdDisplay.h"
#include "game/services/AppLovinController.h"
#include "game/services/AppLovinModel.h"
#include "game/services/AppLovinPresenter.h"
#include "game/services/CheckThridParty.h"
#include "game/services/FacebookController.h"
#include "game/services/FirebaseController.h"
#include "game/services/FirebaseModel.h"
#include "game/services/FirebasePresenter.h"
#include "game/services/LocalPushNotificationAndroid.h"
#include "game/services/LocalPushNotificationIos.h"
#include "game/services/TenjinController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/sdk/AdMediation.h"
#include "platform/sdk/Analytics.h"
#include "platform/sdk/ApplicationFocus.h"
#include "platform/sdk/ServiceSystem.h"

namespace ThirdParty {

using HyperCasualTemplate::StaticValues;

// The links are plain pointers between components of the same object, so they are meant to be used
// only while that object lives.
engine::Prefab ThirdPartyManager::Template() {
    return engine::Prefab(kTemplateName, [](engine::GameObject& root) {
        // The manager wakes first, so a second service object is known for one at once.
        auto* m = root.AddComponent<ThirdPartyManager>();
        root.AddComponent<ConfigData>();
        auto* firebaseModel = root.AddComponent<FirebaseModel>();
        auto* firebasePresenter = root.AddComponent<FirebasePresenter>();
        m->firebase = root.AddComponent<FirebaseController>();
        m->firebase->model = firebaseModel;
        m->firebase->presenter = firebasePresenter;
        auto* adModel = root.AddComponent<AppLovinModel>();
        auto* adPresenter = root.AddComponent<AppLovinPresenter>();
        m->appLovin = root.AddComponent<AppLovinController>();
        m->appLovin->model = adModel;
        m->appLovin->presenter = adPresenter;
        m->facebook = root.AddComponent<FacebookController>();
        m->tenjin = root.AddComponent<TenjinController>();
        m->notificationIos = root.AddComponent<LocalPushNotificationIos>();
        m->notificationAndroid = root.AddComponent<LocalPushNotificationAndroid>();
        // The reminder keeper rides on the service object, so it follows the setting in every
        // scene.
        root.AddComponent<CheckThridParty>();
    });
}

void ThirdPartyManager::Awake() {
    // Number and date text everywhere in the "en-us" form: "." for decimals, no grouping.
    std::locale::global(std::locale::classic());
    if (StaticValues::ThirdPartyManager && StaticValues::ThirdPartyManager != this) {
        // registered_ is still false here, so the duplicate's Start launches no second routine and
        // its OnDestroy leaves the first manager's registration alone.
        engine::Destroy(gameObject());
        return;
    }
    StaticValues::ThirdPartyManager = this;
    registered_ = true;
    engine::DontDestroyOnLoad(gameObject());
    sdk::ServiceSystem::Install(engine::Runtime::Current());
    // the mediation's ads are shown from the first one on
    AdDisplay::Current();
    // This only begins the social SDK; StartRoutine polls for the result, so Awake does not wait.
    if (isFacebook && facebook) facebook->Initialize();
    activeNotification = notificationAndroid;
    engine::Ref<ThirdPartyManager> self(this);
    // The listener is held outside this object, so the callback tests its reference to the
    // manager, and then the notification, before using them.
    focusListener_ = sdk::ApplicationFocus::AddListener([self](bool hasFocus) {
        if (self && self->activeNotification)
            self->activeNotification->OnApplicationFocus(hasFocus);
    });
}

void ThirdPartyManager::Start() {
    if (registered_) StartCoroutine(StartRoutine());
}

void ThirdPartyManager::OnDestroy() {
    // A duplicate added no listener, so its focusListener_ is still the initial 0 and must not be
    // passed to RemoveListener.
    if (!registered_) return;
    sdk::ApplicationFocus::RemoveListener(focusListener_);
    if (StaticValues::ThirdPartyManager == this) StaticValues::ThirdPartyManager = nullptr;
}

engine::Routine ThirdPartyManager::StartRoutine() {
    if (isFacebook && facebook) {
        int retry = kSocialRetries;
        while (!facebook->IsInitialized()) {
            co_await engine::Seconds{kSocialPollSeconds};
            // The value is tested before it is lowered, so 50 allows 51 waits, about 5.1 seconds.
            // After that the start goes on without the social SDK rather than holding back the
            // other services.
            if (retry-- == 0) break;
        }
    }
    if (isAppLovin && appLovin) appLovin->Initialize();
    if (isTenjin && tenjin) tenjin->Initialize(facebook);
    // The controller is told about the switched-off case too, because the loading scene keeps
    // polling IsFetchFirebase until it is true or the time limit ends the wait.
    if (isFirebase && firebase)
        firebase->Initialize();
    else if (firebase)
        firebase->DisableFirebase();
    // Set once the calls above have returned, which does not mean that the remote configuration
    // has arrived. The loading bar moves from StartingServices to Fetching on this flag.
    started_ = true;
}

// The advertising and remote-configuration calls from here on use appLovin or firebase without a
// null test, so they need the links that Template makes.
bool ThirdPartyManager::IsShowBanner() const {
    return appLovin->IsShowBanner();
}

void ThirdPartyManager::SetIsShowBanner(bool show) {
    appLovin->SetIsShowBanner(show);
}

bool ThirdPartyManager::SkipReward() const {
    return appLovin->SkipReward();
}

void ThirdPartyManager::SetSkipReward(bool skip) {
    appLovin->SetSkipReward(skip);
}

InterStateEvent& ThirdPartyManager::OnInterstitialState() {
    return appLovin->OnInterstitialState();
}

BoolEvent& ThirdPartyManager::RewardedAdCallback() {
    return appLovin->RewardedAdCallback();
}

RewardedStateEvent& ThirdPartyManager::OnRewardedState() {
    return appLovin->model->OnRewardedState;
}

bool ThirdPartyManager::IsFetchFirebase() const {
    return firebase->IsFetchFirebase();
}

BoolEvent& ThirdPartyManager::OnIsFetchFirebase() {
    return firebase->model->OnIsFetchFirebase;
}

void ThirdPartyManager::ShowMediationDebugger() {
    appLovin->ShowMediationDebugger();
}

void ThirdPartyManager::ShowInterstitial() {
    appLovin->ShowInterstitialDelay(kInterstitialDelay);
}

void ThirdPartyManager::LoadedRewardThenEnableToButton(ui::Selectable* button) {
    appLovin->LoadedRewardThenEnableToButton(button);
}

void ThirdPartyManager::ShowRewardedAd() {
    appLovin->ShowRewardedAd();
}

void ThirdPartyManager::FetchRemoteConfig() {
    firebase->FetchRemoteConfig();
}

// Passes the answers straight to the two SDKs and stores nothing; the saved consents are handled
// by GDPR_UI.
void ThirdPartyManager::SetConsent(bool analyticsSupport, bool advertising) {
    sdk::Analytics::SetAnalyticsCollectionEnabled(analyticsSupport);
    sdk::AdMediation::Shared().SetHasUserConsent(advertising);
}

}  // namespace ThirdParty
