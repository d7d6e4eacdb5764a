#include "engine/services/Reachability.h"

#include <gtest/gtest.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <deque>

namespace engine {
namespace {

// Builds a getifaddrs-shaped list by hand; it stays where it is built.
class InterfaceList {
public:
    InterfaceList() = default;
    InterfaceList(const InterfaceList&) = delete;
    InterfaceList& operator=(const InterfaceList&) = delete;

    void Add(const char* name, unsigned flags, int family) {
        auto& addr = addrs_.emplace_back();
        addr.ss_family = static_cast<sa_family_t>(family);
        auto& entry = entries_.emplace_back();
        entry.ifa_name = const_cast<char*>(name);
        entry.ifa_flags = flags;
        entry.ifa_addr = family < 0 ? nullptr : reinterpret_cast<sockaddr*>(&addr);
        if (entries_.size() > 1) entries_[entries_.size() - 2].ifa_next = &entry;
    }
    const ifaddrs* Head() const { return entries_.empty() ? nullptr : &entries_.front(); }

private:
    std::deque<ifaddrs> entries_;  // deque: links stay valid as it grows
    std::deque<sockaddr_storage> addrs_;
};

TEST(ReachabilityTest, ClassifiesInterfaceLists) {
    constexpr unsigned up = IFF_UP | IFF_RUNNING;
    constexpr unsigned loop = IFF_UP | IFF_RUNNING | IFF_LOOPBACK;
    struct Interface {
        const char* name;
        unsigned flags;
        int family;  // -1: no address
    };
    struct Case {
        const char* what;
        std::vector<Interface> interfaces;
        NetworkReachability expected;
    };
    const std::vector<Case> cases = {
        {"no interfaces", {}, NetworkReachability::NotReachable},
        {"loopback only", {{"lo", loop, AF_INET}, {"lo", loop, AF_INET6}}, NetworkReachability::NotReachable},
        {"ethernet down", {{"eth0", IFF_BROADCAST, AF_INET}}, NetworkReachability::NotReachable},
        {"link layer address only", {{"eth0", up, AF_PACKET}}, NetworkReachability::NotReachable},
        {"no address at all", {{"eth0", up, -1}}, NetworkReachability::NotReachable},
        {"ethernet with IPv4",
         {{"lo", loop, AF_INET}, {"eth0", up, AF_INET}},
         NetworkReachability::ReachableViaLocalAreaNetwork},
        {"wifi with IPv6", {{"wlan0", up, AF_INET6}}, NetworkReachability::ReachableViaLocalAreaNetwork},
        {"mobile broadband only", {{"wwan0", up, AF_INET}}, NetworkReachability::ReachableViaCarrierDataNetwork},
        {"mobile broadband and wifi",
         {{"wwan0", up, AF_INET}, {"wlan0", up, AF_INET}},
         NetworkReachability::ReachableViaLocalAreaNetwork},
    };
    for (const auto& c : cases) {
        InterfaceList list;
        for (const auto& i : c.interfaces) list.Add(i.name, i.flags, i.family);
        EXPECT_EQ(Reachability::Classify(list.Head()), c.expected) << c.what;
    }
}

TEST(ReachabilityTest, ForcedOfflineWinsOverTheInterfaces) {
    Reachability::SetForcedOffline(true);
    EXPECT_EQ(Reachability::Current(), NetworkReachability::NotReachable);
    Reachability::Refresh();
    EXPECT_EQ(Reachability::Current(), NetworkReachability::NotReachable);
    Reachability::SetForcedOffline(false);
    Reachability::Refresh();
    EXPECT_EQ(Reachability::Current(), Reachability::ReadInterfaces());
}

}  // namespace
}  // namespace engine
