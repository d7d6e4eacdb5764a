/*
 * Keeps one adapter per network key and sets each one up for its kind.
 * OrvaneAdsData::InitializeAdNetworks fills the map through Add; the mediation then reaches
 * InitializeKey through the InitializeAd template, passing one list of finished keys per kind.
 * Later lookups with GetAdNetwork hand out borrowed pointers, which the map goes on owning until
 * Clear.
 */
#include "game/ads/NetworkInitialization.h"

#include <algorithm>

#include "game/ads/BannerBase.h"
#include "game/ads/InterstitialBase.h"
#include "game/ads/Logs.h"
#include "game/ads/NativeBase.h"
#include "game/ads/OrvaneAdsData.h"
#include "game/ads/RewardedBase.h"

std::map<int, std::unique_ptr<AdNetworkAdapter>> NetworkInitialization::dictionaryNetworks;

bool NetworkInitialization::Add(int key, std::unique_ptr<AdNetworkAdapter> adapter) {
    // The test is on the key, not the pointer, so a null adapter occupies its key too and a second
    // fill is refused at its first row.
    if (dictionaryNetworks.count(key)) {
        Logs::ShowLog("An adapter with the same network key has already been added. Key: " + std::to_string(key),
                      LogType::Error);
        return false;
    }
    dictionaryNetworks.emplace(key, std::move(adapter));
    return true;
}

bool NetworkInitialization::InitializeKey(int key, const char* typeName, std::vector<int>& initializedAds,
                                          int uIdentifier, NetworkType::Consent consent) {
    // This range check leaves nativeID (3) as the sole value that can reach the default branch
    // below.
    if (uIdentifier < interstitialID || uIdentifier > nativeID) return false;
    // When two screens name key 0 for the same kind, the second call stops here quietly and the
    // adapter is not set up twice.
    if (std::find(initializedAds.begin(), initializedAds.end(), key) != initializedAds.end()) return false;
    const auto it = dictionaryNetworks.find(key);
    if (it == dictionaryNetworks.end() || !it->second) return false;
    const std::string id = OrvaneAdsData::getIdForKey(key);
    const std::string appId = OrvaneAdsData::getAppIdForKey(key);
    AdNetworkAdapter* a = it->second.get();
    const char* suffix = nullptr;
    bool matched = false;
    switch (uIdentifier) {
        case interstitialID:
            if (auto* i = dynamic_cast<InterstitialBase*>(a)) i->Initialize(id, appId, consent), matched = true;
            suffix = " Interstitial Initialized";
            break;
        case rewardedVideoID:
            if (auto* r = dynamic_cast<RewardedBase*>(a)) r->Initialize(id, appId, consent), matched = true;
            suffix = " Rewarded Initialized";
            break;
        case bannerID:
            if (auto* b = dynamic_cast<BannerBase*>(a)) b->Initialize(id, appId, consent), matched = true;
            suffix = " Banner Initialized";
            break;
        default:
            if (auto* n = dynamic_cast<NativeBase*>(a)) n->Initialize(id, appId, consent), matched = true;
            break;
    }
    if (!matched) {
        Logs::ShowLog(
            "The adapter under network key " + std::to_string(key) + " is not of kind " + std::to_string(uIdentifier),
            LogType::Error);
        return false;
    }
    if (suffix) Logs::ShowLog(std::string(typeName) + suffix, LogType::Log);
    // Recorded only after a matching Initialize call; LoadAds later walks the interstitial and
    // rewarded lists built here.
    initializedAds.push_back(key);
    return true;
}
