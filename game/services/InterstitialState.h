#pragma once

namespace ThirdParty {

// Where the interstitial ad stands. Values are fixed.
enum class InterstitialState {
    NotReady = 0,
    Loaded = 1,
    LoadFailed = 2,
    FailedToDisplay = 3,
    Hidden = 4,
};

}  // namespace ThirdParty
