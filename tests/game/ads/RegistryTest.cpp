/*
 * Checks how ad networks are registered under integer keys, how the settings supply their ids, how
 * adapter classes are looked up by name, and which log types get through. Tests first put settings
 * in place with Use and, where the registry matters, fill it through
 * OrvaneAdsData::InitializeAdNetworks. NetworkInitialization then serves lookups and starts a
 * network at most once per caller's list. The captured log is part of the contract here, since
 * several tests count its lines.
 */
#include <gtest/gtest.h>

#include "AdsTest.h"
#include "game/ads/BannerBase.h"
#include "game/ads/InterstitialBase.h"
#include "game/ads/Logs.h"
#include "game/ads/NetworkInitialization.h"
#include "game/ads/OrvaneAdsData.h"
#include "game/ads/RewardedBase.h"
#include "game/ads/Validator.h"

using adstest::AdsTest;
using adstest::Fakes;
using IT = OrvaneAdsData::InterstitialAdType;
using RT = OrvaneAdsData::RewardedAdType;

// The tens of a key give the ad kind (0 interstitial, 10 rewarded, 20 banner, 30 native) and the
// units give the network. Ten keys hold an adapter and key 3, the house-ad interstitial, is
// present without one, which makes eleven.
TEST_F(AdsTest, RegistryHoldsElevenKeysWithTheHouseAdEmpty) {
    Use(Settings());
    bool completed = false;
    // The callback writes to a local by reference and is checked on the next line, so completion
    // has to be reported before the call returns.
    OrvaneAdsData::InitializeAdNetworks([&] { completed = true; });
    EXPECT_TRUE(completed);
    const auto& reg = NetworkInitialization::dictionaryNetworks;
    ASSERT_EQ(reg.size(), 11u);
    for (const int key : {0, 1, 2, 10, 11, 12, 20, 21, 22, 30}) EXPECT_NE(reg.at(key), nullptr) << key;
    // at() throws for an absent key, so this passes only if key 3 was entered with a null adapter.
    // Code that walks the registry must therefore allow for null values.
    EXPECT_EQ(reg.at(3), nullptr);
    EXPECT_NE(NetworkInitialization::GetAdNetwork<InterstitialBase>(IT::Zorvik), nullptr);
    EXPECT_EQ(NetworkInitialization::GetAdNetwork<InterstitialBase>(IT::OrvaneAds), nullptr);
    EXPECT_EQ(CountLogged("InitializeAdNetworks Initialized"), 1);

    // A second filling is refused at its first key: no log line, no completion.
    bool again = false;
    OrvaneAdsData::InitializeAdNetworks([&] { again = true; });
    EXPECT_FALSE(again);
    EXPECT_EQ(CountLogged("InitializeAdNetworks Initialized"), 1);
    // The refused second filling accounts for the one error of the whole test, so the first
    // filling has to stay free of errors.
    EXPECT_EQ(Lines(engine::LogLevel::Error).size(), 1u);
    EXPECT_EQ(reg.size(), 11u);
}

// The list passed in is the memory of what has been started. The first Admob call adds key 0 and
// returns true, the second finds 0 there and returns false, and a different list starts the same
// network again.
TEST_F(AdsTest, InitializeAdOncePerListAndKind) {
    Fakes::Install();
    Use(Settings());
    OrvaneAdsData::InitializeAdNetworks();
    std::vector<int> list, other;
    const auto consent = NetworkType::Consent::Revoked;
    EXPECT_TRUE(NetworkInitialization::InitializeAd(IT::Admob, list, NetworkInitialization::interstitialID, consent));
    EXPECT_FALSE(NetworkInitialization::InitializeAd(IT::Admob, list, NetworkInitialization::interstitialID, consent));
    EXPECT_TRUE(NetworkInitialization::InitializeAd(IT::Admob, other, NetworkInitialization::interstitialID, consent));
    EXPECT_EQ(list, std::vector<int>{0});
    // The house ad has a null registry entry, so there is nothing to start and the answer is
    // false.
    EXPECT_FALSE(
        NetworkInitialization::InitializeAd(IT::OrvaneAds, list, NetworkInitialization::interstitialID, consent));
    EXPECT_FALSE(NetworkInitialization::InitializeAd(RT::Zorvik, list, 4, consent)) << "kind out of range";
    EXPECT_FALSE(NetworkInitialization::InitializeAd(RT::Zorvik, list, -1, consent));
    // Refused calls must leave no key behind. A leftover key would make a later valid call with
    // the same list look like a repeat.
    EXPECT_EQ(list, std::vector<int>{0});
    const auto id = AdSequence::Instance()->adIds.admobIds.Interstitial;
    // Three valid Admob calls give two trace entries, because the repeated one never reaches the
    // network.
    EXPECT_EQ(Fakes::Trace(), (std::vector<std::string>{"init 0 " + id + " 1", "init 0 " + id + " 1"}));
    EXPECT_EQ(CountLogged("Admob Interstitial Initialized"), 2);
    // The same list and network were refused above for a bad kind, and that must not block this
    // valid request.
    EXPECT_TRUE(NetworkInitialization::InitializeAd(RT::Zorvik, list, NetworkInitialization::rewardedVideoID, consent));
    EXPECT_TRUE(Logged("Zorvik Rewarded Initialized"));
}

TEST_F(AdsTest, IdsPerNetworkKey) {
    AdSequence& s = Use(Settings());
    // The initialisers run interstitial, banner, rewarded, native, which is not the order of the
    // keys: the second value belongs to key 20 and the third to key 10.
    s.adIds.admobIds = {"a-int", "a-ban", "a-rew", "a-nat"};
    s.adIds.audienceNetworkIds = {"f-int", "f-ban", "f-rew"};
    s.adIds.zorvikAdsIds.AppId = "7654321";
    const struct {
        int key;
        const char* id;
        const char* appId;
    } cases[] = {{0, "a-int", ""},    {1, "", "7654321"},  {2, "f-int", ""},  {3, "", ""},
                 {10, "a-rew", ""},   {11, "", "7654321"}, {12, "f-rew", ""}, {20, "a-ban", ""},
                 {21, "", "7654321"}, {22, "f-ban", ""},   {30, "a-nat", ""}, {31, "", ""}};
    // Zorvik keys give an app id and an empty ad id, while Admob and AudienceNetwork keys do the
    // reverse. Keys 3 and 31 give empty strings for both instead of failing.
    for (const auto& c : cases) {
        EXPECT_EQ(OrvaneAdsData::getIdForKey(c.key), c.id) << c.key;
        EXPECT_EQ(OrvaneAdsData::getAppIdForKey(c.key), c.appId) << c.key;
    }
    EXPECT_EQ(OrvaneAdsData::getId(RT::Zorvik), "");
    EXPECT_EQ(OrvaneAdsData::getAppId(IT::Admob), "");
}

// A class is found by its namespace, a dot and its name. The typed forms also check the base class
// and give null when the name or the base does not fit.
TEST_F(AdsTest, ValidatorFormsAndWrongBase) {
    const std::string ns = OrvaneAdsData::AdapterNamespace(OrvaneAdsData::_namespaceAdaptersAdmob);
    EXPECT_EQ(ns, "Orvane.Adpater.Admob");
    EXPECT_TRUE(Validator::validateScript(ns, "AdmobInterstitial"));
    EXPECT_FALSE(Validator::validateScript(ns, "AdmobSplash"));
    EXPECT_NE(Validator::validateScript<InterstitialBase>(ns, "AdmobInterstitial"), nullptr);
    EXPECT_NE(Validator::validateScript<RewardedBase>("Orvane.Adpater.Admob.AdmobRewarded"), nullptr);
    EXPECT_EQ(Validator::validateScript<RewardedBase>("AdmobRewarded"), nullptr)
        << "the one-argument form takes the full name";
    EXPECT_EQ(Validator::validateScript<BannerBase>(ns, "AdmobInterstitial"), nullptr);
    // Unknown names were tried above as well, yet there is one error in total: a name that is not
    // found gives false or null without an error line.
    EXPECT_EQ(Lines(engine::LogLevel::Error).size(), 1u) << "a class of the wrong base is a build fault";
}

// Full lets errors, warnings and plain logs through but not Assert or Exception, while None still
// prints errors. In rows that print nothing, the last column is not read.
TEST_F(AdsTest, LogLevelByLogType) {
    AdSequence& s = Use(Settings());
    const struct {
        NetworkType::LogLevel level;
        LogType type;
        bool printed;
        engine::LogLevel as;
    } cases[] = {
        {NetworkType::LogLevel::Full, LogType::Error, true, engine::LogLevel::Error},
        {NetworkType::LogLevel::Full, LogType::Warning, true, engine::LogLevel::Warning},
        {NetworkType::LogLevel::Full, LogType::Log, true, engine::LogLevel::Info},
        {NetworkType::LogLevel::Full, LogType::Assert, false, engine::LogLevel::Info},
        {NetworkType::LogLevel::Full, LogType::Exception, false, engine::LogLevel::Info},
        {NetworkType::LogLevel::None, LogType::Error, true, engine::LogLevel::Error},
        {NetworkType::LogLevel::None, LogType::Warning, false, engine::LogLevel::Info},
        {NetworkType::LogLevel::None, LogType::Log, false, engine::LogLevel::Info},
    };
    for (const auto& c : cases) {
        // The level is changed on the live settings, so ShowLog has to read it at each call and
        // not keep an earlier value.
        s.logType = c.level;
        // A new capture for each row keeps lines from earlier rows out of the count.
        engine::LogCapture capture;
        Logs::ShowLog("line", c.type);
        const auto lines = capture.Lines();
        ASSERT_EQ(lines.size(), c.printed ? 1u : 0u) << static_cast<int>(c.level) << "/" << static_cast<int>(c.type);
        if (c.printed) {
            EXPECT_EQ(lines[0].level, c.as);
        }
    }
}
