#pragma once

#include <functional>
#include <string>

namespace ThirdParty {

// The match controller's front to advertising.
class AdManager {
public:
    using InterstitialCallback = std::function<void(const std::string& placement)>;
    // Shows an interstitial for the placement and calls back (with the placement) when it is
    // over. Until advertising is wired, it is over at once.
    void ShowInterstitial(const std::string& placement, InterstitialCallback callback);
};

}  // namespace ThirdParty
