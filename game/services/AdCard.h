#pragma once

#include "game/services/AdDisplay.h"
#include "platform/engine/Component.h"

namespace engine {
class GameObject;
}
namespace ui {
class Button;
class Label;
class RectTransform;
}  // namespace ui

namespace ThirdParty {

// The full-screen card an ad is shown on (AdDisplay): "Advertisement", a countdown in real
// time (the game's time stands still meanwhile) and Close. A rewarded card says "Watch to the end":
// closing it before the countdown is out forfeits the reward. An interstitial card can be
// closed once its countdown is out. A scripted card (the simulator's ads that last a while)
// closes itself with the scripted answer when its time is up.
class AdCard final : public engine::Component {
public:
    static constexpr float kInterstitialSeconds = 3.0f;
    static constexpr float kRewardedSeconds = 5.0f;
    static constexpr int kSortOrder = 1000;  // over every screen of the game

    // The card's objects, not yet told who answers.
    static engine::GameObject* Build(bool rewarded);

    AdDisplay* Owner = nullptr;
    AdDisplay::Format Format = AdDisplay::Format::Interstitial;

    void AskThePlayer();
    void AnswerAfter(float seconds, AdDisplay::Answer answer);

    // What the Close button does (when it may).
    void OnClickClose();
    bool CanClose() const;
    float SecondsLeft() const { return m_Left; }
    bool RewardEarned() const { return m_Rewarded && m_Left <= 0; }

    // parts
    ui::RectTransform* Panel = nullptr;
    ui::Label* Countdown = nullptr;
    engine::GameObject* Dial = nullptr;  // the countdown's disc, gone when it is out
    ui::Label* Hint = nullptr;
    ui::Button* Close = nullptr;

    void Update() override;

private:
    void ShowTime();

    bool m_Rewarded = false;
    bool m_Interactive = false;
    AdDisplay::Answer m_Scripted = AdDisplay::Answer::Watched;
    float m_Left = 0;
    bool m_Finished = false;
    int m_Shown = -1;
};

}  // namespace ThirdParty
