/*
 * Links the ad-type enumerations to adapter objects and to the ids in the settings, using the
 * enumeration value as the common key. InitializeAdNetworks builds an adapter per table row and
 * hands it to the NetworkInitialization registry; when adapters are set up, InitializeKey comes
 * back here for the id and app id of each key. The AdTypeName overloads supply the network names
 * for its log lines.
 */
#include "game/ads/OrvaneAdsData.h"

#include <memory>

#include "game/ads/AdSequence.h"
#include "game/ads/BannerBase.h"
#include "game/ads/InterstitialBase.h"
#include "game/ads/Logs.h"
#include "game/ads/NativeBase.h"
#include "game/ads/NetworkInitialization.h"
#include "game/ads/RewardedBase.h"
#include "game/ads/Validator.h"

std::string OrvaneAdsData::AdapterNamespace(const char* network) {
    return std::string(_namespace) + "." + _namespaceAdapters + "." + network;
}

namespace {

using Create = std::unique_ptr<AdNetworkAdapter> (*)(const std::string& ns, const char* cls);

// One instantiation per base class gives all creators the same signature, so rows of different
// kinds can share one table.
template <class Base>
std::unique_ptr<AdNetworkAdapter> CreateAs(const std::string& ns, const char* cls) {
    return Validator::validateScript<Base>(ns, cls);
}

// The key must equal the enumeration value, because lookups cast the enumeration to int:
// RewardedAdType::Zorvik is 11 and finds row 11.
struct Row {
    int key;
    const char* network;
    const char* cls;
    Create create;
};

}  // namespace

// The completion step runs before this returns, and InitOrvane relies on that to read its result.
void OrvaneAdsData::InitializeAdNetworks(const std::function<void()>& completion) {
    const Row rows[] = {
        {0, _namespaceAdaptersAdmob, _admobInterstitialClassName, &CreateAs<InterstitialBase>},
        {1, _namespaceAdaptersZorvikAds, _zorvikInterstitialClassName, &CreateAs<InterstitialBase>},
        {2, _namespaceAdaptersAudienceNetwork, _audienceNetworkInterstitialClassName, &CreateAs<InterstitialBase>},
        {3, _namespaceAdaptersOrvaneAds, _orvaneAdsInterstitialClassName, &CreateAs<InterstitialBase>},
        {10, _namespaceAdaptersAdmob, _admobRewardedClassName, &CreateAs<RewardedBase>},
        {12, _namespaceAdaptersAudienceNetwork, _audienceNetworkRewardedClassName, &CreateAs<RewardedBase>},
        {11, _namespaceAdaptersZorvikAds, _zorvikAdsRewardedClassName, &CreateAs<RewardedBase>},
        {20, _namespaceAdaptersAdmob, _admobBannerClassName, &CreateAs<BannerBase>},
        {22, _namespaceAdaptersAudienceNetwork, _audienceNetworkBannerClassName, &CreateAs<BannerBase>},
        {21, _namespaceAdaptersZorvikAds, _zorvikBannerClassName, &CreateAs<BannerBase>},
        {30, _namespaceAdaptersAdmob, _admobNativeAdClassName, &CreateAs<NativeBase>},
    };
    // A row whose adapter is null is still added and the loop goes on. A refused key ends the
    // whole call without the completion step, so on a second run key 0 is refused first and the
    // caller learns that nothing was set up.
    for (const Row& r : rows)
        if (!NetworkInitialization::Add(r.key, r.create(AdapterNamespace(r.network), r.cls))) return;
    Logs::ShowLog("InitializeAdNetworks Initialized", LogType::Log);
    if (completion) completion();
}

// The tens digit of a key gives the kind and the last digit the network: 12 is rewarded video from
// AudienceNetwork. Keys 1, 3, 11 and 21 have no case here and yield an empty string.
std::string OrvaneAdsData::getIdForKey(int key) {
    const AdSequence* s = AdSequence::Instance();
    if (!s) return {};
    const AdIds& ids = s->adIds;
    switch (key) {
        case 0: return ids.admobIds.Interstitial;
        case 2: return ids.audienceNetworkIds.Interstitial;
        case 10: return ids.admobIds.RewardedVideo;
        case 12: return ids.audienceNetworkIds.RewardedVideo;
        case 20: return ids.admobIds.Banner;
        case 22: return ids.audienceNetworkIds.Banner;
        case 30: return ids.admobIds.Native;
        default: return {};
    }
}

// The three Zorvik keys share one app id, whatever the kind of ad; other keys yield an empty
// string.
std::string OrvaneAdsData::getAppIdForKey(int key) {
    const AdSequence* s = AdSequence::Instance();
    if (!s) return {};
    switch (key) {
        case 1:
        case 11:
        case 21: return s->adIds.zorvikAdsIds.AppId;
        default: return {};
    }
}

// The return after the switch covers a number cast to the enumeration that matches no enumerator;
// the overloads below do the same.
const char* AdTypeName(OrvaneAdsData::InterstitialAdType t) {
    switch (t) {
        case OrvaneAdsData::InterstitialAdType::Admob: return "Admob";
        case OrvaneAdsData::InterstitialAdType::Zorvik: return "Zorvik";
        case OrvaneAdsData::InterstitialAdType::AudienceNetwork: return "AudienceNetwork";
        case OrvaneAdsData::InterstitialAdType::OrvaneAds: return "OrvaneAds";
    }
    return "?";
}
const char* AdTypeName(OrvaneAdsData::RewardedAdType t) {
    switch (t) {
        case OrvaneAdsData::RewardedAdType::Admob: return "Admob";
        case OrvaneAdsData::RewardedAdType::Zorvik: return "Zorvik";
        case OrvaneAdsData::RewardedAdType::AudienceNetwork: return "AudienceNetwork";
    }
    return "?";
}
const char* AdTypeName(OrvaneAdsData::BannerAdType t) {
    switch (t) {
        case OrvaneAdsData::BannerAdType::Admob: return "Admob";
        case OrvaneAdsData::BannerAdType::Zorvik: return "Zorvik";
        case OrvaneAdsData::BannerAdType::AudienceNetwork: return "AudienceNetwork";
    }
    return "?";
}
const char* AdTypeName(OrvaneAdsData::NativeAdType t) {
    return t == OrvaneAdsData::NativeAdType::Admob ? "Admob" : "?";
}
