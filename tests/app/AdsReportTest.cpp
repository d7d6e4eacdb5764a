/*
 * Runs the whole ads report inside the test process and checks its text and exit code: on the
 * shipped test ads, on networks that never fill, on files that cannot be used, and offline. The
 * reachability probe, the test-ads path and the mediation state are process-wide, so the fixture
 * sets or resets them around each case. A test picks its file or probe first and calls Report
 * afterwards, because the run depends on both. Checks look for fragments of the text, except that
 * a repeated run must match the first one exactly.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "app/AdsReport.h"
#include "game/ads/AdGuard.h"
#include "game/ads/AdsRuntime.h"
#include "game/ads/OrvaneAdsMediation.h"
#include "support/TempDir.h"

using tillwick::RunAdsReport;

namespace {

class AdsReportTest : public ::testing::Test {
public:
    void SetUp() override {
        OrvaneAdsMediation::ResetProcessState();
        // A fixed answer keeps the results from depending on the network of the machine that runs
        // the tests. The offline case replaces it after SetUp.
        AdGuard::SetReachabilityProbe([] { return true; });
    }
    void TearDown() override {
        // The chosen path is static state and would otherwise carry over into the next test of
        // this process.
        AdsRuntime::SetTestAdsFile("");
        AdGuard::SetReachabilityProbe({});
        OrvaneAdsMediation::ResetProcessState();
    }
    engine::test::TempDir scratch_;  // its own folder: ctest runs tests side by side
    // Runs the report; its exit code goes to `code`.
    static std::string Report(int& code) {
        std::ostringstream out;
        // Error messages go to the same stream as the report, so a failed run can be checked
        // through the returned string too.
        code = RunAdsReport(out);
        return out.str();
    }
    std::string TestAdsFile(const std::string& name, const std::string& json) const {
        const std::string path = (scratch_ / name).string();
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before its path is handed out.
        std::ofstream(path) << json;
        return path;
    }
};

}  // namespace

TEST_F(AdsReportTest, PlaysTheGamesOwnRequestsUnderTheShippedTestAds) {
    int code = -1;
    const std::string r = Report(code);
    EXPECT_EQ(code, 0) << r;
    // Each fragment is searched for in the whole text, so the order of the fragments is not
    // checked, but the double spaces between columns must match.
    for (const char* part :
         {"with the shipped settings and the shipped test ads", "screen 0 MainMenu  banner  asked: AdMob",
          // the Unlock button's request, on its own screen
          "screen 0 MainMenu  rewarded  asked: Zorvik Ads", "unlock (screen 0): video watched to the end",
          "rewarded videos completed: 1",
          // none in the first minute; then one, and the pauses right after it are paced
          "screen 0 MainMenu  interstitial  asked: -  served: -  paced: 2",
          "screen 1 LevelSelection  interstitial  asked: Zorvik Ads  served: Zorvik Ads  paced: 3",
          "screen 1 LevelSelection  native  asked: AdMob", "screen 0 MainMenu  icon", "errors logged: none"})
        EXPECT_NE(r.find(part), std::string::npos) << part << "\n" << r;
    // No SetUp or TearDown comes between the two runs, so whatever the first one leaves behind
    // must not change the second one's text.
    int again = -1;
    EXPECT_EQ(Report(again), r) << "a run repeats with the same seed";
}

TEST_F(AdsReportTest, FollowsTheGivenTestAds) {
    AdsRuntime::SetTestAdsFile(TestAdsFile("empty-networks.json", R"({
        "admob": {"interstitial": {"fillRate": 0}, "rewarded": {"fillRate": 0}, "banner": {"fillRate": 0}, "native": {"fillRate": 0}},
        "zorvik": {"interstitial": {"fillRate": 0}, "rewarded": {"fillRate": 0}, "banner": {"fillRate": 0}},
        "audience": {"interstitial": {"fillRate": 0}, "rewarded": {"fillRate": 0}, "banner": {"fillRate": 0}}})"));
    int code = -1;
    const std::string r = Report(code);
    // An unfilled request is an ordinary outcome, so the report still ends with 0.
    EXPECT_EQ(code, 0) << r;
    EXPECT_NE(r.find("empty-networks.json"), std::string::npos) << r;
    EXPECT_NE(r.find("unlock (screen 0): no video: the button shows the notice"), std::string::npos) << r;
    EXPECT_NE(r.find("rewarded videos completed: 0"), std::string::npos) << r;
    for (const char* served : {"served: AdMob", "served: Zorvik Ads", "served: Audience Network"})
        EXPECT_EQ(r.find(served), std::string::npos) << served << "\n" << r;
}

TEST_F(AdsReportTest, AMissingOrBrokenTestAdsFileIsAnError) {
    // Three ways to fail: a path that does not exist, text where a number belongs, and a word the
    // setting does not accept. For a bad value the message has to give the dotted path to the key,
    // such as admob.banner.fillRate.
    const struct {
        std::string file;
        const char* says;
    } cases[] = {
        {(scratch_ / "no-such-test-ads.json").string(), "no-such-test-ads.json: cannot be opened"},
        {TestAdsFile("broken-test-ads.json", R"({"admob": {"banner": {"fillRate": "all"}}})"),
         "broken-test-ads.json: admob.banner.fillRate"},
        {TestAdsFile("unknown-order.json", R"({"zorvik": {"rewarded": {"order": "sometimes"}}})"),
         "zorvik.rewarded.order"},
    };
    for (const auto& c : cases) {
        AdsRuntime::SetTestAdsFile(c.file);
        int code = 0;
        const std::string r = Report(code);
        EXPECT_EQ(code, 1) << r;
        EXPECT_NE(r.find(c.says), std::string::npos) << r;
        EXPECT_EQ(r.find("screen 0"), std::string::npos) << "no report on the defaults\n" << r;
    }
}

TEST_F(AdsReportTest, OfflineAsksNothing) {
    AdGuard::SetReachabilityProbe([] { return false; });
    int code = -1;
    const std::string r = Report(code);
    // Being offline counts as a valid run, unlike a test-ads file that cannot be used, which gives
    // 1.
    EXPECT_EQ(code, 0);
    EXPECT_NE(r.find("offline"), std::string::npos) << r;
    EXPECT_EQ(r.find("served: AdMob"), std::string::npos) << r;
    EXPECT_NE(r.find("unlock (screen 0): no video"), std::string::npos) << r;
}
