/*
 * Builds analytics events and hands them to the analytics service. The named senders assemble
 * parameters and end in the Send that takes a text name, which checks the values, drops the event
 * while IsReady is false, then converts, logs and sends it. The level events also read and update
 * the play counts in the saved play data, and they do so before sending, so a dropped event still
 * counts.
 */
#include "game/services/SendEvent.h"

#include <stdexcept>

#include "game/data/PlayData.h"
#include "game/data/StaticValues.h"
#include "game/services/ThirdPartyManager.h"
#include "platform/engine/Log.h"
#include "platform/sdk/Analytics.h"

namespace ThirdParty {

using HyperCasualTemplate::PlayData;
using HyperCasualTemplate::PlayDataDetail;
using HyperCasualTemplate::StaticValues;

namespace {
constexpr const char* kUnsupported = "The type of the parameter value is an unsupported type.";

// The analytics parameter of a value, and how the log line shows it.
sdk::AnalyticsParameter Typed(const std::string& name, const BoxedValue& value,
                              std::string& shown) {
    // Int and Long both go out as 64-bit integers, Float and Double both as double, so the service
    // sees three kinds of value.
    switch (value.GetType()) {
        case BoxedValue::Type::String:
            shown = value.As<std::string>();
            return {name, value.As<std::string>()};
        case BoxedValue::Type::Int:
        case BoxedValue::Type::Long:
            shown = value.As<std::string>();
            return {name, value.As<int64_t>()};
        case BoxedValue::Type::Float:
        case BoxedValue::Type::Double:
            shown = value.As<std::string>();
            return {name, value.As<double>()};
        case BoxedValue::Type::Bool:
            // The log shows True or False while the service receives 1 or 0.
            shown = value.As<bool>() ? "True" : "False";
            return {name, int64_t{value.As<bool>() ? 1 : 0}};
        case BoxedValue::Type::None:
            break;
    }
    throw std::invalid_argument(kUnsupported);
}

// The play-count record of a level, made (and saved) at 0 when there is none.
PlayDataDetail& DetailOf(PlayData& data, int level) {
    // The result refers into the caller's data, so it holds only while that object lives and its
    // details do not grow.
    if (PlayDataDetail* d = data.Find(level)) return *d;
    data.details.emplace_back(level, 0);
    // Saved at once, so the new record exists even if the caller changes nothing more.
    StaticValues::SetPlayData(data);
    return data.details.back();
}
}  // namespace

const char* SendEvent::ToString(EventName name) {
    switch (name) {
        case EventName::level_start:
            return "level_start";
        case EventName::level_end:
            return "level_end";
        case EventName::dad_play_interstitial:
            return "dad_play_interstitial";
        case EventName::dad_play_reward:
            return "dad_play_reward";
        case EventName::earn_virtual_currency:
            return "earn_virtual_currency";
        case EventName::spend_virtual_currency:
            return "spend_virtual_currency";
        case EventName::unlock_achievement:
            return "unlock_achievement";
    }
    // Reached only by a value outside the enumeration, which gets an empty name.
    return "";
}

void SendEvent::SendLevelStart(int level, const std::string& levelTableId) {
    PlayData data = StaticValues::PlayData();
    // The count is read and not raised here; SendLevelEnd raises it. With 2 plays saved, the start
    // reports 2 and the matching end reports 3.
    const int playCount = DetailOf(data, level).PlayCount;
    SendLevel(EventName::level_start, level, playCount, false, levelTableId);
}

void SendEvent::SendLevelEnd(int level, bool isClear, const std::string& levelTableId) {
    PlayData data = StaticValues::PlayData();
    PlayDataDetail& detail = DetailOf(data, level);
    // This changes the local copy only; the SetPlayData below stores it.
    ++detail.PlayCount;
    const int playCount = detail.PlayCount;
    // Has to come before SendLevel, which may drop the event: the play is then still counted.
    StaticValues::SetPlayData(data);
    SendLevel(EventName::level_end, level, playCount, isClear, levelTableId);
}

void SendEvent::SendLevel(EventName eventName, int level, int playCount, bool isClear,
                          const std::string& levelTableId) {
    // The level goes out twice, as text in level_name and as an integer in level_number.
    Parameters p = {
        {"level_name", std::to_string(level)}, {"level_number", level}, {"play_count", playCount}};
    // Only level_end carries the result; the false that SendLevelStart passes is ignored.
    if (eventName == EventName::level_end) p.emplace_back("is_clear", isClear);
    // An empty table id leaves the parameter out instead of sending an empty text.
    if (!levelTableId.empty()) p.emplace_back("level_table_id", levelTableId);
    Send(eventName, p);
}

void SendEvent::SendDadPlayInterstitial(const std::string& ad_type) {
    Send(EventName::dad_play_interstitial, {{"ad_type", ad_type}});
}

void SendEvent::SendDadPlayReward(const std::string& ad_type) {
    Send(EventName::dad_play_reward, {{"ad_type", ad_type}});
}

void SendEvent::SendEarnVirtualCurrency(const std::string& earnType, int value) {
    Send(EventName::earn_virtual_currency, {{"earn_type", earnType}, {"value", value}});
}

void SendEvent::SendSpendVirtualCurrency(const std::string& spendType, int value) {
    Send(EventName::spend_virtual_currency, {{"spend_type", spendType}, {"value", value}});
}

void SendEvent::SendUnlockAchievement(const std::string& achievementId) {
    Send(EventName::unlock_achievement, {{"achievement_id", achievementId}});
}

void SendEvent::UnlockAchievement(const std::string& achievementId) {
    SendUnlockAchievement(achievementId);
}

void SendEvent::Send(EventName eventName, const Parameters& parameters) {
    Send(std::string(ToString(eventName)), parameters);
}

bool SendEvent::IsReady() {
    // The manager is tested first because there may be none, which counts as not ready.
    return StaticValues::ThirdPartyManager && StaticValues::ThirdPartyManager->IsFetchFirebase();
}

void SendEvent::Send(const std::string& name, const Parameters& parameters) {
    // Checked ahead of the readiness test, so a call with a missing value fails even while events
    // are dropped, and before anything is logged.
    for (const auto& [key, value] : parameters)
        if (!value.HasValue()) throw std::invalid_argument(kUnsupported);
    if (!IsReady()) {
        engine::Log::Warning("Not complate initialize firebase.");
        return;
    }
    std::vector<sdk::AnalyticsParameter> typed;
    std::string logged;
    // One pass fills both the typed list and the log text, so they keep the same order. A start of
    // level 5 after 2 plays logs "level_name = 5, level_number = 5, play_count = 2", followed by
    // the table id if there is one.
    for (const auto& [key, value] : parameters) {
        std::string shown;
        typed.push_back(Typed(key, value, shown));
        if (!logged.empty()) logged += ", ";
        logged += key + " = " + shown;
    }
    engine::Log::Info("Logging event - " + name + ": " + logged);
    sdk::Analytics::LogEvent(name, std::move(typed));
}

}  // namespace ThirdParty
