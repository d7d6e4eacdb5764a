#pragma once
#include "engine/services/NetworkReachability.h"

struct ifaddrs;

namespace engine {

// Whether the machine has a network, read from its interfaces (in a browser, from its online
// flag). The reading is cached and taken again at most once a second, so per-frame calls cost
// nothing.
class Reachability {
public:
    // The current reachability: NotReachable while forced offline, else the cached reading.
    static NetworkReachability Current();
    // Reads the interfaces again now (a platform event may call this when the network changes).
    static void Refresh();
    // Pretends there is no network (--offline, QA `offline on|off`).
    static void SetForcedOffline(bool offline);
    static bool ForcedOffline();
    // Reads the machine's interfaces now, uncached and ignoring the forced state.
    static NetworkReachability ReadInterfaces();
    // Judges a getifaddrs list: an up, non-loopback interface with an IPv4 or IPv6 address is a
    // network; mobile-broadband ones (wwan, wwp, rmnet, ppp) count as carrier data only when
    // nothing else is up.
    static NetworkReachability Classify(const ifaddrs* interfaces);
};

}  // namespace engine
