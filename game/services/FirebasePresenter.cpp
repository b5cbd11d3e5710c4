/*
 * Forwards each published fetch status to the controller for as long as that controller exists.
 */
#include "game/services/FirebasePresenter.h"

#include "game/services/FirebaseController.h"
#include "game/services/FirebaseModel.h"

namespace ThirdParty {

void FirebasePresenter::Attach(FirebaseModel& model, FirebaseController& controller) {
    // A second listener would copy every successful fetch twice.
    if (attached_) return;
    attached_ = true;
    engine::Ref<FirebaseController> target(&controller);
    model.OnLastFetchStatus.AddListener([target](sdk::LastFetchStatus status) {
        if (target) target->CopyRemoteValues(status);
    });
}

}  // namespace ThirdParty
