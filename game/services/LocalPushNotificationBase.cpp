/*
 * Prepares the reminder and passes it on: the trigger without arguments draws a message, reads the
 * time from the settings and calls the virtual overload, which only logs here and which a platform
 * component overrides. Messages must be set or loaded by Awake first, since an empty list makes
 * the trigger do nothing. The clock and the message generator are statics, shared by all
 * instances.
 */
#include "game/services/LocalPushNotificationBase.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <random>

#include "game/data/ConfigData.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Text.h"

namespace ThirdParty {

namespace {

// Built on first use and returned by reference, so SetClock can replace what Now reads.
std::function<std::chrono::system_clock::time_point()>& Clock() {
    static std::function<std::chrono::system_clock::time_point()> clock;
    return clock;
}

// A whole number as the settings write one: white space around it and a sign allowed.
int ParsePart(std::string_view text) {
    text = engine::text::Trim(text);
    // from_chars accepts a minus sign but no plus, so the plus is taken off here.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    int v = 0;
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // The number must fill the whole text: "7x" gives 0, not 7, and so does a value too large for
    // int.
    if (text.empty() || ec != std::errc() || p != text.data() + text.size()) return 0;
    return v;
}

}  // namespace

void LocalPushNotificationBase::Awake() {
    if (messages.empty()) messages = LocalPushMessage::LoadAll();
}

std::pair<int, int> LocalPushNotificationBase::ParseTime(const std::string& text) {
    const std::string_view all(text);
    const auto colon = all.find(':');
    // Without a colon the count is npos, which takes the whole text as the hour.
    const int hour = ParsePart(all.substr(0, colon));
    int minute = 0;
    if (colon != std::string_view::npos) {
        std::string_view rest = all.substr(colon + 1);
        // A second colon ends the minute, so "07:30:15" gives 7 and 30.
        minute = ParsePart(rest.substr(0, rest.find(':')));
    }
    return {std::clamp(hour, 0, 23), std::clamp(minute, 0, 59)};
}

int LocalPushNotificationBase::notificationHour() const {
    return ParseTime(ConfigData::GetValue<std::string>(Config::NotificationTime)).first;
}

int LocalPushNotificationBase::notificationMinute() const {
    return ParseTime(ConfigData::GetValue<std::string>(Config::NotificationTime)).second;
}

void LocalPushNotificationBase::AddCalenderTrigger() {
    if (messages.empty()) return;
    // A generator of its own, so the reminder's pick does not move the game's sequence; it
    // starts from the run's seed, so the same seed picks the same messages.
    static uint32_t seededWith = 0;
    static std::mt19937 pick;
    static bool started = false;
    if (!started || seededWith != engine::Random::Seed()) {
        started = true;
        seededWith = engine::Random::Seed();
        pick.seed(seededWith ^ 0x9e3779b9u);
    }
    // Both bounds are inclusive, hence size - 1; the empty check above keeps that from wrapping
    // around.
    const auto& m = messages[std::uniform_int_distribution<size_t>(0, messages.size() - 1)(pick)];
    AddCalenderTrigger(m->Title(), m->Message(), 1, notificationHour(), notificationMinute());
}

void LocalPushNotificationBase::AddCalenderTrigger(const std::string& title,
                                                   const std::string& message, int badgeCount,
                                                   int hour, int minute) {
    (void)badgeCount;
    char time[16];
    std::snprintf(time, sizeof time, "%02d:%02d", hour, minute);
    engine::Log::Info("push notification: titie = " + title + ", message = " + message +
                      ", time = " + time);
}

void LocalPushNotificationBase::OnApplicationFocus(bool hasFocus) {
    if (!hasFocus) return;
    RemoveAllDeliveredNotifications();
    SetApplicationBadge(0);
}

void LocalPushNotificationBase::SetClock(
    std::function<std::chrono::system_clock::time_point()> now) {
    Clock() = std::move(now);
}

std::chrono::system_clock::time_point LocalPushNotificationBase::Now() {
    return Clock() ? Clock()() : std::chrono::system_clock::now();
}

}  // namespace ThirdParty
