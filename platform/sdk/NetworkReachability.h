#pragma once

namespace sdk {

// Whether the services can reach anything. On the desktop the services talk to one place
// only, the remote-configuration source of the run: with none set the game is offline (it
// starts at once on its local settings); a file or a URL counts as reachable, and a fetch
// that then fails is reported as such.
class NetworkReachability {
public:
    enum class Reachability {
        NotReachable,
        ReachableViaCarrierDataNetwork,
        ReachableViaLocalAreaNetwork
    };
    static Reachability InternetReachability();
};

}  // namespace sdk
