/*
 * Simulates an ad library with full-screen placements and one banner, all kept in a single static
 * Library object. A full-screen ad goes from Initialize to Load, whose answer records the arrival
 * frame, then to Show, which hands it to the Screen; the screen's close callback finally reports
 * the result. Listeners hear of these steps through ToListeners, while Banner answers through the
 * callbacks given with each call. Load is refused unless the library has started or is starting,
 * and Show does nothing without an ad that has arrived.
 */
#include "sdk/zorvik/Advertisement.h"

#include <algorithm>
#include <memory>
#include <set>

#include "sdk/common/Delivery.h"
#include "sdk/common/Remembered.h"
#include "sdk/common/Runtime.h"

namespace sdk::zorvik {
namespace {

struct Library {
    bool initialized = false;
    std::string gameId;
    std::vector<MetaData> metadata;
    std::vector<Listener*> listeners;
    // Doubles as the list of placements Advertisement::Load accepts; the value says whether one is
    // rewarded. "banner" is absent because banners load through Banner::Load.
    std::map<std::string, bool> rewarded{
        {"video", false}, {"interstitial", false}, {"rewardedVideo", true}, {"rewarded", true}};
    std::map<std::string, uint64_t> ready;  // placement -> frame its ad arrived
    // Placements with a request under way, so that a second Load does not start another.
    std::set<std::string> loading;
    int readyQueries = 0;
    // The banner.
    BannerPosition position = BannerPosition::BOTTOM_CENTER;
    std::string bannerPlacement;
    bool bannerLoaded = false;
    // The id from Screen::AddBanner; those start at 1, which leaves 0 free to mean that no banner
    // is showing.
    int bannerSurface = 0;
    std::shared_ptr<int> bannerEpoch = std::make_shared<int>(0);  // a new banner drops the old one's answers
    std::shared_ptr<BannerOptions> showOptions;
};

Library& Lib() {
    static Library lib;
    // The static initialiser runs once, on the first call, so the reset hook is registered a
    // single time however often Lib is used. The hook assigns a new Library to the same object, so
    // references to lib stay valid across a reset.
    static const bool registered = [] {
        Runtime::Get().OnReset([] { lib = Library{}; });
        return true;
    }();
    (void)registered;
    return lib;
}

// Every listener's handler for one notification, bound now, run on the delivery thread.
template <class F>
void ToListeners(Kind kind, F call) {
    // Copies the list, so adding or removing listeners later does not disturb this delivery. Only
    // pointers are copied: a listener must stay alive until the call has run, even if it was
    // removed meanwhile.
    const std::vector<Listener*> snapshot = Lib().listeners;
    Notify(kNetwork, kind, [snapshot, call] {
        for (Listener* l : snapshot) call(*l);
    });
}

Kind KindOf(const std::string& placementId) {
    const auto it = Lib().rewarded.find(placementId);
    // A placement that is not configured counts as an interstitial.
    return it != Lib().rewarded.end() && it->second ? Kind::Rewarded : Kind::Interstitial;
}

}  // namespace

bool Advertisement::isInitialized() { return Lib().initialized; }

bool Advertisement::IsInitializing() {
    return Runtime::Get().Initialisation(kNetwork) == Runtime::InitState::Initialising;
}

void Advertisement::Initialize(const std::string& gameId) {
    if (gameId.empty()) {
        ToListeners(Kind::Interstitial, [](Listener& l) { l.OnError("Initialization failed: no game id"); });
        return;
    }
    // A repeated call while starting or once started is ignored, so the first game id stays.
    if (Lib().initialized || IsInitializing()) return;
    Runtime::Get().Initialise(kNetwork, [gameId](bool ok, const std::string& error) {
        if (!ok) {
            ToListeners(Kind::Interstitial, [error](Listener& l) { l.OnError("Initialization failed: " + error); });
            return;
        }
        // Set only when the start succeeds; until then IsInitializing is what lets loads through.
        Lib().initialized = true;
        Lib().gameId = gameId;
    });
}

const std::string& Advertisement::GameId() { return Lib().gameId; }
void Advertisement::SetMetaData(const MetaData& data) { Remember(Lib().metadata, data); }
const std::vector<MetaData>& Advertisement::MetaDataSent() { return Lib().metadata; }

void Advertisement::AddListener(Listener* listener) {
    auto& ls = Lib().listeners;
    // Adding the same listener twice has no effect, so it is not notified twice for one event.
    if (std::find(ls.begin(), ls.end(), listener) == ls.end()) ls.push_back(listener);
}

void Advertisement::RemoveListener(Listener* listener) {
    auto& ls = Lib().listeners;
    ls.erase(std::remove(ls.begin(), ls.end(), listener), ls.end());
}

void Advertisement::ConfigurePlacement(const std::string& placementId, bool rewarded) {
    Lib().rewarded[placementId] = rewarded;
}

void Advertisement::Load(const std::string& placementId) {
    Library& lib = Lib();
    if (!lib.initialized && !IsInitializing()) {  // a load during the start waits for it
        ToListeners(Kind::Interstitial, [](Listener& l) { l.OnError("Load failed: the library is not initialized"); });
        return;
    }
    if (!lib.rewarded.count(placementId)) {
        ToListeners(Kind::Interstitial,
                    [placementId](Listener& l) { l.OnError("Placement '" + placementId + "' is not configured"); });
        return;
    }
    // IsReady also drops an expired ad, so an old one does not block a new request. The check
    // counts towards ReadyQueries as well.
    if (IsReady(placementId) || lib.loading.count(placementId)) return;  // already there or on its way
    // The mark stays until one of the two answers below erases it; until then further loads of
    // this placement return early.
    lib.loading.insert(placementId);
    const Kind kind = KindOf(placementId);
    AnswerLoad(
        kNetwork, kind,
        [placementId, kind] {
            Lib().loading.erase(placementId);
            // Stored before the listeners are told; this frame is what Expired is later given to
            // judge the ad's age.
            Lib().ready[placementId] = Runtime::Get().Frame();
            ToListeners(kind, [placementId](Listener& l) { l.OnReady(placementId); });
        },
        [placementId, kind](std::string message) {
            Lib().loading.erase(placementId);
            ToListeners(kind, [message](Listener& l) { l.OnError(message); });
        });
}

bool Advertisement::IsReady(const std::string& placementId) {
    ++Lib().readyQueries;
    Library& lib = Lib();
    const auto it = lib.ready.find(placementId);
    if (it == lib.ready.end()) return false;
    if (Expired(kNetwork, KindOf(placementId), it->second)) {
        lib.ready.erase(it);
        return false;
    }
    return true;
}

int Advertisement::ReadyQueries() { return Lib().readyQueries; }

void Advertisement::Show(const std::string& placementId) {
    Library& lib = Lib();
    // Looks in the map directly instead of calling IsReady, so showing does not add to
    // ReadyQueries. A placement with no ad, or an expired one, ends without any notification.
    if (!lib.ready.count(placementId)) return;
    const Kind kind = KindOf(placementId);
    if (Expired(kNetwork, kind, lib.ready[placementId])) {
        lib.ready.erase(placementId);
        return;
    }
    // A refused show reports Failed but leaves the ad in ready, so it can be tried again until it
    // expires.
    if (ShowRefused(kNetwork, kind)) {
        ToListeners(kind, [placementId](Listener& l) { l.OnFinish(placementId, ShowResult::Failed); });
        return;
    }
    FullScreenAd ad;
    ad.network = kLabel;
    Dress(ad, kNetwork, kind);
    // Runs from Screen::Close. With a countdown of 5 seconds, closing at 3 gives Skipped and
    // closing at 5 gives Finished.
    ad.onClosed = [placementId, kind](bool watched) {
        const ShowResult r = watched ? ShowResult::Finished : ShowResult::Skipped;
        ToListeners(kind, [placementId, r](Listener& l) { l.OnFinish(placementId, r); });
    };
    // Fails when another full-screen ad already covers the screen; this placement's ad then also
    // stays ready.
    if (!Runtime::Get().screen().Present(std::move(ad))) {
        ToListeners(kind, [placementId](Listener& l) { l.OnFinish(placementId, ShowResult::Failed); });
        return;
    }
    lib.ready.erase(placementId);  // a placement's ad is shown once
    ToListeners(kind, [placementId](Listener& l) { l.OnStart(placementId); });
}

void Banner::SetPosition(BannerPosition position) { Lib().position = position; }
BannerPosition Banner::Position() { return Lib().position; }
bool Banner::IsLoaded() { return Lib().bannerLoaded; }
bool Banner::IsShowing() { return Lib().bannerSurface != 0; }

void Banner::Load(const std::string& placementId, std::shared_ptr<BannerLoadOptions> options) {
    Library& lib = Lib();
    // Replaces null with empty options, so the code below can read the callbacks without checking
    // the pointer.
    if (!options) options = std::make_shared<BannerLoadOptions>();
    if (!lib.initialized && !Advertisement::IsInitializing()) {
        if (auto cb = options->errorCallback)
            Notify(kNetwork, Kind::Banner, [cb] { cb("Banner load failed: the library is not initialized"); });
        return;
    }
    lib.bannerPlacement = placementId;
    lib.bannerLoaded = false;
    // The Library holds the only lasting owner of the epoch. Hide with destroy, or a reset,
    // replaces it, which makes this weak pointer expire and the late answer return without
    // touching the new state.
    std::weak_ptr<int> epoch = lib.bannerEpoch;
    AnswerLoad(
        kNetwork, Kind::Banner,
        [epoch, options] {
            if (epoch.expired()) return;
            Lib().bannerLoaded = true;
            // The callback is read when the answer comes, not when the load was made, so one the
            // caller has cleared by then is not called.
            if (auto cb = options->loadCallback) Notify(kNetwork, Kind::Banner, cb);
        },
        [epoch, options](std::string message) {
            if (epoch.expired()) return;
            if (auto cb = options->errorCallback) Notify(kNetwork, Kind::Banner, [cb, message] { cb(message); });
        });
}

void Banner::Show(const std::string& placementId, std::shared_ptr<BannerOptions> options) {
    Library& lib = Lib();
    // Only the placement named in the latest Load can be shown, and only once its answer has
    // arrived.
    if (!lib.bannerLoaded || placementId != lib.bannerPlacement) return;
    if (!options) options = std::make_shared<BannerOptions>();
    Screen& screen = Runtime::Get().screen();
    // The library has one banner, so the old surface goes first; its hideCallback is not called
    // for this replacement.
    if (lib.bannerSurface) screen.RemoveBanner(lib.bannerSurface);
    BannerSurface s;
    s.network = kLabel;
    s.width = 320;
    s.height = 50;
    using E = BannerPlacement::Edge;
    using A = BannerPlacement::Align;
    switch (lib.position) {
        case BannerPosition::TOP_CENTER: s.placement = {E::Top, A::Center, 0}; break;
        case BannerPosition::TOP_RIGHT: s.placement = {E::Top, A::Right, 0}; break;
        case BannerPosition::TOP_LEFT: s.placement = {E::Top, A::Left, 0}; break;
        case BannerPosition::BOTTOM_CENTER: s.placement = {E::Bottom, A::Center, 0}; break;
        case BannerPosition::BOTTOM_RIGHT: s.placement = {E::Bottom, A::Right, 0}; break;
        case BannerPosition::BOTTOM_LEFT: s.placement = {E::Bottom, A::Left, 0}; break;
    }
    // The surface does not keep the options alive; showOptions does, until a destroy or the next
    // Show. After that a click finds them only if the caller still holds them.
    std::weak_ptr<BannerOptions> weak = options;
    s.onClicked = [weak] {
        if (auto o = weak.lock())
            if (auto cb = o->clickCallback) Notify(kNetwork, Kind::Banner, cb);
    };
    lib.bannerSurface = screen.AddBanner(s);
    lib.showOptions = options;
    if (auto cb = options->showCallback) Notify(kNetwork, Kind::Banner, cb);
}

// Without destroy the loaded state is kept, so Show works again with no new Load. With destroy a
// new Load is needed, and replacing the epoch discards answers still on their way. hideCallback
// runs only if a banner was showing.
void Banner::Hide(bool destroy) {
    Library& lib = Lib();
    if (lib.bannerSurface) {
        Runtime::Get().screen().RemoveBanner(lib.bannerSurface);
        if (lib.showOptions)
            if (auto cb = lib.showOptions->hideCallback) Notify(kNetwork, Kind::Banner, cb);
    }
    lib.bannerSurface = 0;
    if (destroy) {
        lib.bannerLoaded = false;
        lib.bannerPlacement.clear();
        lib.bannerEpoch = std::make_shared<int>(0);
        lib.showOptions.reset();
    }
}

}  // namespace sdk::zorvik
