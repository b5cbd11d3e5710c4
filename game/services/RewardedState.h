#pragma once

namespace ThirdParty {

// Where the rewarded video stands. Values are fixed.
enum class RewardedState {
    NotReady = 0,
    Loaded = 1,
    LoadFailed = 2,
    FailedToDisplay = 3,
    AdDisplayed = 4,
    AdClicked = 5,
    AdDismissed = 6,
    AdRecived = 7,
};

}  // namespace ThirdParty
