/*
 * Stores each value before raising its event, so a listener that reads the model back sees the new
 * one.
 */
#include "game/services/FirebaseModel.h"

namespace ThirdParty {

void FirebaseModel::SetLastFetchStatus(sdk::LastFetchStatus v) {
    lastFetchStatus_ = v;
    OnLastFetchStatus.Invoke(v);
}

void FirebaseModel::SetIsFetchFirebase(bool v) {
    isFetchFirebase_ = v;
    OnIsFetchFirebase.Invoke(v);
}

}  // namespace ThirdParty
