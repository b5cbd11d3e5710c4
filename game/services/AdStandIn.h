#pragma once

#include <functional>
#include <string>

#include "game/services/InterstitialState.h"
#include "game/services/RewardedState.h"
#include "platform/engine/Object.h"
#include "platform/engine/System.h"
#include "platform/rx/Subject.h"

namespace engine {
class GameObject;
}

namespace ThirdParty {

class AdCard;

// Stands in for the ad mediation SDK behind the service manager until the services land: it
// takes interstitial and rewarded requests and answers them as the SDK does, through the
// interstitial state, the rewarded state and the rewarded callback, in the SDK's order:
//
//   interstitial  watched or closed: Hidden          failed: FailedToDisplay
//   rewarded      watched: AdDisplayed, AdRecived, RewardedAdCallback(true), AdDismissed
//                 closed:  AdDisplayed, AdDismissed (no callback)
//                 failed:  FailedToDisplay, RewardedAdCallback(false)
//
// Who answers: a script (the simulator and tests; "watched" at once unless told otherwise),
// after a number of real seconds when asked to, or the player, on a full-screen card in the
// window ("Advertisement", a countdown, Close; rewarded cards also "Watch to the end"). While
// an ad shows, a card is up and the game's time scale is 0; it goes back to 1 when the last
// ad closes. One per runtime; it lives across scene loads.
class AdStandIn final : public engine::System {
public:
    enum class Format { Interstitial, Rewarded };
    enum class Answer { Watched, Closed, Failed };
    static const char* ToString(Format f);
    static const char* ToString(Answer a);

    static AdStandIn& Current();

    // The SDK side the ad front listens to.
    // listeners run synchronously, in the order they were added
    rx::Subject<InterstitialState> OnInterstitialState;
    rx::Subject<RewardedState> OnRewardedState;
    rx::Subject<bool> RewardedAdCallback;

    void ShowInterstitial(const std::string& placement);
    void ShowRewardedAd(const std::string& placement);

    // Requests from now on are answered so: at once (seconds 0, inside the request) or after
    // that many seconds of real time, with a card up meanwhile.
    void Script(Answer answer, float seconds = 0);
    // Requests from now on are answered by the player on a card.
    void AskThePlayer();
    bool AsksThePlayer() const { return m_AskPlayer; }
    bool IsShowing() const;

    // Told of every answered request, when it is answered.
    using Observer =
        std::function<void(Format format, const std::string& placement, Answer answer)>;
    void SetObserver(Observer observer) { m_Observer = std::move(observer); }

    // The card of a format that is up, or null (tests press its buttons).
    AdCard* Card(Format format) const;

    // The card's answer (AdCard calls it when the ad is over).
    void Finish(Format format, Answer answer);

private:
    struct Request {
        bool pending = false;
        std::string placement;
        engine::Ref<engine::GameObject> card;
    };
    Request& Of(Format f) { return f == Format::Interstitial ? m_Interstitial : m_Rewarded; }
    const Request& Of(Format f) const {
        return f == Format::Interstitial ? m_Interstitial : m_Rewarded;
    }
    void Show(Format format, const std::string& placement);
    void Answered(Format format, Answer answer);
    void OpenCard(Format format, bool interactive, float seconds, Answer scripted);

    Answer m_Answer = Answer::Watched;
    float m_Seconds = 0;
    bool m_AskPlayer = false;
    Request m_Interstitial, m_Rewarded;
    Observer m_Observer;
};

}  // namespace ThirdParty
