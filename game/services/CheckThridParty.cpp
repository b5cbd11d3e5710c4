/*
 * Creates the service manager when there is none, and otherwise asks the active notification to
 * set its trigger at the start and again when the configured time text changes.
 */
#include "game/services/CheckThridParty.h"

#include "game/data/ConfigData.h"
#include "game/data/StaticValues.h"
#include "game/services/LocalPushNotificationBase.h"
#include "game/services/ThirdPartyManager.h"

namespace ThirdParty {

using HyperCasualTemplate::StaticValues;

void CheckThridParty::Start() {
    ThirdPartyManager* m = StaticValues::ThirdPartyManager;
    if (!m) {
        (manager ? manager : ThirdPartyManager::Template()).Instantiate();
        // No time is recorded on this path, so LateUpdate sets the first trigger once the manager
        // has an active notification and the setting differs from the recorded text.
        return;
    }
    currentNotificationTime = ConfigData::GetValue<std::string>(Config::NotificationTime);
    if (m->activeNotification) m->activeNotification->AddCalenderTrigger();
}

void CheckThridParty::LateUpdate() {
    ThirdPartyManager* m = StaticValues::ThirdPartyManager;
    if (!m || !m->activeNotification) return;
    std::string time = ConfigData::GetValue<std::string>(Config::NotificationTime);
    if (time == currentNotificationTime) return;
    currentNotificationTime = std::move(time);
    m->activeNotification->AddCalenderTrigger();
}

}  // namespace ThirdParty
