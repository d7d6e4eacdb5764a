#pragma once
#include <memory>
#include <string>

#include "game/ads/BannerBase.h"
#include "sdk/audience/AudienceNetworkAds.h"

namespace Orvane::Adpater::AudienceNetwork {

// Banners of the third network: a 50-unit-high view placed by edge, width and x offset.
class AudienceNetworkBanner : public BannerBase {
public:
    // Where a view is shown: edge, width and x offset.
    struct AdValue {
        sdk::audience::AdPosition pos = sdk::audience::AdPosition::TOP;
        double width = 320;
        double xposition = 0;
    };

    std::string ID;
    std::shared_ptr<sdk::audience::AdView> adView;
    NetworkType::BannerSize bannerSize = NetworkType::BannerSize::Banner;
    NetworkType::BannerPosition bannerPosition = NetworkType::BannerPosition::Top_Center;

    void Initialize(const std::string& id, const std::string& appId, NetworkType::Consent consent) override;
    void LoadAd(NetworkType::BannerSize size, NetworkType::BannerPosition position) override;
    void HideAd() override;
    // The show request for a size and position on a screen W pixels wide, where the library
    // measures `libraryWidth` for a smart banner.
    static AdValue GetAdValue(NetworkType::BannerSize size, NetworkType::BannerPosition position, int screenWidth,
                              double libraryWidth);

    void HandleDidLoad();
    void HandleDidFailWithError(std::string message);
    void HandleWillLogImpression();
    void HandleDidClick();

private:
    int subscriptions_[4] = {0, 0, 0, 0};
};

}  // namespace Orvane::Adpater::AudienceNetwork
