/*
 * Decides whether the device is online from its network interfaces, or from the browser's flag in
 * a web build. Current answers from one process-wide state: the forced-offline switch wins, and
 * otherwise the last reading is returned, once Refresh has renewed one that is absent or too old.
 * ReadInterfaces and Classify leave that state alone, so they report the real network even while
 * offline is forced.
 */
#include "engine/services/Reachability.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <chrono>
#include <cstring>
#include <optional>
#include <string_view>

#include "engine/core/ResetRegistry.h"

namespace engine {
namespace {

constexpr std::chrono::seconds kRefreshInterval{1};

struct ReachabilityState {
    bool forcedOffline = false;
    NetworkReachability cached = NetworkReachability::NotReachable;
    std::optional<std::chrono::steady_clock::time_point> readAt;
};
ReachabilityState& TheReachabilityState() {
    static ReachabilityState state;
    return state;
}

bool IsMobileBroadband(std::string_view name) {
    // A name shorter than a prefix is compared whole and fails: "rmnet0" matches "rmnet", but "pp"
    // does not match "ppp".
    for (const std::string_view prefix : {"wwan", "wwp", "rmnet", "ppp"})
        if (name.substr(0, prefix.size()) == prefix) return true;
    return false;
}

}  // namespace

NetworkReachability Reachability::Classify(const ifaddrs* interfaces) {
    bool carrier = false;
    for (const ifaddrs* i = interfaces; i; i = i->ifa_next) {
        // An entry may carry no address, so this test must come before sa_family is read.
        if (!i->ifa_addr || !(i->ifa_flags & IFF_UP) || (i->ifa_flags & IFF_LOOPBACK)) continue;
        const int family = i->ifa_addr->sa_family;
        if (family != AF_INET && family != AF_INET6) continue;
        // Only a non-carrier entry ends the walk, so the order of the list does not matter: rmnet0
        // followed by wlan0 gives LAN, as does the reverse.
        if (i->ifa_name && IsMobileBroadband(i->ifa_name))
            carrier = true;
        else
            return NetworkReachability::ReachableViaLocalAreaNetwork;
    }
    return carrier ? NetworkReachability::ReachableViaCarrierDataNetwork : NetworkReachability::NotReachable;
}

NetworkReachability Reachability::ReadInterfaces() {
#ifdef __EMSCRIPTEN__
    // A page sees no interfaces (getifaddrs fails there, which read as never online); the
    // browser's own online flag says whether it has a network.
    return EM_ASM_INT({ return navigator.onLine ? 1 : 0; }) ? NetworkReachability::ReachableViaLocalAreaNetwork
                                                            : NetworkReachability::NotReachable;
#endif
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return NetworkReachability::NotReachable;
    const NetworkReachability result = Classify(list);
    freeifaddrs(list);
    return result;
}

void Reachability::Refresh() {
    auto& s = TheReachabilityState();
    s.cached = ReadInterfaces();
    // A failed read is stamped too, so Current does not retry it until the interval has passed.
    s.readAt = std::chrono::steady_clock::now();
}

NetworkReachability Reachability::Current() {
    auto& s = TheReachabilityState();
    if (s.forcedOffline) return NetworkReachability::NotReachable;
    if (!s.readAt || std::chrono::steady_clock::now() - *s.readAt >= kRefreshInterval) Refresh();
    return s.cached;
}

void Reachability::SetForcedOffline(bool offline) { TheReachabilityState().forcedOffline = offline; }
bool Reachability::ForcedOffline() { return TheReachabilityState().forcedOffline; }

namespace {
// A fresh run starts with not forced offline, nothing read yet.
[[maybe_unused]] const bool kReachabilityReset = ResetRegistry::Register(
    "Reachability", [] { TheReachabilityState() = ReachabilityState{}; });
}  // namespace

}  // namespace engine
