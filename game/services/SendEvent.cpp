#include "game/services/SendEvent.h"

namespace ThirdParty {

void SendEvent::UnlockAchievement(const std::string& achievementId) {
    // The analytics sender is filled in with the services.
    (void)achievementId;
}

}  // namespace ThirdParty
