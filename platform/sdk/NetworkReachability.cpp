/*
 * Answers from whether the shared RemoteConfig has a source; nothing is contacted, so a dead URL
 * still counts as reachable.
 */
#include "platform/sdk/NetworkReachability.h"

#include "platform/sdk/RemoteConfig.h"

namespace sdk {

NetworkReachability::Reachability NetworkReachability::InternetReachability() {
    return RemoteConfig::Shared().Source().empty() ? Reachability::NotReachable
                                                   : Reachability::ReachableViaLocalAreaNetwork;
}

}  // namespace sdk
