#pragma once
#include <functional>

// The one check every screen makes before an ad request: the internet is reachable and a
// mediation facade exists. When it fails, the screen skips the request silently.
class AdGuard {
public:
    // True when a request may be made now.
    static bool CanRequest();
    // Whether the internet is reachable, by mobile data or a local network.
    static bool InternetReachable();
    // Replaces how reachability is read (tests); an empty function restores the engine's.
    static void SetReachabilityProbe(std::function<bool()> probe);
};
