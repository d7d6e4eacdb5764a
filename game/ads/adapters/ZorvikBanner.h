/*
 * Declares the Zorvik banner adapter, which passes a banner from load to show through two sets of
 * callbacks: one for the request and one for the display.
 */
#pragma once
#include <memory>
#include <string>

#include "game/ads/BannerBase.h"
#include "sdk/zorvik/Advertisement.h"

namespace Orvane::Adpater::ZorvikAds {

// Banners of the second network, whose library holds a single banner.
class ZorvikBanner : public BannerBase {
public:
    // Filled by Initialize from the settings; both Load and Show use it, so Initialize must come
    // first.
    std::string placementID;
    // Null until a load succeeds, so HideAd checks it separately from the load options.
    std::shared_ptr<sdk::zorvik::BannerOptions> bannerOptions;
    // Being non-null also tells LoadAd that an earlier banner may need hiding.
    std::shared_ptr<sdk::zorvik::BannerLoadOptions> bannerLoadOptions;
    NetworkType::BannerSize bannerSize = NetworkType::BannerSize::Banner;
    NetworkType::BannerPosition bannerPosition = NetworkType::BannerPosition::Top_Center;

    void Initialize(const std::string& id, const std::string& appId, NetworkType::Consent consent) override;
    void LoadAd(NetworkType::BannerSize size, NetworkType::BannerPosition position) override;
    void HideAd() override;
    // The library's position for the mediation's.
    static sdk::zorvik::BannerPosition GetAdPosition(NetworkType::BannerPosition bannerPosition);

    void HandleLoad();
    void HandleError(std::string message);
    void HandleShow();
    void HandleHide();
    void HandleClick();
};

}  // namespace Orvane::Adpater::ZorvikAds
