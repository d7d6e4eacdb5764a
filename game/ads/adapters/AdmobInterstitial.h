#pragma once
#include <memory>
#include <string>

#include "game/ads/InterstitialBase.h"
#include "sdk/admob/InterstitialAd.h"

namespace Orvane::Adpater::Admob {

// Interstitials of the first network.
class AdmobInterstitial : public InterstitialBase {
public:
    bool _isAdLoaded = false;
    std::shared_ptr<sdk::admob::InterstitialAd> interstitial;
    NetworkType::Consent Adconsent = NetworkType::Consent::Default;

    void Initialize(const std::string& id, const std::string& appId, NetworkType::Consent consent) override;
    // Loads with the consent request; a closed (destroyed) ad object is replaced by a fresh one first.
    void LoadAd() override;
    void ShowAd() override;
    // Ready only while the library still holds an unshown, unexpired ad.
    bool isAdLoaded() override;

    void HandleAdLoaded();
    void HandleAdFailedToLoad(std::string message);
    void HandleAdOpening();
    void HandleAdClosed();
    void HandleAdLeavingApplication();

private:
    void Create();
    std::string id_;
};

}  // namespace Orvane::Adpater::Admob
