#pragma once

namespace ThirdParty {

// The app review prompt, offered the current level each time the end-of-level interstitial
// is over.
class AppReview {
public:
    static void ShowAppReview(int level);
};

}  // namespace ThirdParty
