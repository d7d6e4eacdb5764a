/*
 * Holds at most one full-screen ad and a list of banners for the simulated libraries. Present
 * fills the slot, Tick ages the ad, and Tick, Back or a direct call ends it through Close, which
 * reports to the ad's callback. Banners live apart, under ids that count up from 1.
 */
#include "sdk/common/Screen.h"

#include <algorithm>

namespace sdk {

bool Screen::Present(FullScreenAd ad) {
    if (showing_) return false;
    showing_ = std::move(ad);
    return true;
}

void Screen::Close() {
    if (!showing_) return;
    FullScreenAd ad = std::move(*showing_);
    // Emptied before the callback runs, so a handler can present the next ad.
    showing_.reset();
    if (ad.onClosed) ad.onClosed(ad.elapsed + 1e-4f >= ad.seconds);
}

bool Screen::Back() {
    if (!showing_) return false;
    if (showing_->CloseButtonShown()) Close();
    return true;
}

void Screen::Click() {
    if (showing_ && showing_->onClicked) showing_->onClicked();
}

void Screen::Tick(double realSeconds) {
    if (!showing_) return;
    showing_->elapsed += static_cast<float>(realSeconds);
    // With seconds at 5 this skips from about 2.5; a tick jumping from 2 to 6 misses it.
    if (showing_->skipHalfway && showing_->elapsed + 1e-4f >= showing_->seconds / 2 &&
        showing_->elapsed < showing_->seconds)
        Close();
    else if (autoClose_ && showing_->elapsed + 1e-4f >= showing_->seconds)
        Close();
}

void Screen::ClickBanner(int id) {
    for (const auto& b : banners_)
        if (b.id == id && b.onClicked) {
            const auto click = b.onClicked;  // the handler may change the list
            click();
            return;
        }
}

int Screen::AddBanner(BannerSurface banner) {
    banner.id = nextBanner_++;
    banners_.push_back(std::move(banner));
    return banners_.back().id;
}

bool Screen::RemoveBanner(int id) {
    const auto it = std::find_if(banners_.begin(), banners_.end(), [id](const BannerSurface& b) { return b.id == id; });
    if (it == banners_.end()) return false;
    banners_.erase(it);
    return true;
}

}  // namespace sdk
