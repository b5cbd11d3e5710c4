#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/services/LocalPushMessage.h"
#include "platform/engine/Component.h"

namespace ThirdParty {

// The daily reminder: prepared from a random message and the NotificationTime setting, and
// handed to the platform's local notifications by the platform's component. The base
// prepares and logs; the hooks do nothing here.
class LocalPushNotificationBase : public engine::Component {
public:
    std::vector<std::shared_ptr<LocalPushMessage>> messages;  // designer-set
    std::string channelId, channelTitle, channelDescription;  // stay empty; nothing reads them

    // A random message at the NotificationTime of the settings; nothing without messages.
    void AddCalenderTrigger();
    virtual void AddCalenderTrigger(const std::string& title, const std::string& message,
                                    int badgeCount, int hour, int minute);

    virtual void RegisterChannel(const std::string& id, const std::string& title,
                                 const std::string& description) {
        (void)id, (void)title, (void)description;
    }
    virtual void AddSchedule(const std::string& title, const std::string& message, int badgeCount,
                             int elapsedTime, const std::string& channel) {
        (void)title, (void)message, (void)badgeCount, (void)elapsedTime, (void)channel;
    }
    virtual void AllClear() {}
    virtual void RemoveAllDeliveredNotifications() {}
    virtual void SetApplicationBadge(int badge) { (void)badge; }

    // The app gained or lost the player's attention.
    virtual void OnApplicationFocus(bool hasFocus);

    // "HH:MM" of the setting split: a part that is missing or no number gives 0; the hour is
    // clamped to 0-23 and the minute to 0-59 ("7" is 07:00, "25:70" 23:59).
    static std::pair<int, int> ParseTime(const std::string& text);
    int notificationHour() const;
    int notificationMinute() const;

    // Where "now" comes from; tests pin it. Empty: the system clock.
    static void SetClock(std::function<std::chrono::system_clock::time_point()> now);
    static std::chrono::system_clock::time_point Now();

    // Loads the messages of the content when the designer set none.
    void Awake() override;
    bool WantsFrameCallbacks() const override { return false; }
};

}  // namespace ThirdParty
