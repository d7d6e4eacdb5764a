#pragma once
#include <functional>
#include <string>
#include <type_traits>

// The mediation's ad-type enumerations (their values are the adapter registry's network
// keys), the networks' id records, the parts of the adapters' type names and the id lookups.
class OrvaneAdsData {
public:
    // Interstitial networks; OrvaneAds is the house ad.
    enum class InterstitialAdType { Admob = 0, Zorvik = 1, AudienceNetwork = 2, OrvaneAds = 3 };
    // Rewarded-video networks.
    enum class RewardedAdType { Admob = 10, Zorvik = 11, AudienceNetwork = 12 };
    // Banner networks.
    enum class BannerAdType { Admob = 20, Zorvik = 21, AudienceNetwork = 22 };
    // Native-ad networks.
    enum class NativeAdType { Admob = 30 };

    // The first network's ad-unit ids; new records carry its public sample ids.
    struct AdmobIDs {
        std::string Interstitial = "ca-app-pub-3940256099942544/1033173712";
        std::string Banner = "ca-app-pub-3940256099942544/6300978111";
        std::string RewardedVideo = "ca-app-pub-3940256099942544/5224354917";
        std::string Native = "ca-app-pub-3940256099942544/2247696110";
    };
    // The third network's placement ids (sample values).
    struct AudienceNetworkIDs {
        std::string Interstitial = "1234567890123456_1234567890123457";
        std::string Banner = "1234567890123456_1234567890123458";
        std::string RewardedVideo = "1234567890123456_1234567890123459";
    };
    // The second network's game id and placement names (sample values).
    struct ZorvikAdsIDs {
        std::string AppId = "1234567";
        std::string InterstitialPlacementID = "video";
        std::string BannerPlacementID = "banner";
        std::string RewardedPlacementID = "rewardedVideo";
    };
    // The ids of the three networks.
    struct AdIds {
        AdmobIDs admobIds;
        AudienceNetworkIDs audienceNetworkIds;
        ZorvikAdsIDs zorvikAdsIds;
    };

    // Parts of the adapters' full type names ("Orvane.Adpater.Admob.AdmobInterstitial").
    static constexpr const char* _namespace = "Orvane";
    static constexpr const char* _namespaceAdapters = "Adpater";
    static constexpr const char* _namespaceAdaptersAdmob = "Admob";
    static constexpr const char* _namespaceAdaptersAudienceNetwork = "AudienceNetwork";
    static constexpr const char* _namespaceAdaptersZorvikAds = "ZorvikAds";
    static constexpr const char* _namespaceAdaptersOrvaneAds = "OrvaneAds";
    static constexpr const char* _admobInterstitialClassName = "AdmobInterstitial";
    static constexpr const char* _audienceNetworkInterstitialClassName = "AudienceNetworkInterstitial";
    static constexpr const char* _zorvikInterstitialClassName = "ZorvikInterstitial";
    static constexpr const char* _orvaneAdsInterstitialClassName = "OrvaneInterstitial";
    static constexpr const char* _admobRewardedClassName = "AdmobRewarded";
    static constexpr const char* _audienceNetworkRewardedClassName = "AudienceNetworkRewarded";
    static constexpr const char* _zorvikAdsRewardedClassName = "ZorvikRewarded";
    static constexpr const char* _admobBannerClassName = "AdmobBanner";
    static constexpr const char* _zorvikBannerClassName = "ZorvikBanner";
    static constexpr const char* _audienceNetworkBannerClassName = "AudienceNetworkBanner";
    static constexpr const char* _admobNativeAdClassName = "AdmobNativeAd";

    // "Orvane.Adpater.<network>", the namespace of one network's adapters.
    static std::string AdapterNamespace(const char* network);

    // Fills the adapter registry (once per process) and then runs the completion step.
    static void InitializeAdNetworks(const std::function<void()>& completion = {});

    // The id the settings hold for a network key (ad-unit or placement id), or empty.
    static std::string getIdForKey(int key);
    // The app id the settings hold for a network key (the second network's game id), or empty.
    static std::string getAppIdForKey(int key);
    // The id for an ad-type value of any of the four enumerations.
    template <class E>
    requires std::is_enum_v<E>
    static std::string getId(E adType) { return getIdForKey(static_cast<int>(adType)); }
    // The app id for an ad-type value of any of the four enumerations.
    template <class E>
    requires std::is_enum_v<E>
    static std::string getAppId(E adType) { return getAppIdForKey(static_cast<int>(adType)); }
};

// The enumeration value's name as the log lines spell it ("Admob", "Zorvik", ...).
const char* AdTypeName(OrvaneAdsData::InterstitialAdType t);
const char* AdTypeName(OrvaneAdsData::RewardedAdType t);
const char* AdTypeName(OrvaneAdsData::BannerAdType t);
const char* AdTypeName(OrvaneAdsData::NativeAdType t);
