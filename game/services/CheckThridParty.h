#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Prefab.h"

namespace ThirdParty {

// Makes sure a service manager exists, and keeps the daily reminder in step with the
// NotificationTime setting: prepared before the first frame, prepared again within a frame of
// any change (a remote fetch included).
class CheckThridParty final : public engine::Component {
public:
    // The service manager's template (ThirdPartyManager::Template() when none is set).
    engine::Prefab manager;
    std::string currentNotificationTime;  // the last NotificationTime applied

    void Start() override;
    void LateUpdate() override;
};

}  // namespace ThirdParty
