#pragma once

#include "game/services/InterstitialState.h"
#include "game/services/RewardedState.h"
#include "platform/rx/Subject.h"

namespace ThirdParty {

// The observable events of the ad layer: listeners run synchronously, in the order they were
// added; Dispose() on the returned subscription removes one.
using BoolEvent = rx::Subject<bool>;
using IntEvent = rx::Subject<int>;
using InterStateEvent = rx::Subject<InterstitialState>;
using RewardedStateEvent = rx::Subject<RewardedState>;

}  // namespace ThirdParty
