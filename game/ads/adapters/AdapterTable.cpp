/*
 * Fills the adapter registry with the ten adapter classes of three networks, each under its full
 * name. No adapter is constructed here: every entry is a small maker function that builds a new
 * instance when called. Validator later looks classes up by the same kind of name, so both sides
 * build it with FullName.
 */
#include "game/ads/AdapterFactory.h"
#include "game/ads/OrvaneAdsData.h"
#include "game/ads/Validator.h"
#include "game/ads/adapters/AdmobBanner.h"
#include "game/ads/adapters/AdmobInterstitial.h"
#include "game/ads/adapters/AdmobNativeAd.h"
#include "game/ads/adapters/AdmobRewarded.h"
#include "game/ads/adapters/AudienceNetworkBanner.h"
#include "game/ads/adapters/AudienceNetworkInterstitial.h"
#include "game/ads/adapters/AudienceNetworkRewarded.h"
#include "game/ads/adapters/ZorvikBanner.h"
#include "game/ads/adapters/ZorvikInterstitial.h"
#include "game/ads/adapters/ZorvikRewarded.h"

namespace {
// T must have a default constructor and derive from AdNetworkAdapter; the maker captures nothing,
// since the type alone tells it what to build.
template <class T>
void Add(const char* network, const char* cls) {
    AdapterFactory::Register(Validator::FullName(OrvaneAdsData::AdapterNamespace(network), cls),
                             [] { return std::unique_ptr<AdNetworkAdapter>(new T()); });
}
}  // namespace

// Naming every adapter class here keeps each of them in the build. The house-ad interstitial
// ("Orvane.Adpater.OrvaneAds.OrvaneInterstitial") is not part of this build.
void RegisterBuildAdapters() {
    using D = OrvaneAdsData;
    namespace A = Orvane::Adpater;
    // The type and the two name constants are paired by hand. The compiler catches a missing class
    // but not a name given to the wrong one, so change all three together.
    Add<A::Admob::AdmobInterstitial>(D::_namespaceAdaptersAdmob, D::_admobInterstitialClassName);
    Add<A::Admob::AdmobRewarded>(D::_namespaceAdaptersAdmob, D::_admobRewardedClassName);
    Add<A::Admob::AdmobBanner>(D::_namespaceAdaptersAdmob, D::_admobBannerClassName);
    // The only native adapter in the table; the other two networks register just interstitial,
    // rewarded and banner classes.
    Add<A::Admob::AdmobNativeAd>(D::_namespaceAdaptersAdmob, D::_admobNativeAdClassName);
    Add<A::ZorvikAds::ZorvikInterstitial>(D::_namespaceAdaptersZorvikAds, D::_zorvikInterstitialClassName);
    Add<A::ZorvikAds::ZorvikRewarded>(D::_namespaceAdaptersZorvikAds, D::_zorvikAdsRewardedClassName);
    Add<A::ZorvikAds::ZorvikBanner>(D::_namespaceAdaptersZorvikAds, D::_zorvikBannerClassName);
    Add<A::AudienceNetwork::AudienceNetworkInterstitial>(D::_namespaceAdaptersAudienceNetwork,
                                                         D::_audienceNetworkInterstitialClassName);
    Add<A::AudienceNetwork::AudienceNetworkRewarded>(D::_namespaceAdaptersAudienceNetwork,
                                                     D::_audienceNetworkRewardedClassName);
    Add<A::AudienceNetwork::AudienceNetworkBanner>(D::_namespaceAdaptersAudienceNetwork,
                                                   D::_audienceNetworkBannerClassName);
}
