#pragma once

#include "platform/engine/Object.h"
#include "platform/engine/System.h"
#include "platform/sdk/AdMediation.h"

namespace engine {
class GameObject;
}

namespace ThirdParty {

class AdCard;

// What the ad mediation shows its ads on: its presenter. In the window every ad is a
// full-screen card that the player answers ("Advertisement", a countdown, Close; a rewarded
// card also "Watch to the end"). Elsewhere (the simulator, tests, the headless demo) ads end
// as scripted, watched unless told otherwise: at once, or after some seconds of real time with
// a card up meanwhile. An ad scripted to fail fails to display at once.
//
// It decides only how a shown ad ends; whether there is an ad to show (fill, latency, load and
// display failures) is the mediation's, and the game's time scale is the ad controller's. One
// per runtime, made as the services start; it lives across scene loads.
class AdDisplay final : public engine::System {
public:
    using Format = sdk::AdFormat;
    using Answer = sdk::AdEnding;

    // The runtime's display, made and handed to the mediation the first time it is asked for.
    static AdDisplay& Current();

    AdDisplay();
    ~AdDisplay() override;

    // Ads shown from now on end so: at once, or after that many seconds of real time.
    void Script(Answer answer, float seconds = 0);
    // Ads shown from now on are answered by the player on a card.
    void AskThePlayer();
    bool AsksThePlayer() const { return askPlayer_; }

    // An ad is on a card (the card of the ad on screen, or null).
    bool IsShowing() const { return Card() != nullptr; }
    AdCard* Card() const;
    // How the last ad of that format shown here ended (watched before any).
    Answer LastAnswer(Format format) const;

    // The card's answer, when its ad is over.
    void Finish(Answer answer);

private:
    void Present(const sdk::ShownAd& ad);
    void End(int showId, Format format, Answer answer);

    Answer answer_ = Answer::Watched;
    float seconds_ = 0;
    bool askPlayer_ = false;
    int showId_ = 0;
    Format showFormat_ = Format::Interstitial;
    engine::Ref<engine::GameObject> card_;
    Answer lastInterstitial_ = Answer::Watched;
    Answer lastRewarded_ = Answer::Watched;
};

}  // namespace ThirdParty
