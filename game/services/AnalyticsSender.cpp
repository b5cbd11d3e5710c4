/*
 * Builds the game's analytics events and hands them to the analytics service. The level events
 * first read or update the stored play counts, then go through SendLevel; the other events call
 * Send directly with their parameters. Send is the single way out: it checks IsReady, turns each
 * boxed value into a typed one, writes the log line and passes the event on. Counts are stored
 * before Send is reached, so a dropped event does not lose a play.
 */
#include "game/services/AnalyticsSender.h"

#include <stdexcept>

#include "game/data/StaticValues.h"
#include "game/services/ThirdPartyManager.h"
#include "platform/engine/Log.h"
#include "platform/sdk/Analytics.h"

namespace ThirdParty {

namespace {

using HyperCasualTemplate::PlayData;
using HyperCasualTemplate::PlayDataDetail;
using HyperCasualTemplate::StaticValues;

constexpr const char* kUnsupported = "The type of the parameter value is an unsupported type.";

// The detail of `level`, made (with a play count of 0) when there is none.
PlayDataDetail& DetailOf(PlayData& data, int level, bool& added) {
    // The returned reference points into the caller's `data`, so it must not be used after that
    // list changes. `added` tells the caller that there is something new to store.
    added = false;
    if (PlayDataDetail* d = data.Find(level)) return *d;
    data.details.emplace_back(level, 0);
    added = true;
    return data.details.back();
}

}  // namespace

bool AnalyticsSender::IsReady() {
    // Without a service manager the answer is false, so events sent early are dropped rather than
    // dereferencing null.
    return StaticValues::ThirdPartyManager && StaticValues::ThirdPartyManager->IsFetchFirebase();
}

void AnalyticsSender::SendLevelStart(int level, const std::string& levelTableId) {
    PlayData data = StaticValues::PlayData();
    bool added = false;
    const int playCount = DetailOf(data, level, added).PlayCount;
    // A start does not raise the count, so there is only something to store when the level's entry
    // is new.
    if (added) StaticValues::SetPlayData(data);
    SendLevel("level_start", level, playCount, false, levelTableId);
}

void AnalyticsSender::SendLevelEnd(int level, bool isClear, const std::string& levelTableId) {
    PlayData data = StaticValues::PlayData();
    bool added = false;
    PlayDataDetail& detail = DetailOf(data, level, added);
    // The count goes up at the end of a play. A new level therefore sends play_count 0 at its
    // first start, 1 at its first end, 1 at its second start and 2 at its second end.
    ++detail.PlayCount;
    const int playCount = detail.PlayCount;
    StaticValues::SetPlayData(data);
    SendLevel("level_end", level, playCount, isClear, levelTableId);
}

void AnalyticsSender::SendLevel(const std::string& eventName, int level, int playCount,
                                bool isClear, const std::string& levelTableId) {
    Parameters p{
        {"level_name", std::to_string(level)}, {"level_number", level}, {"play_count", playCount}};
    // Only level_end carries the result; the false that SendLevelStart passes is not sent.
    if (eventName == "level_end") p.emplace_back("is_clear", isClear);
    if (!levelTableId.empty()) p.emplace_back("level_table_id", levelTableId);
    Send(eventName, p);
}

void AnalyticsSender::SendDadPlayInterstitial(const std::string& adType) {
    Send("dad_play_interstitial", {{"ad_type", adType}});
}

void AnalyticsSender::SendDadPlayReward(const std::string& adType) {
    Send("dad_play_reward", {{"ad_type", adType}});
}

void AnalyticsSender::SendEarnVirtualCurrency(const std::string& earnType, int value) {
    Send("earn_virtual_currency", {{"earn_type", earnType}, {"value", value}});
}

void AnalyticsSender::SendSpendVirtualCurrency(const std::string& spendType, int value) {
    Send("spend_virtual_currency", {{"spend_type", spendType}, {"value", value}});
}

void AnalyticsSender::SendUnlockAchievement(const std::string& achievementId) {
    Send("unlock_achievement", {{"achievement_id", achievementId}});
}

void AnalyticsSender::Send(const std::string& eventName, const Parameters& parameters) {
    if (!IsReady()) {
        engine::Log::Warning("Not complate initialize firebase.");
        return;
    }
    std::vector<sdk::AnalyticsParameter> typed;
    std::string logged;
    for (const auto& [name, value] : parameters) {
        // The zero is a placeholder; each case below replaces it or throws.
        sdk::AnalyticsParameter p{name, int64_t{0}};
        std::string shown;
        switch (value.GetType()) {
            case BoxedValue::Type::String:
                p.value = value.As<std::string>();
                shown = value.As<std::string>();
                break;
            case BoxedValue::Type::Int:
            case BoxedValue::Type::Long:
                p.value = value.As<int64_t>();
                shown = value.As<std::string>();
                break;
            case BoxedValue::Type::Float:
            case BoxedValue::Type::Double:
                p.value = value.As<double>();
                shown = value.As<std::string>();
                break;
            case BoxedValue::Type::Bool:
                // The service gets 1 or 0, while the log line shows True or False.
                p.value = int64_t{value.As<bool>() ? 1 : 0};
                shown = value.As<bool>() ? "True" : "False";
                break;
            case BoxedValue::Type::None:
                // Thrown before the log line and LogEvent, so no part of the event goes out. When
                // IsReady is false, Send has already returned and the missing value goes
                // unnoticed.
                throw std::runtime_error(kUnsupported);
        }
        if (!logged.empty()) logged += ", ";
        logged += name + " = " + shown;
        typed.push_back(std::move(p));
    }
    engine::Log::Info("Logging event - " + eventName + ": " + logged);
    sdk::Analytics::LogEvent(eventName, std::move(typed));
}

}  // namespace ThirdParty
