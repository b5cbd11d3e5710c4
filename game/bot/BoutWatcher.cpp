/*
 * Turns bus events, the match controller's result and the coin balance into one BoutRecord per
 * load of the main scene. A load resets the state and subscribes the handlers, which fill record_
 * while the bout runs. OnPostUpdate or TimeOut then fixes the outcome and sets decided_, and the
 * scene's unload or Finish passes the record to the listener through Close. The flags inBout_ and
 * decided_ gate these steps, so a bout gets one outcome and is handed on at most once.
 */
#include "game/bot/BoutWatcher.h"

#include <utility>

#include "game/core/GameEventManager.h"
#include "game/core/GameManager.h"
#include "game/core/SceneName.h"
#include "game/data/Data.h"
#include "platform/engine/Runtime.h"

namespace TavrikBattle {

using GameLib::GameEvent;
using GameLib::GameEventHandle;
using GameLib::GameEventManager;
using GameLib::GameEventType;
using HyperCasualTemplate::Data;

namespace {

// What the watcher listens to, each with its own handle key.
constexpr GameEventType kHeard[] = {
    GameEventType::NotificationStartLevel,   GameEventType::NotificationDamageEnemy,
    GameEventType::NotificationDamagePlayer, GameEventType::NotificationExAttackPlayer,
    GameEventType::NotificationRewardCoinAd, GameEventType::NotificationRewardPowupRetry};

double Now() {
    return engine::Runtime::Current().GetClock().time;
}

}  // namespace

const char* BoutRecord::OutcomeName(Outcome o) {
    switch (o) {
        case Outcome::Won:
            return "won";
        case Outcome::Lost:
            return "lost";
        default:
            return "timed out";
    }
}

BoutWatcher::BoutWatcher(Listener listener) : listener_(std::move(listener)) {}

// Clears the flag shared with the handles first, then takes each handler off under the same owner
// and key that Listen used.
BoutWatcher::~BoutWatcher() {
    *alive_ = false;
    for (GameEventType type : kHeard)
        GameEventManager::RemoveEventHandle(
            type, GameEventHandle::Make(this, static_cast<int>(type), nullptr));
}

double BoutWatcher::FightSeconds() const {
    return Now() - (fighting_ ? fightFrom_ : loadedAt_);
}

// The bus is cleared whenever "Main" reloads, so the handlers go in again with every bout.
void BoutWatcher::Listen() {
    for (GameEventType type : kHeard) {
        GameEventHandle handle =
            GameEventHandle::Make(this, static_cast<int>(type), [this, type](GameEvent&) {
                // the offers come with the result screen
                if (type == GameEventType::NotificationRewardCoinAd ||
                    type == GameEventType::NotificationRewardPowupRetry) {
                    // Tested ahead of the decided_ return below, since an offer counts only once
                    // the result is in.
                    if (decided_) record_.offerTaken = true;
                    return;
                }
                if (decided_) return;  // blows after the result do not count
                switch (type) {
                    case GameEventType::NotificationStartLevel:
                        // A repeated start event keeps the first start time.
                        if (!fighting_) fightFrom_ = Now();
                        fighting_ = true;
                        break;
                    case GameEventType::NotificationDamageEnemy:
                        ++record_.hitsGiven;
                        break;
                    case GameEventType::NotificationDamagePlayer:
                        ++record_.hitsTaken;
                        break;
                    default:
                        // Of the types in kHeard only the EX attack is left here.
                        ++record_.exAttacks;
                        break;
                }
            });
        handle.TiedTo(alive_);
        GameEventManager::AppendEventHandle(type, std::move(handle));
    }
}

void BoutWatcher::OnSceneLoaded(const std::string& name) {
    if (name != GameLib::SceneName::Main) return;
    inBout_ = true;
    decided_ = fighting_ = false;
    loadedAt_ = fightFrom_ = Now();
    coinsAtStart_ = Data::Coin();
    record_ = BoutRecord{};
    record_.level = Data::CurrentLevel();
    record_.bonusLevel = GameManager::IsBonusLevel(record_.level);
    Listen();
}

void BoutWatcher::OnPostUpdate() {
    // The first outcome stands: after TimeOut a late result from the match controller is ignored.
    if (!inBout_ || decided_) return;
    const GameManager* match = GameManager::Instance;
    if (!match || match->DecidedResult() == GameManager::Result::None) return;
    decided_ = true;
    record_.outcome = match->DecidedResult() == GameManager::Result::Won
                          ? BoutRecord::Outcome::Won
                          : BoutRecord::Outcome::Lost;
    record_.seconds = FightSeconds();
}

void BoutWatcher::TimeOut() {
    if (!inBout_ || decided_) return;
    decided_ = true;
    record_.outcome = BoutRecord::Outcome::TimedOut;
    record_.seconds = FightSeconds();
}

// A bout unloaded with no outcome is dropped without reaching the listener.
void BoutWatcher::OnSceneUnloaded() {
    if (inBout_ && decided_) Close();
    inBout_ = false;
}

void BoutWatcher::Finish() {
    if (inBout_ && decided_) Close();
}

void BoutWatcher::Close() {
    // The balance is read this late so that coins gained after the result still count: 120 at load
    // and 150 now give 30.
    record_.coins = Data::Coin() - coinsAtStart_;
    // Cleared before the call, so an unload after Finish does not hand the record on twice.
    inBout_ = false;
    if (listener_) listener_(record_);
}

}  // namespace TavrikBattle
