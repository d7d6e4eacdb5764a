/*
 * Maps a reachability value to a fixed short word; a value outside the three cases gives "?"
 * instead of a null pointer.
 */
#include "engine/services/NetworkReachability.h"

namespace engine {

const char* NetworkReachabilityName(NetworkReachability reachability) {
    switch (reachability) {
        case NetworkReachability::NotReachable: return "none";
        case NetworkReachability::ReachableViaCarrierDataNetwork: return "carrier";
        case NetworkReachability::ReachableViaLocalAreaNetwork: return "lan";
    }
    return "?";
}

}  // namespace engine
