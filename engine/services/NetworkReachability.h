#pragma once

namespace engine {

// How the device can reach the internet, as the game's ad and store code asks it.
enum class NetworkReachability {
    NotReachable,
    ReachableViaCarrierDataNetwork,
    ReachableViaLocalAreaNetwork,
};

// A stable lower-case name for logs and QA scripts ("none", "carrier", "lan").
const char* NetworkReachabilityName(NetworkReachability reachability);

}  // namespace engine
