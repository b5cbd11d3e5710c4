/*
 * Runs the callback synchronously, before ShowInterstitial returns; an empty callback is skipped.
 */
#include "game/services/AdManager.h"

namespace ThirdParty {

void AdManager::ShowInterstitial(const std::string& placement, InterstitialCallback callback) {
    if (callback) callback(placement);
}

}  // namespace ThirdParty
