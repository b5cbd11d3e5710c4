#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"

namespace ThirdParty {

class AppLovinModel;
class AppLovinController;

// Drives the ad reloads from the model's events: the banner follows its flag; a load failure
// is retried after 2^min(6, n) seconds of game time for the n-th failure in a row; a closed or
// failed ad is replaced by a new load at once.
class AppLovinPresenter final : public engine::Component {
public:
    static float RetryDelay(int attempt);

    void Attach(AppLovinModel& model, AppLovinController& controller);
    bool WantsFrameCallbacks() const override { return false; }

private:
    engine::Routine LoadInterstitialAfter(float seconds);
    engine::Routine LoadRewardedAfter(float seconds);

    AppLovinController* controller_ = nullptr;
    bool attached_ = false;
};

}  // namespace ThirdParty
