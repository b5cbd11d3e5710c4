/*
 * Starts the social SDK if it is not running yet and reports activation on success, at once or
 * from the completion callback.
 */
#include "game/services/FacebookController.h"

#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"
#include "platform/sdk/SocialSdk.h"

namespace ThirdParty {

void FacebookController::Initialize() {
    if (sdk::SocialSdk::IsInitialized()) {
        sdk::SocialSdk::ActivateApp();
        return;
    }
    // Both callbacks may run after this component is gone, so they hold a checked reference.
    engine::Ref<FacebookController> self(this);
    sdk::SocialSdk::Init(
        [self] {
            if (!self) return;
            if (sdk::SocialSdk::IsInitialized())
                sdk::SocialSdk::ActivateApp();
            else
                engine::Log::Error("Failed to Initialize the Facebook SDK");
        },
        [self](bool isGameShown) {
            // A scale of 0 stops game time while the SDK hides the game, and 1 resumes it.
            if (self && engine::Runtime::HasCurrent())
                engine::Time::SetTimeScale(isGameShown ? 1 : 0);
        });
}

bool FacebookController::IsInitialized() const {
    return sdk::SocialSdk::IsInitialized();
}

}  // namespace ThirdParty
