/*
 * Simulates an ad library's interstitials, rewarded videos and banners on top of the shared
 * Runtime. LoadAd passes AnswerLoad a filled and a failed outcome; the filled one marks the object
 * loaded, and a later Show puts it on the simulated screen. Events go back to the game through
 * Notify, so they follow the runtime's delivery mode. The closures given to the runtime and the
 * screen hold weak pointers, so an ad released in the meantime is skipped rather than kept alive.
 * Initialize has to be called before LoadAd, or the load ends in a failure.
 */
#include "sdk/audience/AudienceNetworkAds.h"

#include "sdk/common/Delivery.h"
#include "sdk/common/Runtime.h"

namespace sdk::audience {
namespace {

struct Library {
    bool initialized = false;
    int initializeCount = 0;
};
Library& Lib() {
    static Library lib;
    // The reset handler is registered once, on first use, because Runtime keeps its handlers
    // across resets. The lambda assigns to the static directly and needs no capture.
    static const bool registered = [] {
        Runtime::Get().OnReset([] { lib = Library{}; });
        return true;
    }();
    (void)registered;
    return lib;
}

// The callback as it is set now, called with the arguments on the delivery thread.
template <class... Args>
void Call(Kind kind, const std::function<void(Args...)>& cb, Args... args) {
    // Whether a callback is set is decided here, and the closure takes copies of it and its
    // arguments. Replacing the callback or releasing the ad afterwards does not affect a
    // notification already queued.
    if (cb) Notify(kNetwork, kind, [cb, args...] { cb(args...); });
}

const char* kNoPlacement = "Invalid placement id";

// A load cannot be served without a placement, or by a library that is neither started nor starting.
bool Unservable(const std::string& placementId) {
    // A start under way is let through because AnswerLoad holds the request until the start ends
    // and reports a failed start with its own message.
    return placementId.empty() || (!Lib().initialized && !AudienceNetworkAds::IsInitializing());
}

}  // namespace

bool AudienceNetworkAds::IsInitialized() { return Lib().initialized; }
bool AudienceNetworkAds::IsInitializing() {
    return Runtime::Get().Initialisation(kNetwork) == Runtime::InitState::Initialising;
}
void AudienceNetworkAds::Initialize() {
    // Counts calls, not starts: a call made while the library is starting or ready also adds one.
    ++Lib().initializeCount;
    // The result may arrive before Initialise returns, when the start is configured to take no
    // frames. A failed start leaves initialized false, so a further call can try again.
    Runtime::Get().Initialise(kNetwork, [](bool ok, const std::string&) { Lib().initialized = ok; });
}
int AudienceNetworkAds::InitializeCount() { return Lib().initializeCount; }

double AdUtility::Width() { return Runtime::Get().screen().Width(); }

std::shared_ptr<InterstitialAd> InterstitialAd::Create(std::string placementId) {
    return std::shared_ptr<InterstitialAd>(new InterstitialAd(std::move(placementId)));
}

void InterstitialAd::LoadAd() {
    std::weak_ptr<InterstitialAd> self = weak_from_this();
    // Judged when the load is requested, not when it is answered. The failure still takes the
    // usual latency, and a configured error or a missing fill is reported in its place.
    const bool bad = Unservable(placementId_);
    AnswerLoad(
        kNetwork, Kind::Interstitial,
        [self, bad] {
            auto a = self.lock();
            if (!a) return;
            // The explicit std::string is needed: Args is deduced from both the callback and the
            // argument, and a const char* would conflict with the callback's std::string.
            if (bad) return Call(Kind::Interstitial, a->InterstitialAdDidFailWithError, std::string(kNoPlacement));
            a->loaded_ = true;
            a->loadedFrame_ = Runtime::Get().Frame();
            Call(Kind::Interstitial, a->InterstitialAdDidLoad);
        },
        [self](std::string message) {
            if (auto a = self.lock()) Call(Kind::Interstitial, a->InterstitialAdDidFailWithError, message);
        });
}

bool InterstitialAd::IsValid() const { return loaded_ && !Expired(kNetwork, Kind::Interstitial, loadedFrame_); }

bool InterstitialAd::Show() {
    // A show refused here leaves loaded_ untouched, so the same ad can be shown later if it has
    // not expired by then.
    if (!IsValid() || ShowRefused(kNetwork, Kind::Interstitial)) return false;
    std::weak_ptr<InterstitialAd> self = weak_from_this();
    FullScreenAd ad;
    ad.network = kLabel;
    Dress(ad, kNetwork, Kind::Interstitial);
    ad.onClosed = [self](bool) {
        if (auto a = self.lock()) Call(Kind::Interstitial, a->InterstitialAdDidClose);
    };
    ad.onClicked = [self] {
        if (auto a = self.lock()) Call(Kind::Interstitial, a->InterstitialAdDidClick);
    };
    if (!Runtime::Get().screen().Present(std::move(ad))) return false;
    // The load is used up only once the screen has accepted the ad; a failed Present keeps it
    // available.
    loaded_ = false;
    Call(Kind::Interstitial, InterstitialAdWillLogImpression);
    return true;
}

std::shared_ptr<RewardedVideoAd> RewardedVideoAd::Create(std::string placementId) {
    return std::shared_ptr<RewardedVideoAd>(new RewardedVideoAd(std::move(placementId)));
}

void RewardedVideoAd::LoadAd() {
    std::weak_ptr<RewardedVideoAd> self = weak_from_this();
    // As for interstitials, the verdict is fixed at request time and carried into the answer.
    const bool bad = Unservable(placementId_);
    AnswerLoad(
        kNetwork, Kind::Rewarded,
        [self, bad] {
            auto a = self.lock();
            if (!a) return;
            if (bad) return Call(Kind::Rewarded, a->RewardedVideoAdDidFailWithError, std::string(kNoPlacement));
            a->loaded_ = true;
            a->loadedFrame_ = Runtime::Get().Frame();
            Call(Kind::Rewarded, a->RewardedVideoAdDidLoad);
        },
        [self](std::string message) {
            if (auto a = self.lock()) Call(Kind::Rewarded, a->RewardedVideoAdDidFailWithError, message);
        });
}

bool RewardedVideoAd::IsValid() const { return loaded_ && !Expired(kNetwork, Kind::Rewarded, loadedFrame_); }

bool RewardedVideoAd::Show() {
    // Expiry is checked at the moment of showing, so a video that loaded long ago can be turned
    // down although loaded_ is still true.
    if (!IsValid() || ShowRefused(kNetwork, Kind::Rewarded)) return false;
    std::weak_ptr<RewardedVideoAd> self = weak_from_this();
    FullScreenAd ad;
    ad.network = kLabel;
    Dress(ad, kNetwork, Kind::Rewarded);
    ad.onClosed = [self](bool watched) {
        auto a = self.lock();
        if (!a) return;
        // The server-side confirmation tells whether the video was watched; it may come before
        // the close or after it.
        const bool confirmFirst = RewardBeforeClose(kNetwork);
        // The order is asked for once and kept, since it may be a random draw. For a watched
        // video, confirmFirst gives DidSucceed then DidClose; otherwise DidClose comes first.
        if (!confirmFirst) Call(Kind::Rewarded, a->RewardedVideoAdDidClose);
        if (watched)
            Call(Kind::Rewarded, a->RewardedVideoAdDidSucceed);
        else
            Call(Kind::Rewarded, a->RewardedVideoAdDidFail);
        if (confirmFirst) Call(Kind::Rewarded, a->RewardedVideoAdDidClose);
    };
    ad.onClicked = [self] {
        if (auto a = self.lock()) Call(Kind::Rewarded, a->RewardedVideoAdDidClick);
    };
    if (!Runtime::Get().screen().Present(std::move(ad))) return false;
    loaded_ = false;
    Call(Kind::Rewarded, RewardedVideoAdWillLogImpression);
    return true;
}

std::shared_ptr<AdView> AdView::Create(std::string placementId, AdSize size) {
    return std::shared_ptr<AdView>(new AdView(std::move(placementId), size));
}

void AdView::LoadAd() {
    if (disposed_) return;
    std::weak_ptr<AdView> self = weak_from_this();
    const bool bad = Unservable(placementId_);
    AnswerLoad(
        kNetwork, Kind::Banner,
        [self, bad] {
            auto v = self.lock();
            // The view can be disposed between the request and its answer, so the check made at
            // the start of LoadAd is repeated here.
            if (!v || v->disposed_) return;
            if (bad) return Notify(kNetwork, Kind::Banner, v->AdViewDidFailWithError.Bind(kNoPlacement));
            v->loaded_ = true;
            Notify(kNetwork, Kind::Banner, v->AdViewDidLoad.Bind());
        },
        [self](std::string message) {
            auto v = self.lock();
            if (v && !v->disposed_) Notify(kNetwork, Kind::Banner, v->AdViewDidFailWithError.Bind(message));
        });
}

bool AdView::Show(AdPosition position, double width, double x) {
    // Unlike the full-screen ads, a banner is not used up by showing: loaded_ stays true and the
    // view can be shown again, for instance at another position. Expiry plays no part.
    if (disposed_ || !loaded_) return false;
    Screen& screen = Runtime::Get().screen();
    // Showing again replaces the earlier surface. Without this, its handle would be overwritten
    // below and the old banner could no longer be removed.
    if (surface_) screen.RemoveBanner(surface_);
    BannerSurface s;
    s.network = kLabel;
    s.width = width;
    s.height = Height();
    s.placement = {position == AdPosition::TOP ? BannerPlacement::Edge::Top : BannerPlacement::Edge::Bottom,
                   BannerPlacement::Align::Offset, x};
    std::weak_ptr<AdView> self = weak_from_this();
    s.onClicked = [self] {
        if (auto v = self.lock()) Notify(kNetwork, Kind::Banner, v->AdViewDidClick.Bind());
    };
    surface_ = screen.AddBanner(s);
    Notify(kNetwork, Kind::Banner, AdViewWillLogImpression.Bind());
    return true;
}

// Disposal is final, as LoadAd and Show both return early from then on. A second call does nothing
// more, because surface_ is already 0.
void AdView::Dispose() {
    if (surface_) Runtime::Get().screen().RemoveBanner(surface_);
    surface_ = 0;
    disposed_ = true;
}

}  // namespace sdk::audience
