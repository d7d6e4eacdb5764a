#pragma once
#include <array>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/ads/OrvaneAdsData.h"

// Groups the mediation's screen and banner vocabulary and the per-screen settings records.
class NetworkType {
public:
    // The ad scene ids by which a screen names itself; only the number is used.
    enum class SceneName {
        MainMenu = 0,
        LevelSelection = 1,
        PlayerSelection = 2,
        Gameplay = 3,
        Store = 4,
        Paused = 5,
        LevelComplete = 6,
        LevelFail = 7,
        MidScene1 = 8,
        MidScene2 = 9,
        MidScene3 = 10,
    };
    // The user's consent as handed to the networks at initialisation.
    enum class Consent { Granted = 0, Revoked = 1, Default = 2 };
    // Where a banner sits on the screen.
    enum class BannerPosition {
        Top_Center = 0,
        Top_Right = 1,
        Top_Left = 2,
        Bottom_Center = 3,
        Bottom_Right = 4,
        Bottom_Left = 5
    };
    // Which banner size a screen asks for.
    enum class BannerSize { Banner = 0, SmartBanner = 1 };
    // Target store platform (authoring only).
    enum class Platforms { Google = 0, Apple = 1 };
    // How much the mediation prints: None only errors, Full every line.
    enum class LogLevel { None = 0, Full = 1 };
    // Auto initialises when the facade is created; OnDemad waits for Initialize.
    enum class InitializiationType { Auto = 0, OnDemad = 1 };

    // Interstitial networks of a screen, asked in order, then the fail-over.
    struct Interstitial {
        std::vector<OrvaneAdsData::InterstitialAdType> sequence;
        OrvaneAdsData::InterstitialAdType failOver = OrvaneAdsData::InterstitialAdType::Admob;
    };
    // Rewarded-video networks of a screen, asked in order, then the fail-over.
    struct Rewarded {
        std::vector<OrvaneAdsData::RewardedAdType> sequence;
        OrvaneAdsData::RewardedAdType failOver = OrvaneAdsData::RewardedAdType::Admob;
    };
    // Banner network, size and position of a screen; only the first listed network is used.
    struct Banner {
        bool Enable = false;
        NetworkType::BannerSize BannerSize = NetworkType::BannerSize::Banner;
        NetworkType::BannerPosition bannerPosition = NetworkType::BannerPosition::Top_Center;
        std::vector<OrvaneAdsData::BannerAdType> sequence;
        OrvaneAdsData::BannerAdType failOver = OrvaneAdsData::BannerAdType::Admob;
    };
    // Whether a screen shows a native ad, and from which network.
    struct NativeAd {
        bool _enable = false;
        OrvaneAdsData::NativeAdType sequence = OrvaneAdsData::NativeAdType::Admob;
    };
    // Whether a screen shows the house icon ad, and at what size (width, height).
    struct IconAd {
        bool _enable = false;
        std::array<float, 2> _size{100.0f, 100.0f};
    };
    // One screen's configuration; its index in the settings is its ad scene id.
    struct SceneSequence {
        SceneName sceneName = SceneName::MainMenu;
        NetworkType::Interstitial interstitial;
        NetworkType::Rewarded rewarded;
        NetworkType::Banner banner;
        NetworkType::NativeAd nativeAd;
        NetworkType::IconAd iconAd;
    };
    // The house-ad interstitial's object and readiness (no adapter of this build uses it).
    struct Orvane {
        engine::Ref<engine::GameObject> Interstitial;
        bool isLoaded = false;
    };
};

// The enumeration value's name as the settings and the log lines spell it.
const char* SceneNameText(NetworkType::SceneName name);
