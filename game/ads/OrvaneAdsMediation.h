#pragma once
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/ads/NetworkType.h"

namespace engine {
class GameObject;
class Scene;
class RawImage;
class Text;
}  // namespace engine

class BannerBase;
class NativeBase;

// The one service through which the game's screens ask for ads, naming themselves by an
// ad scene id. It lives on a scene object kept across scene loads; every operation returns
// at once and never fails the caller: a request that cannot be served at most logs a line.
class OrvaneAdsMediation : public engine::Behaviour {
    TW_COMPONENT(OrvaneAdsMediation)
    TW_METHODS

public:
    // The first facade created; the ad guard checks it before every request.
    static engine::Ref<OrvaneAdsMediation> Instance;
    // Network keys this facade has initialised, per kind, in order of initialisation.
    std::vector<int> initializedInterstitialAds;
    std::vector<int> initializedRewardedAds;
    std::vector<int> initializedBannerAds;
    std::vector<int> initializedNativeAds;
    // Raised when any rewarded network has a video ready.
    engine::Event<> OnRewardedAdLoaded;
    // Raised when the user has earned the reward of a rewarded video.
    engine::Event<> OnRewardedAdCompleted;

    OrvaneAdsMediation() = default;
    OrvaneAdsMediation(const OrvaneAdsMediation&) = delete;

    // The ad scene id of the last show request that passed the checks (0 before any).
    int SceneId() const { return sceneId; }
    // Whether initialisation has completed (it never reverts).
    bool IsInitialized() const { return isInitialized; }
    // The banner adapter of the last banner request, or null.
    BannerBase* BannerAdNetwork() const { return bannerAdNetwork; }
    // How many banners are up or on their way.
    size_t BannersShown() const { return banners_.size(); }
    // The native adapter of the last native request, or null.
    NativeBase* NativeAdNetwork() const { return nativeAdNetwork; }

    // Publishes the first facade (kept across loads), destroys later ones; Auto mode initialises.
    void Awake() override;
    void OnDestroy() override;

    // Requests and shows a banner for the screen, in place of any banner at its position.
    void ShowBanner(int adSceneId);
    // Removes every banner shown.
    void HideBanner();
    // Shows the first ready interstitial of the screen's sequence, else its fail-over; nothing
    // while the settings' interval since the start or the last interstitial has not passed.
    void ShowInterstitialAd(int adSceneId);
    // Shows the first ready rewarded video of the screen's sequence, else its fail-over.
    void ShowRewardedAd(int adSceneId);
    // Shows the house icon ad on the icon object (picture, size, a link-opening button).
    void ShowIconAd(engine::GameObject* icon, int adSceneId);
    // Hides the house icon ad object.
    void HideIconAd(engine::GameObject* icon);
    // Requests a native ad into the given widgets; the register object appears when it arrives.
    void ShowNativeAd(int adSceneId, engine::GameObject* registerObject, engine::RawImage* adIcon,
                      engine::RawImage* adChoices, engine::Text* adHeadline, engine::Text* adCallToAction);
    // Hides the last native ad shown.
    void HideNativeAd();
    // Creates and initialises the adapters the settings name, once per process.
    void Initialize();
    // Preloads interstitials and rewarded videos of every initialised network.
    void LoadAds();
    // Sets the consent handed to networks initialised from now on.
    void GrantConsent();
    void RevokeConsent();

    // Forgets the facade, the settings, the adapter registry and every network's state, as a new
    // process starts (tests and the report runner, which run several sessions in one process).
    static void ResetProcessState();

private:
    void DefaultConsent();
    // The initialisation chain; false when the registry refused it.
    bool InitOrvane();
    void InitializeAds(const std::function<void()>& completion = {});
    void OnSceneLoaded(engine::Scene& scene);
    void OnAdLoaded();
    void OnAdCompleted();
    // The shared checks of the show operations; true when the request may go on.
    bool PassesShowChecks(int adSceneId);
    template <class Record, class Base>
    void Walk(const Record& record);
    // Whether an interstitial now comes too soon after the start or the last one (logged, recorded).
    bool InterstitialPaced();

    int sceneId = 0;
    bool isInitialized = false;
    BannerBase* bannerAdNetwork = nullptr;
    NativeBase* nativeAdNetwork = nullptr;
    bool published_ = false;         // this object is the published Instance
    double lastInterstitialAt_ = 0;  // game time of the last interstitial shown, or of the start
    // Every banner asked for and not hidden since: its adapter, position and the scene that asked.
    struct ShownBanner {
        BannerBase* adapter;
        NetworkType::BannerPosition position;
        const engine::Scene* scene;
    };
    std::vector<ShownBanner> banners_;
};
