#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/ads/NetworkType.h"
#include "game/ads/OrvaneAdsData.h"

namespace engine {
class GameObject;
}

// The mediation's settings, read from the resource "Ad Sequence": consent, the switch that
// hides all ads, the initialisation mode, the log level, the per-screen network sequences
// (entry i serves ad scene id i), the networks' ids and the house icon ad.
class AdSequence {
public:
    // The resource the settings are read from.
    static constexpr const char* databaseName = "Ad Sequence";
    // The mediation's documentation, opened by GoToDoc.
    static constexpr const char* docUrl = "https://tillwick.example/docs/ads";

    NetworkType::Consent consent = NetworkType::Consent::Default;
    bool hideAds = false;
    NetworkType::InitializiationType Init = NetworkType::InitializiationType::Auto;
    NetworkType::LogLevel logType = NetworkType::LogLevel::None;
    // Seconds of play between two interstitials, and from the start to the first: a request
    // sooner is answered "paced" and shows nothing. Rewarded videos are never paced. 0: no pacing.
    float interstitialInterval = 60.0f;
    std::string GameName;
    std::string PackageName;
    NetworkType::Platforms platform = NetworkType::Platforms::Google;
    std::vector<NetworkType::SceneSequence> sequence;
    OrvaneAdsData::AdIds adIds;
    // Picture of the house icon ad: a PNG under assets/textures/, "builtin:house-icon" for the
    // one drawn in code, empty for none.
    std::string _icon;
    // Picture for the house-ad interstitial (unused by this build).
    std::string _interstitial;
    // Link the house icon ad opens.
    std::string _url;

    // The loaded settings, or null when the resource is missing or malformed (logged once).
    static AdSequence* Instance();
    // Replaces the loaded settings (tests, tools); null forgets them so the next use reloads.
    static void Set(std::unique_ptr<AdSequence> settings);
    // Forgets the loaded settings and any earlier load failure.
    static void Reset();
    // Reads settings from JSON text; on failure returns nothing and sets `error` to the field at fault.
    static std::unique_ptr<AdSequence> Parse(std::string_view json, std::string& error);

    // Opens an address in the system browser (http, https and mailto only).
    static void OpenUrl(const std::string& url);
    // A copy of the house-ad interstitial template under the parent (an empty panel here).
    engine::GameObject* CreateInterstitial(engine::GameObject* parent) const;
    // Whether some screen names the network in its interstitial list or as its fail-over.
    bool validateSequence(OrvaneAdsData::InterstitialAdType t) const;
    // Whether screen 0 shows the house icon ad.
    bool validateIconAd() const;
    // Opens the documentation address.
    static void GoToDoc();
    // Whether each network's interstitial adapter is part of the build.
    static bool ValidateAdmob();
    static bool ValidateAudienceNetwork();
    static bool ValidateZorvikAds();
    static bool ValidateOrvane();
};
