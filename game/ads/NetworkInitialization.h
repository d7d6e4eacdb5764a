#pragma once
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Log.h"
#include "game/ads/AdNetworkAdapter.h"
#include "game/ads/NetworkType.h"

// The adapter registry: one adapter object (or none) per network key, for the process.
class NetworkInitialization {
public:
    // Kind numbers.
    static constexpr int interstitialID = 0;
    static constexpr int rewardedVideoID = 1;
    static constexpr int bannerID = 2;
    static constexpr int nativeID = 3;

    // The registry: network key to adapter (null where the build has no class).
    static std::map<int, std::unique_ptr<AdNetworkAdapter>> dictionaryNetworks;

    // Adds a key; a key already present is refused with an error (false).
    static bool Add(int key, std::unique_ptr<AdNetworkAdapter> adapter);
    // The adapter of the key as base class T, or null when absent or none.
    template <class T, class E>
    requires std::is_enum_v<E>
    static T* GetAdNetwork(E adType) { return GetAdNetworkForKey<T>(static_cast<int>(adType)); }
    template <class T>
    static T* GetAdNetworkForKey(int key) {
        const auto it = dictionaryNetworks.find(key);
        if (it == dictionaryNetworks.end() || !it->second) return nullptr;
        if (auto* t = dynamic_cast<T*>(it->second.get())) return t;
        engine::Log::Error("The adapter under network key " + std::to_string(key) + " is of another kind");
        return nullptr;
    }
    // Initialises the adapter of the key once per list; false when refused or absent.
    template <class E>
    requires std::is_enum_v<E>
    static bool InitializeAd(E adType, std::vector<int>& initializedAds, int uIdentifier, NetworkType::Consent consent);
    // Empties the registry (a new process; tests).
    static void Clear() { dictionaryNetworks.clear(); }

private:
    static bool InitializeKey(int key, const char* typeName, std::vector<int>& initializedAds, int uIdentifier,
                              NetworkType::Consent consent);
};

template <class E>
requires std::is_enum_v<E>
bool NetworkInitialization::InitializeAd(E adType, std::vector<int>& initializedAds, int uIdentifier,
                                         NetworkType::Consent consent) {
    return InitializeKey(static_cast<int>(adType), AdTypeName(adType), initializedAds, uIdentifier, consent);
}
