/*
 * Carries ad requests from game code to the ad service and turns each outcome into a callback. An
 * interstitial goes through a state listener on the service manager: the first state to arrive
 * removes the listener, is traced, and then runs the callback. A rewarded ad goes through
 * m_Rewarded, which answers through one of two lambdas. Callbacks are moved out of their members
 * before they run, so they can start another request.
 */
#include "game/services/AdManager.h"

#include "game/data/StaticValues.h"
#include "game/services/AdDisplay.h"
#include "game/services/AdTrace.h"
#include "game/services/SendFirebaseEvent.h"
#include "game/services/ThirdPartyManager.h"
#include "platform/engine/Log.h"

namespace ThirdParty {

using HyperCasualTemplate::StaticValues;

AdManager::~AdManager() {
    // The listener captures this, so it must not outlive the manager.
    m_StateListener.Dispose();
}

void AdManager::ShowInterstitial(const std::string& type, InterstitialCallback callback) {
    adType = type;
    AdInterstitialCallback = std::move(callback);
    ThirdPartyManager* manager = StaticValues::ThirdPartyManager;
    if (!manager) {
        engine::Log::Warning("No ad service is running: the interstitial " + type +
                             " is not shown");
        InterstitialOver(InterstitialState::NotReady);
        return;
    }
    // attached exactly once, and only while the request waits
    m_StateListener.Dispose();
    // Attached before the request is made, because a refusal by the interval arrives inside that
    // call and would otherwise be missed.
    m_StateListener = Listen(manager, manager->OnInterstitialState(),
                             [this](InterstitialState s) { OnInterstitialState(s); });
    // Lets InterstitialOver tell an answer given during the call from one that comes later.
    m_Requesting = true;
    manager->ShowInterstitial();
    m_Requesting = false;
}

void AdManager::OnInterstitialState(InterstitialState state) {
    // Removed before the callback runs; afterwards it could be the listener of a request the
    // callback has just started.
    m_StateListener.Dispose();
    // Only an ad that was shown and closed is reported, and before the callback can replace
    // adType.
    if (state == InterstitialState::Hidden) SendFirebaseEvent::SendDadPlayInterstitial(adType);
    InterstitialOver(state);
}

void AdManager::InterstitialOver(InterstitialState state) {
    // Starts as a failure; only Hidden replaces the answer, the other cases just add a reason.
    AdTrace::Outcome o{sdk::AdFormat::Interstitial, adType, sdk::AdEnding::Failed, ""};
    switch (state) {
        case InterstitialState::Hidden:
            // The display records its answer before it ends the show, so this is the answer of the
            // ad just closed.
            o.answer = AdDisplay::Current().LastAnswer(sdk::AdFormat::Interstitial);
            break;
        case InterstitialState::FailedToDisplay:
            o.reason = AdTrace::Display;
            break;
        case InterstitialState::NotReady:
            // The interval refuses inside the request; an ad that is not there is found 0.2 s
            // later, when it is due.
            o.reason = m_Requesting ? AdTrace::Interval : AdTrace::NotReady;
            break;
        case InterstitialState::Loaded:
        case InterstitialState::LoadFailed:
            o.reason = AdTrace::NotReady;
            break;
    }
    AdTrace::Report(o);
    // the callback may start the next request (or reload the scene): take it first
    InterstitialCallback done = std::move(AdInterstitialCallback);
    // A moved-from std::function has no guaranteed state, so it is emptied explicitly.
    AdInterstitialCallback = nullptr;
    if (done) done(adType);
}

void AdManager::ShowRewarded(const std::string& type, RewardedCallback callback,
                             ClosedCallback onClosed) {
    // a copy: an answer at once may start the next request, which takes adType
    const std::string placement = type;
    adType = type;
    AdRewardedCallback = std::move(callback);
    m_RewardedClosed = std::move(onClosed);
    m_Rewarded.Show(
        placement,
        [this](bool result) {
            // With a result in, the closed callback can no longer apply; the other lambda drops
            // the result callback likewise.
            m_RewardedClosed = nullptr;
            RewardedCallback done = std::move(AdRewardedCallback);
            AdRewardedCallback = nullptr;
            if (done) done(result);
        },
        [this] {
            AdRewardedCallback = nullptr;
            ClosedCallback closed = std::move(m_RewardedClosed);
            m_RewardedClosed = nullptr;
            if (closed) closed();
        });
    // Sent as soon as Show returns, without waiting for the outcome.
    SendFirebaseEvent::SendDadPlayReward(placement);
}

}  // namespace ThirdParty
