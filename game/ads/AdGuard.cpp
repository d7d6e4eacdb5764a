/*
 * Decides whether an ad request may be made, from the reachability and the existence of a facade.
 * A probe, once set, replaces the engine's answer entirely until it is set to an empty function,
 * which the registered reset does.
 */
#include "game/ads/AdGuard.h"

#include "engine/core/ResetRegistry.h"
#include "engine/services/Reachability.h"
#include "game/ads/OrvaneAdsMediation.h"

namespace {
std::function<bool()>& Probe() {
    static std::function<bool()> probe;
    return probe;
}
}  // namespace

bool AdGuard::InternetReachable() {
    // An empty std::function tests false, which selects the engine's reading below.
    if (Probe()) return Probe()();
    return engine::Reachability::Current() != engine::NetworkReachability::NotReachable;
}

bool AdGuard::CanRequest() { return InternetReachable() && OrvaneAdsMediation::Instance; }

void AdGuard::SetReachabilityProbe(std::function<bool()> probe) { Probe() = std::move(probe); }

namespace {
// A fresh run starts with the real reachability.
[[maybe_unused]] const bool kAdGuardReset = engine::ResetRegistry::Register("AdGuard",
                                                                            [] { AdGuard::SetReachabilityProbe({}); });
}  // namespace
