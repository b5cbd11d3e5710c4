#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/bot/BotRandom.h"
#include "game/fighters/JointAnchor.h"
#include "platform/engine/Object.h"
#include "platform/engine/System.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"

namespace engine {
class GameObject;
}

namespace TavrikBattle {

class JointAnchorPoint;
class Player;

// A player made of code, plugged into the runtime as a frame system. At the start of every
// frame it looks at the two fighters as a player looks at the screen, and plays its fighter
// with one finger through ui::PointerInput, the path of the mouse and of the simulator's drags:
// down on a shown limb handle, a pull to a point of the play plane, a hold, and a release.
//
// Strength runs from 0 to 1. At 0 the bot flails: any limb, any way, at random times. Towards
// 1 it aims each pull back from the enemy so the limb flies at it, picks the limb that suits
// the height of the blow, waits less between blows, strikes as the enemy comes in, and now and
// then holds a pull at full stretch for the EX attack. Its choices come from its own generator,
// so the same seed and strength play the same way against the same game.
//
// Once the match controller has decided the bout, the bot lets go and answers the result screen
// as a player does, with taps of the same finger on the buttons it can see: after a win it
// claims the reward with the rewarded ad or says no thanks, and goes on to the next level;
// after a loss it takes the power-up retry or the plain one. A secret-skin offer after next is
// declined. A button it taps must be shown,
// interactable and the topmost thing under the finger; the bot waits a moment once it shows,
// as a player reads before tapping.
class BotPlayer final : public engine::System {
public:
    struct Setup {
        uint64_t seed = 1;
        float strength = 0.8f;     // clamped to 0 ... 1
        bool goOn = true;          // answers the result screen and goes on to the next bout
        float resultPause = 1.0f;  // game seconds a result button is seen before it is tapped
        float offerChance = 0.5f;  // how often it takes the rewarded-ad offer of a result
    };

    // One pull: which limb, where the finger takes it, how long it takes and holds it.
    struct Pull {
        JointAnchor::JointId limb = JointAnchor::JointId::HandR;
        engine::Vector3 offset;  // from the limb's root to the finger, in the play plane
        float moveTime = 0.2f;   // game seconds from the touch to the end of the pull
        float keepTime = 0.0f;   // game seconds held there before the release
        bool ex = false;         // held at full stretch long enough to charge the EX attack
    };

    // The finger the bot plays with: a touch of its own, apart from the mouse.
    static constexpr int kPointerId = 9;
    // An EX pull is held this long past reaching full stretch: the charge needs just over 3 s.
    static constexpr float kExKeepTime = 3.25f;

    explicit BotPlayer(const Setup& setup);

    float Strength() const { return strength_; }
    // Pulls started since the bot was made, and the one under way.
    int PullCount() const { return pulls_; }
    bool Touching() const { return touching_; }
    const Pull& CurrentPull() const { return pull_; }

    void OnInput() override;
    void OnSceneLoaded(const std::string& name) override;

    // What the bot taps on the result screen, in order of preference: the first of them that
    // it can tap now is the one.
    static std::vector<const char*> ResultButtons(bool won, bool takeOffer);
    // The result screen's buttons the bot has tapped this bout, by field name, in order.
    const std::vector<std::string>& Tapped() const { return tapped_; }

    // Goes on to the next bout without the result screen (a bout called off without a result,
    // or a result screen that offers nothing to tap), through the commands its buttons send.
    static void GoOn(bool won);
    // A result screen that offers nothing to tap for this long (game seconds) is left so.
    static constexpr double kResultPatience = 45.0;

private:
    void Play(double now);
    void Think(double now, Player& me, Player& foe);
    Pull Flail(const std::vector<JointAnchorPoint*>& shown);
    Pull Aim(const std::vector<JointAnchorPoint*>& shown, const Player& me, const Player& foe);
    void Touch(const Pull& pull, JointAnchorPoint& handle, double now);
    void MoveFinger(double now);
    void Lift(double now);
    void Watch(double now, const Player& me, const Player& foe);
    void AnswerResult(double now, bool won);
    engine::GameObject* ButtonToTap(bool won) const;
    float Lerp(float weak, float strong) const { return weak + (strong - weak) * strength_; }
    JointAnchorPoint* Handle(JointAnchor::JointId id) const;
    engine::Vector2 ScreenOf(engine::Vector3 world) const;

    float strength_;
    bool goOn_;
    float resultPause_;
    float offerChance_;
    BotRandom random_;

    std::vector<engine::Ref<JointAnchorPoint>> handles_;  // the player's fighter's, this scene
    bool touching_ = false;
    Pull pull_;
    engine::Vector2 fingerStart_;
    engine::Vector2 finger_;
    double touchedAt_ = 0;
    bool arrived_ = false;
    double nextThink_ = 0;
    int pulls_ = 0;

    // what the bot has seen of the enemy
    bool seen_ = false;
    float foeX_ = 0;
    double seenAt_ = 0;
    float foeApproach_ = 0;  // units a second the enemy closes in, smoothed

    // the result screen
    double resultAt_ = -1;
    bool takeOffer_ = false;
    bool wentOn_ = false;
    bool tapping_ = false;                     // down on a button, up in the next frame
    engine::Ref<engine::GameObject> aimedAt_;  // the button the bot is about to tap
    double aimedSince_ = 0;
    double nextLook_ = 0;
    std::vector<std::string> tapped_;
};

}  // namespace TavrikBattle
