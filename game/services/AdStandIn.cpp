/*
 * Answers interstitial and rewarded ad requests itself. Show fills the format's slot and then
 * either answers inside the call or freezes the game and opens a card, which calls Finish when it
 * is over. Both ways end in Answered, which frees the slot, restarts the clock and then tells the
 * observer and the subjects. The two slots are independent, so one ad of each format can be up
 * together. Script and AskThePlayer only set how later requests are answered; a card already open
 * keeps what it was given.
 */
#include "game/services/AdStandIn.h"

#include "game/services/AdCard.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"

namespace ThirdParty {

const char* AdStandIn::ToString(Format f) {
    return f == Format::Interstitial ? "interstitial" : "rewarded";
}

const char* AdStandIn::ToString(Answer a) {
    switch (a) {
        case Answer::Watched:
            return "watched";
        case Answer::Closed:
            return "closed";
        case Answer::Failed:
            return "failed";
    }
    return "";
}

AdStandIn& AdStandIn::Current() {
    return *engine::Runtime::Current().EnsureSystem<AdStandIn>();
}

void AdStandIn::Script(Answer answer, float seconds) {
    m_AskPlayer = false;
    m_Answer = answer;
    // A negative or NaN wait becomes 0, which Show takes as an answer inside the request.
    m_Seconds = seconds > 0 ? seconds : 0;
}

void AdStandIn::AskThePlayer() {
    m_AskPlayer = true;
}

bool AdStandIn::IsShowing() const {
    return m_Interstitial.pending || m_Rewarded.pending;
}

AdCard* AdStandIn::Card(Format format) const {
    engine::GameObject* go = Of(format).card.Get();
    return go ? go->GetComponent<AdCard>() : nullptr;
}

void AdStandIn::ShowInterstitial(const std::string& placement) {
    Show(Format::Interstitial, placement);
}

void AdStandIn::ShowRewardedAd(const std::string& placement) {
    Show(Format::Rewarded, placement);
}

void AdStandIn::Show(Format format, const std::string& placement) {
    Request& r = Of(format);
    if (r.pending) {
        // a second request of a format while one shows takes its place, as the SDK's does
        if (engine::GameObject* card = r.card.Get()) engine::DestroyImmediate(card);
        r.card = nullptr;
        // The replaced request does not pass through Answered, so no listener hears how it ended.
        r.pending = false;
    }
    // A scripted failure never counts as showing: Script(Answer::Failed, 5) answers at once, with
    // no card, no AdDisplayed and no wait.
    if (!m_AskPlayer && m_Answer == Answer::Failed) {
        r.placement = placement;
        Answered(format, Answer::Failed);
        return;
    }
    r.pending = true;
    r.placement = placement;
    if (format == Format::Rewarded) OnRewardedState.OnNext(RewardedState::AdDisplayed);
    if (!m_AskPlayer && m_Seconds <= 0) {
        Answered(format, m_Answer);
        return;
    }
    engine::Time::SetTimeScale(0.0f);
    OpenCard(format, m_AskPlayer, m_Seconds, m_Answer);
}

void AdStandIn::OpenCard(Format format, bool interactive, float seconds, Answer scripted) {
    engine::GameObject* go = AdCard::Build(format == Format::Rewarded);
    engine::DontDestroyOnLoad(go);
    AdCard* card = go->GetComponent<AdCard>();
    card->Owner = this;
    card->Format = format;
    if (interactive)
        card->AskThePlayer();
    else
        card->AnswerAfter(seconds, scripted);
    Of(format).card = go;
}

void AdStandIn::Finish(Format format, Answer answer) {
    Request& r = Of(format);
    // A second answer to the same request finds the slot free and is ignored.
    if (!r.pending) return;
    if (engine::GameObject* card = r.card.Get()) engine::Destroy(card);
    r.card = nullptr;
    Answered(format, answer);
}

void AdStandIn::Answered(Format format, Answer answer) {
    Request& r = Of(format);
    const bool wasShowing = r.pending;
    r.pending = false;
    // Copied because a listener may request the same format again from its callback, which
    // overwrites the slot's placement.
    const std::string placement = r.placement;
    // With both formats up, the first to end leaves the scale at 0 and the second sets it to 1. A
    // scale that has become nonzero in the meantime is kept.
    if (wasShowing && !IsShowing() && engine::Time::TimeScale() == 0.0f)
        engine::Time::SetTimeScale(1.0f);
    if (m_Observer) m_Observer(format, placement, answer);
    if (format == Format::Interstitial) {
        OnInterstitialState.OnNext(answer == Answer::Failed ? InterstitialState::FailedToDisplay
                                                            : InterstitialState::Hidden);
        return;
    }
    switch (answer) {
        case Answer::Watched:
            OnRewardedState.OnNext(RewardedState::AdRecived);
            RewardedAdCallback.OnNext(true);
            OnRewardedState.OnNext(RewardedState::AdDismissed);
            break;
        case Answer::Closed:
            OnRewardedState.OnNext(RewardedState::AdDismissed);
            break;
        case Answer::Failed:
            OnRewardedState.OnNext(RewardedState::FailedToDisplay);
            RewardedAdCallback.OnNext(false);
            break;
    }
}

}  // namespace ThirdParty
