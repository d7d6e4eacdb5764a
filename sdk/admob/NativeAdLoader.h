#pragma once
#include <memory>
#include <string>
#include <vector>

#include "sdk/admob/MobileAds.h"
#include "sdk/common/Delivery.h"
#include "sdk/common/Signal.h"

namespace engine {
class GameObject;
}

namespace sdk::admob {

// A delivered native ad: its assets, and the scene objects registered to show them.
class UnifiedNativeAd {
public:
    UnifiedNativeAd(Picture icon, Picture adChoices, std::string headline, std::string callToAction)
        : icon_(std::move(icon)),
          adChoices_(std::move(adChoices)),
          headline_(std::move(headline)),
          callToAction_(std::move(callToAction)) {}

    const Picture& GetIconTexture() const { return icon_; }
    const Picture& GetAdChoicesLogoTexture() const { return adChoices_; }
    const std::string& GetHeadlineText() const { return headline_; }
    const std::string& GetCallToActionText() const { return callToAction_; }
    // Registers the objects that show each asset; false for a null object.
    bool RegisterIconImageGameObject(engine::GameObject* o) { return Keep(icon, o); }
    bool RegisterAdChoicesLogoGameObject(engine::GameObject* o) { return Keep(adChoices, o); }
    bool RegisterHeadlineTextGameObject(engine::GameObject* o) { return Keep(headline, o); }
    bool RegisterCallToActionGameObject(engine::GameObject* o) { return Keep(callToAction, o); }
    // How many asset objects are registered.
    int RegisteredCount() const;

private:
    enum Slot { icon, adChoices, headline, callToAction, kSlots };
    bool Keep(Slot slot, engine::GameObject* o) {
        registered_[slot] = o != nullptr;
        return registered_[slot];
    }
    Picture icon_;
    Picture adChoices_;
    std::string headline_;
    std::string callToAction_;
    bool registered_[kSlots] = {false, false, false, false};
};

// Loads native ads of one ad unit.
class AdLoader : public std::enable_shared_from_this<AdLoader> {
public:
    // A loader for unified native ads of the ad unit.
    static std::shared_ptr<AdLoader> ForUnifiedNativeAd(std::string adUnitId);

    Signal<std::shared_ptr<UnifiedNativeAd>> OnUnifiedNativeAdLoaded;
    Signal<std::string> OnAdFailedToLoad;  // message
    Signal<> OnNativeAdClicked;
    Signal<> OnNativeAdImpression;

    // Requests an ad; the answer is a loaded (with the ad) or failed notification, and an
    // impression follows a delivered ad.
    void LoadAd(const AdRequest& request);
    // The viewer clicked a delivered ad.
    void Click();
    // The newest requests (kRememberedCalls at most), oldest first.
    const std::vector<AdRequest>& Requests() const { return requests_; }

private:
    explicit AdLoader(std::string adUnitId) : adUnitId_(std::move(adUnitId)) {}
    std::string adUnitId_;
    std::vector<AdRequest> requests_;
    int delivered_ = 0;
};

}  // namespace sdk::admob
