#pragma once

#include "game/services/LocalPushNotificationBase.h"

namespace ThirdParty {

// The reminder component for iOS: no behaviour of its own (the Android one is the active one).
class LocalPushNotificationIos final : public LocalPushNotificationBase {};

}  // namespace ThirdParty
