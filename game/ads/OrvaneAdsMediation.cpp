/*
 * Routes a screen's ad requests to network adapters, following the settings record at its ad scene
 * id. Awake publishes one facade; Initialize fills the registry, sets up the adapters and
 * subscribes to scene loads and rewarded events, after which LoadAds can preload full-screen ads.
 * The Show methods share PassesShowChecks and note the screen in sceneId; Walk then picks a loaded
 * interstitial or rewarded ad, while banners and native ads are requested on the spot. Adapter
 * pointers kept here are borrowed from NetworkInitialization and last until its registry is
 * cleared.
 */
#include "game/ads/OrvaneAdsMediation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ResetRegistry.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "game/ads/AdDiagnostics.h"
#include "game/ads/AdSequence.h"
#include "game/ads/AdsRuntime.h"
#include "game/ads/BannerBase.h"
#include "game/ads/IconAdView.h"
#include "game/ads/InterstitialBase.h"
#include "game/ads/Logs.h"
#include "game/ads/NativeBase.h"
#include "game/ads/NetworkInitialization.h"
#include "game/ads/OrvaneAdsData.h"
#include "game/ads/RewardedBase.h"
#include "game/ads/RewardedOffer.h"

// Set by the first Awake and emptied by ResetProcessState; users test it for null, since a scene
// can run without a facade.
engine::Ref<OrvaneAdsMediation> OrvaneAdsMediation::Instance;

const engine::MethodTable OrvaneAdsMediation::methods{
    TW_METHOD(OrvaneAdsMediation, ShowBanner),
    TW_METHOD(OrvaneAdsMediation, HideBanner),
    TW_METHOD(OrvaneAdsMediation, ShowInterstitialAd),
    TW_METHOD(OrvaneAdsMediation, ShowRewardedAd),
    TW_METHOD(OrvaneAdsMediation, HideNativeAd),
    TW_METHOD(OrvaneAdsMediation, Initialize),
    TW_METHOD(OrvaneAdsMediation, LoadAds),
    TW_METHOD(OrvaneAdsMediation, GrantConsent),
    TW_METHOD(OrvaneAdsMediation, RevokeConsent),
};

namespace {
constexpr const char* kNotInitialized = "Orvane is not Initialize. Call Initialize Method first";
}

// The first facade becomes Instance and outlives scene changes. A later one destroys its own
// object and does not set published_, which OnDestroy uses to tell the two apart.
void OrvaneAdsMediation::Awake() {
    lastInterstitialAt_ = engine::Time::GameTime();  // the game starts with the first facade
    if (!Instance) {
        Instance = this;
        published_ = true;
        engine::GameObject::DontDestroyOnLoad(&gameObject());
        AdsRuntime::Attach(gameObject());
    } else {
        engine::GameObject::Destroy(&gameObject());
    }
    AdSequence* settings = AdSequence::Instance();
    if (settings && settings->Init == NetworkType::InitializiationType::Auto) {
        // Consent comes first because InitializeAds passes settings->consent to each adapter's
        // Initialize. Nothing is preloaded here; that follows at the next scene load through
        // OnSceneLoaded.
        DefaultConsent();
        Initialize();
    }
}

void OrvaneAdsMediation::OnDestroy() {
    // A duplicate never attached the runtime, so its destruction must not detach the one the
    // published facade uses.
    if (published_) AdsRuntime::Detach();
}

// Without settings, or with hideAds set, this returns before the registry is filled, and
// isInitialized keeps its value.
void OrvaneAdsMediation::Initialize() {
    AdSequence* settings = AdSequence::Instance();
    if (!settings) return;
    if (settings->hideAds) {
        Logs::ShowLog("Hide Ads are true. So, not initialization Orvane.", LogType::Log);
        return;
    }
    if (!InitOrvane()) return;  // the registry refused a second initialisation: nothing more runs
    // Reached only when this call filled the registry, so a repeated Initialize does not subscribe
    // OnSceneLoaded twice.
    engine::SceneManager::sceneLoaded().Add(this, &OrvaneAdsMediation::OnSceneLoaded);
}

// Both nested steps run before InitializeAdNetworks returns, so the local variable can be captured
// by reference and is final when tested below. If the registry refuses a key, neither step runs
// and the result is false.
bool OrvaneAdsMediation::InitOrvane() {
    bool completed = false;
    OrvaneAdsData::InitializeAdNetworks([this, &completed] {
        InitializeAds([this, &completed] {
            RewardedBase::OnAdLoaded.Add(this, &OrvaneAdsMediation::OnAdLoaded);
            // Cleared before adding, so no earlier handler relays the same completed video a
            // second time.
            RewardedBase::OnAdCompleted.Clear();
            RewardedBase::OnAdCompleted.Add(this, &OrvaneAdsMediation::OnAdCompleted);
            isInitialized = true;
            completed = true;
        });
    });
    if (completed) Logs::ShowLog("Orvane Initialized", LogType::Log);
    return completed;
}

// Sets up each network that a screen names, fail-overs included. The per-kind lists filter
// repeats: if two screens both have Admob as interstitial fail-over, key 0 is initialised for the
// first and skipped for the second. Keys without an adapter never enter a list.
void OrvaneAdsMediation::InitializeAds(const std::function<void()>& completion) {
    const AdSequence* settings = AdSequence::Instance();
    if (!settings) return;
    for (const auto& e : settings->sequence) {
        for (const auto k : e.interstitial.sequence)
            NetworkInitialization::InitializeAd(k, initializedInterstitialAds, NetworkInitialization::interstitialID,
                                                settings->consent);
        NetworkInitialization::InitializeAd(e.interstitial.failOver, initializedInterstitialAds,
                                            NetworkInitialization::interstitialID, settings->consent);
        for (const auto k : e.rewarded.sequence)
            NetworkInitialization::InitializeAd(k, initializedRewardedAds, NetworkInitialization::rewardedVideoID,
                                                settings->consent);
        NetworkInitialization::InitializeAd(e.rewarded.failOver, initializedRewardedAds,
                                            NetworkInitialization::rewardedVideoID, settings->consent);
        for (const auto k : e.banner.sequence)
            NetworkInitialization::InitializeAd(k, initializedBannerAds, NetworkInitialization::bannerID,
                                                settings->consent);
        NetworkInitialization::InitializeAd(e.banner.failOver, initializedBannerAds, NetworkInitialization::bannerID,
                                            settings->consent);
        // Native ads have a single network and no fail-over, and are set up only for screens that
        // enable them.
        if (e.nativeAd._enable)
            NetworkInitialization::InitializeAd(e.nativeAd.sequence, initializedNativeAds,
                                                NetworkInitialization::nativeID, settings->consent);
    }
    Logs::ShowLog("InitializeAds Initialized", LogType::Log);
    if (completion) completion();
}

void OrvaneAdsMediation::OnSceneLoaded(engine::Scene& scene) {
    // The new scene's screens asked for their banners while it was switched in; whatever the
    // old scene left up (or on its way) goes, so no banner follows the player between screens.
    std::vector<ShownBanner> kept;
    // Scenes are compared by address with the active scene that ShowBanner recorded for each
    // entry.
    for (const ShownBanner& b : banners_)
        if (b.scene == &scene)
            kept.push_back(b);
        else
            b.adapter->HideAd();
    banners_ = std::move(kept);
    LoadAds();
}

// Preloads the two full-screen kinds only; banners and native ads are loaded by their Show
// methods, which know the position or the widgets. The hideAds test comes before the isInitialized
// test because Initialize does nothing under hideAds, and the error would then be logged for an
// intended setting.
void OrvaneAdsMediation::LoadAds() {
    const AdSequence* settings = AdSequence::Instance();
    if (!settings || settings->hideAds) return;
    if (!isInitialized) {
        engine::Log::Error(kNotInitialized);
        return;
    }
    for (const int k : initializedInterstitialAds)
        if (auto* a = NetworkInitialization::GetAdNetworkForKey<InterstitialBase>(k)) a->LoadAd();
    for (const int k : initializedRewardedAds)
        if (auto* a = NetworkInitialization::GetAdNetworkForKey<RewardedBase>(k)) a->LoadAd();
}

// The common gate of the Show methods. A true result means that the settings exist and that the id
// is a valid index into settings->sequence, so callers use both without testing again.
bool OrvaneAdsMediation::PassesShowChecks(int adSceneId) {
    const AdSequence* settings = AdSequence::Instance();
    if (!settings || settings->hideAds) return false;
    if (!isInitialized) {
        engine::Log::Error(kNotInitialized);
        return false;
    }
    // The cast to int matters for an empty list: the upper bound becomes -1 and each id is
    // refused, whereas an unsigned size minus one would wrap to a huge number. With 11 records,
    // ids 0 to 10 pass.
    if (adSceneId < 0 || adSceneId > static_cast<int>(settings->sequence.size()) - 1) {
        Logs::ShowLog("Scene Id is out of range", LogType::Error);
        return false;
    }
    return true;
}

// Needs a passed PassesShowChecks and an up-to-date sceneId, since it uses the settings unchecked
// and reports the screen.
bool OrvaneAdsMediation::InterstitialPaced() {
    const float interval = AdSequence::Instance()->interstitialInterval;
    const double played = engine::Time::GameTime() - lastInterstitialAt_;
    // An interval of zero or less turns pacing off. Time counts from the last interstitial, or
    // from Awake if there was none: with an interval of 30 and 12.5 seconds played, the request is
    // held back.
    if (interval <= 0 || played >= interval) return false;
    AdDiagnostics::Paced(sceneId, AdKind::Interstitial);
    // Adding 0.999 before the cut to int rounds part seconds up: 17.5 left gives 18.499 and prints
    // 18, while exactly 17 left still prints 17.
    Logs::ShowLog("Interstitial for ad scene id " + std::to_string(sceneId) +
                      " paced: " + std::to_string(static_cast<int>(interval - played + 0.999)) + " s of play to go",
                  LogType::Log);
    return true;
}

// Shows the first loaded ad in the record's order, then tries the fail-over. With sequence
// {Zorvik, Admob} and fail-over AudienceNetwork, an interstitial request tries keys 1, 0 and 2 and
// stops at the first that is loaded. If none is, nothing is shown and the pacing clock stays as it
// was.
template <class Record, class Base>
void OrvaneAdsMediation::Walk(const Record& record) {
    const AdKind kind = std::is_same_v<Base, RewardedBase> ? AdKind::Rewarded : AdKind::Interstitial;
    // A key whose class is not part of the build has no adapter: it is skipped.
    auto tryKey = [&](auto key) {
        Base* a = NetworkInitialization::GetAdNetwork<Base>(key);
        if (!a) return false;
        // Recorded before the load test, so a network with no ad ready still counts as asked.
        AdDiagnostics::Asked(sceneId, kind, static_cast<int>(key));
        if (!a->isAdLoaded()) return false;
        AdDiagnostics::Served(sceneId, kind, static_cast<int>(key));
        a->ShowAd();
        // Only an interstitial restarts the pacing clock; a rewarded video does not delay the next
        // interstitial.
        if (kind == AdKind::Interstitial) lastInterstitialAt_ = engine::Time::GameTime();
        return true;
    };
    for (const auto k : record.sequence)
        if (tryKey(k)) return;
    tryKey(record.failOver);
}

void OrvaneAdsMediation::ShowInterstitialAd(int adSceneId) {
    if (!PassesShowChecks(adSceneId)) return;
    // Stored before the pacing test, which names this screen in its diagnostics and log line.
    sceneId = adSceneId;
    if (InterstitialPaced()) return;
    Walk<NetworkType::Interstitial, InterstitialBase>(AdSequence::Instance()->sequence[sceneId].interstitial);
}

// Rewarded videos go straight to Walk, with no pacing test.
void OrvaneAdsMediation::ShowRewardedAd(int adSceneId) {
    if (!PassesShowChecks(adSceneId)) return;
    sceneId = adSceneId;
    Walk<NetworkType::Rewarded, RewardedBase>(AdSequence::Instance()->sequence[sceneId].rewarded);
}

void OrvaneAdsMediation::ShowBanner(int adSceneId) {
    if (!PassesShowChecks(adSceneId)) return;
    sceneId = adSceneId;
    const NetworkType::Banner& b = AdSequence::Instance()->sequence[sceneId].banner;
    // The fail-over stands in only for an empty list; it is not tried when the listed network has
    // no adapter or its load fails.
    const OrvaneAdsData::BannerAdType key = b.sequence.empty() ? b.failOver : b.sequence.front();
    BannerBase* adapter = NetworkInitialization::GetAdNetwork<BannerBase>(key);
    if (!adapter) return;  // the build has no class for this network
    bannerAdNetwork = adapter;
    // One banner per position: another network's banner there goes. The adapter's own last
    // banner, wherever it was, is replaced by its new load.
    std::vector<ShownBanner> kept;
    // Rebuilding the list keeps at most one entry per adapter and per position. If Admob is at
    // Top_Center and AudienceNetwork is asked for there, Admob is hidden; asked for at
    // Bottom_Center, both stay.
    for (const ShownBanner& shown : banners_) {
        if (shown.adapter == adapter) continue;
        if (shown.position == b.bannerPosition)
            shown.adapter->HideAd();
        else
            kept.push_back(shown);
    }
    // The active scene is noted so that OnSceneLoaded can tell this banner from those of the scene
    // being left.
    kept.push_back({adapter, b.bannerPosition, &engine::SceneManager::GetActiveScene()});
    banners_ = std::move(kept);
    AdDiagnostics::Asked(sceneId, AdKind::Banner, static_cast<int>(key));
    adapter->LoadAd(b.BannerSize, b.bannerPosition);
}

void OrvaneAdsMediation::HideBanner() {
    const AdSequence* settings = AdSequence::Instance();
    if (!settings || settings->hideAds) return;
    // The latest adapter is hidden even when it has no entry in banners_, as after a scene change;
    // the loop skips it so that it is not hidden twice.
    if (bannerAdNetwork) bannerAdNetwork->HideAd();
    for (const ShownBanner& shown : banners_)
        if (shown.adapter != bannerAdNetwork) shown.adapter->HideAd();
    banners_.clear();
}

// Shows the house icon if the screen enables it and the settings name an icon, and otherwise
// deactivates the object. A null object ends the call, but sceneId has been updated by then.
void OrvaneAdsMediation::ShowIconAd(engine::GameObject* icon, int adSceneId) {
    if (!PassesShowChecks(adSceneId)) return;
    sceneId = adSceneId;
    if (!icon) return;
    const AdSequence* settings = AdSequence::Instance();
    const NetworkType::IconAd& e = settings->sequence[sceneId].iconAd;
    if (e._enable && !settings->_icon.empty()) {
        icon->SetActive(true);
        IconAdView::Show(*icon, settings->_icon, e._size, settings->_url);
        // The icon has no network key of its own, so it is reported under the house ad's key, 3.
        AdDiagnostics::Served(sceneId, AdKind::Icon, static_cast<int>(OrvaneAdsData::InterstitialAdType::OrvaneAds));
    } else {
        icon->SetActive(false);
    }
}

void OrvaneAdsMediation::HideIconAd(engine::GameObject* icon) {
    const AdSequence* settings = AdSequence::Instance();
    if (!settings || settings->hideAds || !icon) return;
    icon->SetActive(false);
}

void OrvaneAdsMediation::ShowNativeAd(int adSceneId, engine::GameObject* registerObject, engine::RawImage* adIcon,
                                      engine::RawImage* adChoices, engine::Text* adHeadline,
                                      engine::Text* adCallToAction) {
    if (!PassesShowChecks(adSceneId)) return;
    const NetworkType::NativeAd& n = AdSequence::Instance()->sequence[adSceneId].nativeAd;
    if (!n._enable) return;
    // Set only once the screen is known to enable native ads, so a disabled request leaves the
    // previous screen's id in place.
    sceneId = adSceneId;
    NativeBase* adapter = NetworkInitialization::GetAdNetwork<NativeBase>(n.sequence);
    if (!adapter) return;
    // Remembered for HideNativeAd, which takes no arguments and does nothing until an adapter has
    // been used.
    nativeAdNetwork = adapter;
    AdDiagnostics::Asked(sceneId, AdKind::Native, static_cast<int>(n.sequence));
    adapter->LoadAd(registerObject, adIcon, adChoices, adHeadline, adCallToAction);
}

void OrvaneAdsMediation::HideNativeAd() {
    const AdSequence* settings = AdSequence::Instance();
    if (!settings || settings->hideAds) return;
    if (nativeAdNetwork) nativeAdNetwork->HideAd();
}

// The three consent methods only write the choice into the settings. InitializeAds reads it from
// there, so a choice must be made before Initialize to be part of the adapters' set-up.
void OrvaneAdsMediation::DefaultConsent() {
    if (AdSequence* s = AdSequence::Instance()) s->consent = NetworkType::Consent::Default;
    Logs::ShowLog("Consent Default", LogType::Log);
}

void OrvaneAdsMediation::GrantConsent() {
    if (AdSequence* s = AdSequence::Instance()) s->consent = NetworkType::Consent::Granted;
    Logs::ShowLog("Consent Granted", LogType::Log);
}

void OrvaneAdsMediation::RevokeConsent() {
    if (AdSequence* s = AdSequence::Instance()) s->consent = NetworkType::Consent::Revoked;
    Logs::ShowLog("Consent Revoked", LogType::Log);
}

// Passes the adapters' shared event on to this facade's listeners; OnAdCompleted does the same for
// finished videos.
void OrvaneAdsMediation::OnAdLoaded() {
    if (OnRewardedAdLoaded.Count() > 0) OnRewardedAdLoaded.Invoke();
}

void OrvaneAdsMediation::OnAdCompleted() {
    if (OnRewardedAdCompleted.Count() > 0) OnRewardedAdCompleted.Invoke();
}

// Undoes the process-wide state so that the next facade starts afresh. Without the registry being
// cleared, Add would refuse key 0 and Initialize would stop early; without Instance being reset,
// Awake could take the new facade for a duplicate.
void OrvaneAdsMediation::ResetProcessState() {
    AdsRuntime::ResetProcessState();
    RewardedBase::OnAdLoaded.Clear();
    RewardedBase::OnAdCompleted.Clear();
    NetworkInitialization::Clear();
    AdSequence::Reset();
    AdDiagnostics::Clear();
    RewardedOffer::Cancel();
    Instance.Reset();
}

namespace {
// A fresh run starts with the ad libraries and the mediation as a new process has them.
[[maybe_unused]] const bool kOrvaneAdsMediationReset = engine::ResetRegistry::Register(
    "OrvaneAdsMediation", [] { OrvaneAdsMediation::ResetProcessState(); });
}  // namespace
