#include "game/services/RewardedRequest.h"

#include "game/data/StaticValues.h"
#include "game/services/AdTrace.h"
#include "game/services/ThirdPartyManager.h"
#include "platform/engine/Log.h"

namespace ThirdParty {

using HyperCasualTemplate::StaticValues;

void RewardedRequest::Show(const std::string& placement, ResultCallback onResult,
                           ClosedCallback onClosed) {
    Cancel();
    placement_ = placement;
    onResult_ = std::move(onResult);
    onClosed_ = std::move(onClosed);
    ThirdPartyManager* manager = StaticValues::ThirdPartyManager;
    if (!manager) {
        engine::Log::Warning("No ad service is running: the rewarded ad " + placement +
                             " is not shown");
        requesting_ = true;
        OnResult(false);
        requesting_ = false;
        return;
    }
    result_ = Listen(manager, manager->RewardedAdCallback(), [this](bool r) { OnResult(r); });
    dismissed_ = Listen(manager, manager->OnRewardedState(), [this](RewardedState s) {
        // dismissed with no result yet: the video was closed before the reward
        if (s == RewardedState::AdDismissed) OnClosed();
    });
    requesting_ = true;
    manager->ShowRewardedAd();
    requesting_ = false;
}

void RewardedRequest::Cancel() {
    result_.Dispose();
    dismissed_.Dispose();
    onResult_ = nullptr;
    onClosed_ = nullptr;
}

void RewardedRequest::OnResult(bool earned) {
    // The service manager answers inside its call only when nothing is shown: a reward then
    // comes from the debug switch, a refusal from an ad that was not loaded.
    AdTrace::Outcome o{sdk::AdFormat::Rewarded, placement_,
                       earned ? sdk::AdEnding::Watched : sdk::AdEnding::Failed, ""};
    if (requesting_)
        o.reason = earned ? AdTrace::Skip : AdTrace::NotReady;
    else if (!earned)
        o.reason = AdTrace::Display;
    ResultCallback done = std::move(onResult_);
    Cancel();
    AdTrace::Report(o);
    // the callback may ask for the next ad (or end the scene): nothing of this is touched after
    if (done) done(earned);
}

void RewardedRequest::OnClosed() {
    ClosedCallback closed = std::move(onClosed_);
    const std::string placement = placement_;
    Cancel();
    AdTrace::Report({sdk::AdFormat::Rewarded, placement, sdk::AdEnding::Closed, ""});
    if (closed) closed();
}

}  // namespace ThirdParty
