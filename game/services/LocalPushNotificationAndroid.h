#pragma once

#include <optional>

#include "game/services/LocalPushNotificationBase.h"
#include "game/services/PushBody.h"

namespace ThirdParty {

// The active reminder component: keeps the prepared reminder and, each time the app loses
// focus, replaces whatever was scheduled with it, for the next time its hour comes (today if
// still ahead, else tomorrow). At most one reminder is pending at a time.
class LocalPushNotificationAndroid final : public LocalPushNotificationBase {
public:
    static constexpr const char* kChannelId = "sand-ch_0";
    static constexpr const char* kChannelTitle = "Tavrik Zovivi";
    static constexpr const char* kChannelDescription = "reminder";
    static constexpr const char* kSmallIcon = "icon_small";
    static constexpr const char* kLargeIcon = "icon_large";

    std::optional<PushBody> pushBody;  // none before the first preparation

    using LocalPushNotificationBase::AddCalenderTrigger;
    void AddCalenderTrigger(const std::string& title, const std::string& message, int badgeCount,
                            int hour, int minute) override;
    void RegisterChannel(const std::string& id, const std::string& title,
                         const std::string& description) override;
    void AddSchedule(const std::string& title, const std::string& message, int badgeCount,
                     int elapsedTime, const std::string& channel) override;
    void AllClear() override;
    void OnApplicationFocus(bool hasFocus) override;

    // Whole seconds from `now` to `fire`, to the nearest (halves to the even neighbour).
    static int SecondsUntil(std::chrono::system_clock::time_point now,
                            std::chrono::system_clock::time_point fire);
};

}  // namespace ThirdParty
