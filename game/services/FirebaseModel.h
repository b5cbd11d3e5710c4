#pragma once

#include "game/services/ObservableEvent.h"
#include "platform/engine/Component.h"
#include "platform/sdk/RemoteConfig.h"

namespace ThirdParty {

using LastFetchStatusEvent = ObservableEvent<sdk::LastFetchStatus>;

// The state of analytics and remote configuration. Setters store the value and then raise
// their event with it, also when it did not change.
class FirebaseModel final : public engine::Component {
public:
    int sessionTimeoutDuration = 30;  // minutes
    sdk::DependencyStatus status = sdk::DependencyStatus::UnavailableOther;
    bool IsInitialized = false;  // passed the dependency check and was set up

    LastFetchStatusEvent OnLastFetchStatus;
    BoolEvent OnIsFetchFirebase;

    sdk::LastFetchStatus LastFetchStatus() const { return lastFetchStatus_; }
    void SetLastFetchStatus(sdk::LastFetchStatus v);
    // The fetch has finished (any outcome), or remote configuration is off. Never goes back.
    bool IsFetchFirebase() const { return isFetchFirebase_; }
    void SetIsFetchFirebase(bool v);

    bool WantsFrameCallbacks() const override { return false; }

private:
    sdk::LastFetchStatus lastFetchStatus_ = sdk::LastFetchStatus::Pending;
    bool isFetchFirebase_ = false;
};

}  // namespace ThirdParty
