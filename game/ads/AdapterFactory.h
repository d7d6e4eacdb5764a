#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "game/ads/AdNetworkAdapter.h"

// The adapter classes of the build by full name ("Orvane.Adpater.Admob.AdmobInterstitial").
// The adapters' table fills it on first use from one function that names every adapter
// class, so the linker keeps each of them.
class AdapterFactory {
public:
    using Make = std::function<std::unique_ptr<AdNetworkAdapter>()>;
    // The maker of a class, or null when the build has no class of that name.
    static const Make* Find(std::string_view fullName);
    // Every known full name, in name order.
    static std::map<std::string, Make, std::less<>>& Table();
    // Adds a class (the adapters' table; tests add stand-ins). A present name is replaced.
    static void Register(std::string fullName, Make make);
    // Restores the build's own table (tests that added stand-ins).
    static void Restore();
};

// Fills the table with the adapters of this build (defined next to the adapters).
void RegisterBuildAdapters();
