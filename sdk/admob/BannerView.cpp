/*
 * Loads a banner for one ad unit and puts it on the runtime's screen. LoadAd hands AnswerLoad two
 * callbacks; the success one sets loaded_, which Show needs before it adds a surface and keeps the
 * handle in surface_. Hide gives the handle back but leaves loaded_ set, so Show works again
 * without a new load, while Destroy is final.
 */
#include "sdk/admob/BannerView.h"

#include "sdk/common/Delivery.h"
#include "sdk/common/Remembered.h"
#include "sdk/common/Runtime.h"

namespace sdk::admob {

std::shared_ptr<BannerView> BannerView::Create(std::string adUnitId, AdSize size, AdPosition position) {
    return std::shared_ptr<BannerView>(new BannerView(std::move(adUnitId), size, position));
}

void BannerView::LoadAd(const AdRequest& request) {
    if (destroyed_) return;
    Remember(requests_, request);
    // The callbacks hold only a weak reference, so a pending load does not keep the banner alive.
    std::weak_ptr<BannerView> self = weak_from_this();
    // Tested here but reported from the answer, so a missing unit id arrives through the same
    // signal as other failures.
    const bool badUnit = adUnitId_.empty();
    AnswerLoad(
        kNetwork, Kind::Banner,
        [self, badUnit] {
            auto b = self.lock();
            if (!b || b->destroyed_) return;
            if (badUnit) {
                Notify(kNetwork, Kind::Banner, b->OnAdFailedToLoad.Bind("Invalid request: no ad unit id"));
                return;
            }
            b->loaded_ = true;
            Notify(kNetwork, Kind::Banner, b->OnAdLoaded.Bind());
        },
        [self](std::string message) {
            auto b = self.lock();
            if (b && !b->destroyed_) Notify(kNetwork, Kind::Banner, b->OnAdFailedToLoad.Bind(message));
        });
}

void BannerView::Show() {
    // A non-zero surface_ means the banner is already up; adding another would lose the first
    // one's handle.
    if (destroyed_ || !loaded_ || surface_) return;
    Screen& screen = Runtime::Get().screen();
    BannerSurface s;
    s.network = kLabel;
    // On a screen 1080 wide, a SmartBanner is 1080x50 and a Banner 320x50.
    s.width = size_ == AdSize::SmartBanner ? screen.Width() : 320;
    s.height = 50;
    using E = BannerPlacement::Edge;
    using A = BannerPlacement::Align;
    switch (position_) {
        case AdPosition::Top: s.placement = {E::Top, A::Center, 0}; break;
        case AdPosition::TopRight: s.placement = {E::Top, A::Right, 0}; break;
        case AdPosition::TopLeft: s.placement = {E::Top, A::Left, 0}; break;
        case AdPosition::Bottom: s.placement = {E::Bottom, A::Center, 0}; break;
        case AdPosition::BottomRight: s.placement = {E::Bottom, A::Right, 0}; break;
        case AdPosition::BottomLeft: s.placement = {E::Bottom, A::Left, 0}; break;
    }
    std::weak_ptr<BannerView> self = weak_from_this();
    s.onClicked = [self] {
        auto b = self.lock();
        if (!b) return;
        Notify(kNetwork, Kind::Banner, b->OnAdOpening.Bind());
        Notify(kNetwork, Kind::Banner, b->OnAdLeavingApplication.Bind());
        Notify(kNetwork, Kind::Banner, b->OnAdClosed.Bind());
    };
    surface_ = screen.AddBanner(s);
}

void BannerView::Hide() {
    if (surface_) Runtime::Get().screen().RemoveBanner(surface_);
    // Zero stands for "not showing", so a repeated Hide does nothing.
    surface_ = 0;
}

void BannerView::Destroy() {
    Hide();
    destroyed_ = true;
}

}  // namespace sdk::admob
