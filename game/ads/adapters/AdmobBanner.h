#pragma once
#include <memory>
#include <string>

#include "game/ads/BannerBase.h"
#include "sdk/admob/BannerView.h"

namespace Orvane::Adpater::Admob {

// Banners of the first network; every load makes a new banner view in place of the last.
class AdmobBanner : public BannerBase {
public:
    std::shared_ptr<sdk::admob::BannerView> bannerView;
    std::string ID;
    NetworkType::Consent Adconsent = NetworkType::Consent::Default;

    void Initialize(const std::string& id, const std::string& appId, NetworkType::Consent consent) override;
    void LoadAd(NetworkType::BannerSize bannerSize, NetworkType::BannerPosition bannerPosition) override;
    void HideAd() override;
    // The network's size and position for the mediation's.
    static sdk::admob::AdSize GetAdSize(NetworkType::BannerSize bannerSize);
    static sdk::admob::AdPosition GetAdPosition(NetworkType::BannerPosition bannerPosition);

    void HandleAdLoaded();
    void HandleAdFailedToLoad(std::string message);
    void HandleAdOpening();
    void HandleAdClosed();
    void HandleAdLeavingApplication();

private:
    int subscriptions_[5] = {0, 0, 0, 0, 0};
};

}  // namespace Orvane::Adpater::Admob
