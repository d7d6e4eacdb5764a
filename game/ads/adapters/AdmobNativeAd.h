/*
 * Declares the AdMob native ad adapter, whose members carry one request from LoadAd to the
 * handlers that finish it later. The loader and consent are set once by Initialize, while the
 * widget references are replaced by each LoadAd.
 */
#pragma once
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "game/ads/NativeBase.h"
#include "sdk/admob/NativeAdLoader.h"

namespace Orvane::Adpater::Admob {

// Native ads of the first network, filled into the screen's own widgets.
class AdmobNativeAd : public NativeBase {
public:
    // Null until the first ad arrives; each later arrival replaces it.
    std::shared_ptr<sdk::admob::UnifiedNativeAd> nativeAd;
    // The widgets belong to the screen and may vanish before the ad arrives, so test Get() before
    // each use.
    engine::Ref<engine::RawImage> adIcon;
    engine::Ref<engine::RawImage> adChoices;
    engine::Ref<engine::Text> adHeadline;
    engine::Ref<engine::Text> adCallToAction;
    std::shared_ptr<sdk::admob::AdLoader> adLoader;
    engine::Ref<engine::GameObject> registerObject;
    NetworkType::Consent Adconsent = NetworkType::Consent::Default;

    void Initialize(const std::string& id, const std::string& appId, NetworkType::Consent consent) override;
    void LoadAd(engine::GameObject* registerObject, engine::RawImage* adIcon, engine::RawImage* adChoices,
                engine::Text* adHeadline, engine::Text* adCallToAction) override;
    void HideAd() override;

    void HandleNativeAdLoaded(std::shared_ptr<sdk::admob::UnifiedNativeAd> ad);
    void HandleAdFailedToLoad(std::string message);
    void HandleNativeAdClicked();
    void HandleNativeAdImpression();
};

}  // namespace Orvane::Adpater::Admob
