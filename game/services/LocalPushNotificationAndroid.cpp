/*
 * Keeps one reminder prepared and hands it to the notification service when the app loses focus.
 * AddCalenderTrigger only stores the text and today's fire time in pushBody; OnApplicationFocus
 * clears what was scheduled, moves a past time forward and schedules the reminder. Without a
 * prepared body, losing focus schedules nothing here.
 */
#include "game/services/LocalPushNotificationAndroid.h"

#include <cmath>
#include <ctime>

#include "game/services/DateText.h"
#include "platform/engine/Log.h"
#include "platform/sdk/LocalNotifications.h"

namespace ThirdParty {

namespace {

using Clock = std::chrono::system_clock;

// The same wall-clock time one calendar day later (a daylight-saving change keeps the hour).
Clock::time_point NextDay(Clock::time_point t) {
    std::time_t c = Clock::to_time_t(t);
    std::tm tm{};
    localtime_r(&c, &tm);
    // mktime carries the overflow, so 31 January plus one becomes 1 February.
    tm.tm_mday += 1;
    tm.tm_isdst = -1;
    return Clock::from_time_t(std::mktime(&tm));
}

}  // namespace

// A negative hour means 19 and a negative minute 0. The result may already lie in the past, as
// OnApplicationFocus moves it on before scheduling.
void LocalPushNotificationAndroid::AddCalenderTrigger(const std::string& title,
                                                      const std::string& message, int badgeCount,
                                                      int hour, int minute) {
    LocalPushNotificationBase::AddCalenderTrigger(title, message, badgeCount, hour, minute);
    std::time_t c = Clock::to_time_t(Now());
    std::tm tm{};
    localtime_r(&c, &tm);
    tm.tm_hour = hour < 0 ? 19 : hour;
    tm.tm_min = minute < 0 ? 0 : minute;
    tm.tm_sec = 0;
    tm.tm_isdst = -1;
    pushBody = PushBody{title, message, badgeCount, Clock::from_time_t(std::mktime(&tm))};
}

void LocalPushNotificationAndroid::OnApplicationFocus(bool hasFocus) {
    LocalPushNotificationBase::OnApplicationFocus(hasFocus);
    if (hasFocus || !pushBody) return;
    // Clearing first keeps repeated focus losses from piling up copies of the reminder.
    AllClear();
    const Clock::time_point now = Now();
    // A Monday 19:00 reminder seen on Wednesday at 20:00 steps to Thursday 19:00. The stored time
    // itself moves, so the next focus loss starts from there.
    while (pushBody->fireDateTime < now)
        pushBody->fireDateTime = NextDay(pushBody->fireDateTime);
    engine::Log::Info("set push notification: " + DateText::Format(pushBody->fireDateTime));
    const int seconds = SecondsUntil(now, pushBody->fireDateTime);
    // The channel has to exist before a notification names it.
    RegisterChannel(kChannelId, kChannelTitle, kChannelDescription);
    AddSchedule(pushBody->title, pushBody->message, pushBody->badgeCount, seconds, kChannelId);
}

// Rounds to whole seconds: 90.5 gives 90 and 91.5 gives 92.
int LocalPushNotificationAndroid::SecondsUntil(Clock::time_point now, Clock::time_point fire) {
    const double seconds = std::chrono::duration<double>(fire - now).count();
    return static_cast<int>(std::nearbyint(seconds));  // the default rounding: halves to even
}

void LocalPushNotificationAndroid::RegisterChannel(const std::string& id, const std::string& title,
                                                   const std::string& description) {
    sdk::LocalNotifications::Shared().RegisterChannel(
        {id, title, description, sdk::NotificationImportance::High});
}

void LocalPushNotificationAndroid::AddSchedule(const std::string& title, const std::string& message,
                                               int badgeCount, int elapsedTime,
                                               const std::string& channel) {
    sdk::LocalNotification n;
    n.channelId = channel;
    n.title = title;
    n.text = message;
    n.smallIcon = kSmallIcon;
    n.largeIcon = kLargeIcon;
    n.number = badgeCount;
    // The delay counts from a fresh clock reading, not from the one used to compute it.
    n.fireTime =
        std::chrono::time_point_cast<Clock::duration>(Now() + std::chrono::seconds(elapsedTime));
    sdk::LocalNotifications::Shared().Schedule(n);
}

// Covers reminders still waiting as well as those already on display.
void LocalPushNotificationAndroid::AllClear() {
    sdk::LocalNotifications::Shared().CancelAllScheduled();
    sdk::LocalNotifications::Shared().CancelAllDisplayed();
}

}  // namespace ThirdParty
