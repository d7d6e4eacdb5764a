/*
 * Checks the ad settings from built-in defaults through JSON parsing to the questions asked of a
 * loaded AdSequence. Parse returns a value that is empty on a fault and then describes the fault
 * in its error argument, so the tests look at both. Instance is the shared copy found through the
 * asset root, and the test that moves this root must first reset the copy and later put the root
 * back. The remaining tests build or parse their own settings and leave the shared copy alone.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>

#include "AdsTest.h"
#include "engine/core/Paths.h"
#include "game/ads/AdSequence.h"

using adstest::AdsTest;
using IT = OrvaneAdsData::InterstitialAdType;

namespace {

// Reads from the source tree, not through the asset root, so changes to that root do not affect
// it. A file that cannot be opened yields an empty string.
std::string Shipped() {
    std::ifstream in(std::string(TW_SOURCE_DIR) + "/assets/resources/Ad Sequence.json");
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A minimal valid entry, for documents that vary one field.
const char* kEntry = R"({"interstitial": {"sequence": []}, "rewarded": {"sequence": []}, "banner": {"sequence": []}})";

}  // namespace

TEST(AdSequenceDefaults, FreshSettingsAndSampleIds) {
    const AdSequence s;
    EXPECT_EQ(s.consent, NetworkType::Consent::Default);
    EXPECT_EQ(s.Init, NetworkType::InitializiationType::Auto);
    EXPECT_EQ(s.logType, NetworkType::LogLevel::None);
    EXPECT_FALSE(s.hideAds);
    EXPECT_TRUE(s.sequence.empty());
    const std::regex admob("ca-app-pub-[0-9]{16}/[0-9]{10}");
    // regex_match has to cover the whole id, so a stray space or an extra digit fails as well.
    for (const auto& id : {s.adIds.admobIds.Interstitial, s.adIds.admobIds.Banner, s.adIds.admobIds.RewardedVideo,
                           s.adIds.admobIds.Native})
        EXPECT_TRUE(std::regex_match(id, admob)) << id;
    // The group captures the digits before the underscore, which must be the same in all three
    // AudienceNetwork ids.
    const std::regex audience("([0-9]{16})_[0-9]{16}");
    std::smatch m;
    std::string first;
    for (const auto& id : {s.adIds.audienceNetworkIds.Interstitial, s.adIds.audienceNetworkIds.Banner,
                           s.adIds.audienceNetworkIds.RewardedVideo}) {
        // This has to stop the test on a mismatch, because the groups in m hold nothing useful
        // without a match.
        ASSERT_TRUE(std::regex_match(id, m, audience)) << id;
        // The text is copied into a string because m is refilled for the next id.
        if (first.empty()) first = m[1];
        EXPECT_EQ(m[1], first);
    }
    EXPECT_TRUE(std::regex_match(s.adIds.zorvikAdsIds.AppId, std::regex("[0-9]{7}")));
}

// Entries 0 and 1 are the ones required here, and each needs at least one network for
// interstitial, rewarded and banner ads. Emptying a list in the shipped file breaks this test even
// though Parse accepts empty lists.
TEST(AdSequenceParse, ShippedSettingsServeBothScreensOnDemand) {
    std::string error;
    const auto s = AdSequence::Parse(Shipped(), error);
    ASSERT_TRUE(s) << error;
    EXPECT_EQ(s->Init, NetworkType::InitializiationType::OnDemad);
    // Guards the indexing below, which has no bounds check of its own.
    ASSERT_GE(s->sequence.size(), 2u);
    for (int id : {0, 1}) {
        const auto& e = s->sequence[static_cast<size_t>(id)];
        EXPECT_FALSE(e.interstitial.sequence.empty()) << id;
        EXPECT_FALSE(e.rewarded.sequence.empty()) << id;
        EXPECT_FALSE(e.banner.sequence.empty()) << id;
    }
    EXPECT_TRUE(s->sequence[0].iconAd._enable);
    EXPECT_TRUE(s->sequence[1].nativeAd._enable);
    EXPECT_FALSE(s->_url.empty());
}

// Names and numbers may be mixed within one list. Numbers are the keys of the ad kind in question,
// so AudienceNetwork is 2 for an interstitial but 12 for a rewarded ad, and 21 is Zorvik as a
// banner. Fields left out, such as hideAds and adIds, are no fault.
TEST(AdSequenceParse, EnumerationsByNameOrNumber) {
    std::string error;
    const auto s = AdSequence::Parse(R"({"consent": 1, "Init": "OnDemad", "logType": 1, "sequence": [
        {"sceneName": 3,
         "interstitial": {"sequence": ["Zorvik", 3], "failOver": 2},
         "rewarded": {"sequence": [12, "Admob"], "failOver": "Zorvik"},
         "banner": {"BannerSize": "SmartBanner", "bannerPosition": 4, "sequence": [21], "failOver": "AudienceNetwork"},
         "nativeAd": {"_enable": true, "sequence": 30},
         "iconAd": {"_enable": true, "_size": [64, 32]}}]})",
                                     error);
    ASSERT_TRUE(s) << error;
    EXPECT_EQ(s->consent, NetworkType::Consent::Revoked);
    EXPECT_EQ(s->logType, NetworkType::LogLevel::Full);
    const auto& e = s->sequence.at(0);
    EXPECT_EQ(e.sceneName, NetworkType::SceneName::Gameplay);
    EXPECT_EQ(e.interstitial.sequence, (std::vector<IT>{IT::Zorvik, IT::OrvaneAds}));
    EXPECT_EQ(e.interstitial.failOver, IT::AudienceNetwork);
    EXPECT_EQ(e.rewarded.sequence.front(), OrvaneAdsData::RewardedAdType::AudienceNetwork);
    EXPECT_EQ(e.banner.BannerSize, NetworkType::BannerSize::SmartBanner);
    EXPECT_EQ(e.banner.bannerPosition, NetworkType::BannerPosition::Bottom_Right);
    EXPECT_EQ(e.banner.sequence.front(), OrvaneAdsData::BannerAdType::Zorvik);
    EXPECT_TRUE(e.nativeAd._enable);
    EXPECT_FLOAT_EQ(e.iconAd._size[1], 32.0f);
}

// Every rejected document must say where it went wrong, with entries counted from 0: a banner
// without its list in the second entry is reported as sequence[1].banner.sequence. Unknown keys
// are refused too, so a slip like hideAd cannot pass unnoticed, and a number such as 7 that
// matches no interstitial network is treated like an unknown name.
TEST(AdSequenceParse, FaultsNameTheField) {
    const struct {
        std::string json;
        std::string field;
    } cases[] = {
        {"{not json", "not valid JSON"},
        {R"({"sequence": [{"rewarded": {"sequence": []}, "banner": {"sequence": []}}]})", "sequence[0].interstitial"},
        {R"({"sequence": [{"interstitial": {"failOver": "Admob"}, "rewarded": {"sequence": []}, "banner": {"sequence": []}}]})",
         "sequence[0].interstitial.sequence"},
        {std::string(R"({"sequence": [)") + kEntry +
             R"(, {"interstitial": {"sequence": []}, "rewarded": {"sequence": []}, "banner": {}}]})",
         "sequence[1].banner.sequence"},
        {R"({"sequence": [{"interstitial": {"sequence": ["Adcolony"]}, "rewarded": {"sequence": []}, "banner": {"sequence": []}}]})",
         "sequence[0].interstitial.sequence[0]"},
        {R"({"sequence": [{"interstitial": {"sequence": [7]}, "rewarded": {"sequence": []}, "banner": {"sequence": []}}]})",
         "sequence[0].interstitial.sequence[0]"},
        {R"({"hideAd": true})", "hideAd: unknown key"},
        {R"({"hideAds": "yes"})", "hideAds"},
        {R"({"adIds": {"admobIds": {"Banner": 5}}})", "adIds.admobIds.Banner"},
        {R"({"Init": "Later"})", "Init"},
    };
    for (const auto& c : cases) {
        // Declared inside the loop so that the text of an earlier fault cannot satisfy a later
        // case.
        std::string error;
        EXPECT_FALSE(AdSequence::Parse(c.json, error)) << c.json;
        // This is a substring search, so the message may say more than the path. A longer path
        // that begins with the expected one would pass as well.
        EXPECT_NE(error.find(c.field), std::string::npos) << c.json << " -> " << error;
    }
    // The counterpart to the faults above: a list must be present, but it may be empty.
    std::string error;
    EXPECT_TRUE(AdSequence::Parse(std::string(R"({"sequence": [)") + kEntry + "]}", error))
        << "empty lists are valid: " << error;
}

TEST_F(AdsTest, MissingSettingsAreOneErrorAndAdsFailSoft) {
    // Without the reset, Instance could hand back settings loaded earlier and the missing file
    // would go unnoticed.
    AdSequence::Reset();
    const auto root = engine::Paths::AssetRoot();
    engine::Paths::SetAssetRoot(root / "no-such-folder");
    // The first failed load. The facade calls that follow must not add another error for the same
    // file.
    EXPECT_EQ(AdSequence::Instance(), nullptr);
    OrvaneAdsMediation* f = MakeFacade();
    f->Initialize();
    f->ShowBanner(0);
    f->ShowInterstitialAd(0);
    f->HideBanner();
    f->LoadAds();
    // Time has to pass while the folder is still wrong, so that delayed work meets the missing
    // settings too.
    Run(2);
    // Put back before the first ASSERT, which would leave the test early and let later tests run
    // with the wrong root.
    engine::Paths::SetAssetRoot(root);
    std::vector<std::string> errors;
    for (const auto& e : Lines(engine::LogLevel::Error))
        if (e.find("test-ads") == std::string::npos)
            errors.push_back(e);  // the simulated networks' file is missing too
    ASSERT_EQ(errors.size(), 1u) << errors.back();
    EXPECT_NE(errors[0].find("Ad Sequence.json"), std::string::npos) << errors[0];
    EXPECT_FALSE(f->IsInitialized());
}

// validateIconAd looks at entry 0 alone and is false when there is none. validateSequence looks
// through the entries for a network, either in a list or as the fail-over.
TEST(AdSequenceChecks, ValidateSequenceAndIconAd) {
    AdSequence s;
    EXPECT_FALSE(s.validateIconAd()) << "empty sequence";
    s.sequence.resize(2);
    s.sequence[1].iconAd._enable = true;
    EXPECT_FALSE(s.validateIconAd()) << "only entry 0 counts";
    s.sequence[0].iconAd._enable = true;
    s.sequence[1].iconAd._enable = false;
    EXPECT_TRUE(s.validateIconAd());

    // The inner braces are the list and the value after them is the fail-over. OrvaneAds thus
    // appears once, as the fail-over of entry 1, and AudienceNetwork not at all.
    s.sequence[0].interstitial = {{IT::Admob}, IT::Admob};
    s.sequence[1].interstitial = {{IT::Zorvik}, IT::OrvaneAds};
    EXPECT_TRUE(s.validateSequence(IT::OrvaneAds)) << "named only as a fail-over";
    EXPECT_TRUE(s.validateSequence(IT::Zorvik));
    EXPECT_FALSE(s.validateSequence(IT::AudienceNetwork));
}

// These checks are static and depend on the adapter classes present, not on loaded settings. The
// false result for the house ad goes with the null adapter at registry key 3.
TEST(AdSequenceChecks, AdapterClassesOfTheBuild) {
    EXPECT_TRUE(AdSequence::ValidateAdmob());
    EXPECT_TRUE(AdSequence::ValidateAudienceNetwork());
    EXPECT_TRUE(AdSequence::ValidateZorvikAds());
    EXPECT_FALSE(AdSequence::ValidateOrvane()) << "the house-ad interstitial is not part of this build";
}
