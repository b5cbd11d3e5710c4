#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/engine/System.h"

namespace TavrikBattle {

// What one bout came to.
struct BoutRecord {
    enum class Outcome { Won, Lost, TimedOut };
    int level = 0;
    Outcome outcome = Outcome::TimedOut;
    double seconds = 0;       // game time from the start of the fight to the result
    int hitsGiven = 0;        // blows that landed on the enemy
    int hitsTaken = 0;        // blows that landed on the player's fighter
    int exAttacks = 0;        // EX attacks set off
    int coins = 0;            // coins gained from the start of the bout until the next one loads
    bool bonusLevel = false;  // a level whose knock-downs launch the enemy off the stage
    // The result screen's rewarded-ad offer was taken: the claim of a won bout's reward, the
    // power-up of a retry (earned).
    bool offerTaken = false;

    static const char* OutcomeName(Outcome o);
};

// Keeps the score of every bout played in a runtime, as a frame system: each load of "Main"
// starts a bout, the match controller's decided result ends the fight, and the next load (the
// player going on) closes the bout and hands its record to the listener. It counts what the
// bus reports (the blows each way, the EX attacks, the result screen's offers taken), reads the
// result from the match controller and the coins from the saved data.
class BoutWatcher final : public engine::System {
public:
    using Listener = std::function<void(const BoutRecord&)>;

    explicit BoutWatcher(Listener listener);
    ~BoutWatcher() override;
    BoutWatcher(const BoutWatcher&) = delete;
    BoutWatcher& operator=(const BoutWatcher&) = delete;

    // A bout is under way (its scene is loaded and its record not yet handed on).
    bool InBout() const { return inBout_; }
    bool Decided() const { return decided_; }
    // Game seconds since the fight started (since the scene loaded, before the first blow).
    double FightSeconds() const;
    const BoutRecord& Current() const { return record_; }

    // The bout in progress ends without a result; its record goes out at the next load.
    void TimeOut();
    // Hands on the record of a bout whose fight is over but whose player has not gone on.
    void Finish();

    void OnSceneLoaded(const std::string& name) override;
    void OnSceneUnloaded() override;
    void OnPostUpdate() override;

private:
    void Listen();
    void Close();

    Listener listener_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    bool inBout_ = false;
    bool decided_ = false;
    bool fighting_ = false;
    double loadedAt_ = 0;
    double fightFrom_ = 0;
    int coinsAtStart_ = 0;
    BoutRecord record_;
};

}  // namespace TavrikBattle
