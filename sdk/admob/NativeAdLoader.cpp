/*
 * Answers native ad requests with test ads: each successful load builds a new UnifiedNativeAd and
 * passes it out through the loaded signal. The loader itself keeps only a count of deliveries,
 * which Click relies on.
 */
#include "sdk/admob/NativeAdLoader.h"

#include "sdk/common/Remembered.h"
#include "sdk/common/Runtime.h"

namespace sdk::admob {

int UnifiedNativeAd::RegisteredCount() const {
    int n = 0;
    // Each true adds 1, so a registered icon and headline give 2; registering null later clears
    // that slot again.
    for (const bool r : registered_) n += r;
    return n;
}

std::shared_ptr<AdLoader> AdLoader::ForUnifiedNativeAd(std::string adUnitId) {
    return std::shared_ptr<AdLoader>(new AdLoader(std::move(adUnitId)));
}

void AdLoader::LoadAd(const AdRequest& request) {
    Remember(requests_, request);
    std::weak_ptr<AdLoader> self = weak_from_this();
    const bool badUnit = adUnitId_.empty();
    AnswerLoad(
        kNetwork, Kind::Native,
        [self, badUnit] {
            auto l = self.lock();
            if (!l) return;
            if (badUnit) {
                Notify(kNetwork, Kind::Native, l->OnAdFailedToLoad.Bind("Invalid request: no ad unit id"));
                return;
            }
            // Counted before the notifications are issued, so a Click made in response to them
            // already gets through.
            ++l->delivered_;
            auto ad = std::make_shared<UnifiedNativeAd>(TestPicture(64, 52, 120, 220), TestPicture(16, 90, 90, 90),
                                                        "Test Ad: " + std::string(kLabel) + " native", "Install");
            Notify(kNetwork, Kind::Native, l->OnUnifiedNativeAdLoaded.Bind(ad));
            Notify(kNetwork, Kind::Native, l->OnNativeAdImpression.Bind());
        },
        [self](std::string message) {
            if (auto l = self.lock()) Notify(kNetwork, Kind::Native, l->OnAdFailedToLoad.Bind(message));
        });
}

void AdLoader::Click() {
    // Clicks before the first delivery are dropped; later ones are not tied to a particular ad.
    if (delivered_ > 0) Notify(kNetwork, Kind::Native, OnNativeAdClicked.Bind());
}

}  // namespace sdk::admob
