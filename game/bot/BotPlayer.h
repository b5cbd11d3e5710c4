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
// Once the match controller has decided the bout, the bot lets go, waits a moment and goes on
// as a player goes on from the result: the next level after a win, the same one after a loss.
// A mysterious-bonus offer that shows meanwhile is declined.
class BotPlayer final : public engine::System {
public:
    struct Setup {
        uint64_t seed = 1;
        float strength = 0.8f;     // clamped to 0 ... 1
        bool goOn = true;          // goes on to the next bout after a result
        float resultPause = 1.0f;  // game seconds between the result and going on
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

    // How the bot goes on after a result, as a player does from the result screen.
    static void GoOn(bool won);

private:
    void Play(double now);
    void Think(double now, Player& me, Player& foe);
    Pull Flail(const std::vector<JointAnchorPoint*>& shown);
    Pull Aim(const std::vector<JointAnchorPoint*>& shown, const Player& me, const Player& foe);
    void Touch(const Pull& pull, JointAnchorPoint& handle, double now);
    void MoveFinger(double now);
    void Lift(double now);
    void Watch(double now, const Player& me, const Player& foe);
    float Lerp(float weak, float strong) const { return weak + (strong - weak) * strength_; }
    JointAnchorPoint* Handle(JointAnchor::JointId id) const;
    engine::Vector2 ScreenOf(engine::Vector3 world) const;

    float strength_;
    bool goOn_;
    float resultPause_;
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

    double resultAt_ = -1;
    bool wentOn_ = false;
};

}  // namespace TavrikBattle
