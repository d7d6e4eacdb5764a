/*
 * Checks the link entries that ship with the game, and what a lookup does when the links file is
 * missing or malformed. The first test reads the regular asset root, while the fixture redirects
 * that root to a scratch folder and puts it back afterwards. The root is shared by the whole
 * process, so the restore matters to tests that run later.
 */
#include <filesystem>
#include <fstream>

#include "engine/core/Paths.h"
#include "engine/services/Application.h"
#include "game/level/GameLinks.h"
#include "support/EngineTest.h"
#include "support/TempDir.h"

namespace leveltest {
namespace {

TEST(GameLinksShipped, EveryEntryIsAnAddressTheOpenerAccepts) {
    for (const char* key : {"storePage", "developerPage", "privacyPolicy"}) {
        const auto url = GameLinks::Get(key);
        ASSERT_TRUE(url) << key;
        // Searching backwards from position 0 can match only at the start, which makes this a
        // prefix test.
        EXPECT_EQ(url->rfind("https://", 0), 0u) << *url;
        EXPECT_FALSE(engine::Application::UrlProblem(*url)) << *url;
    }
    const auto promotions = GameLinks::List("promotions");
    // With an empty list the loop below would check nothing and still pass.
    ASSERT_FALSE(promotions.empty());
    for (const auto& url : promotions) EXPECT_FALSE(engine::Application::UrlProblem(url)) << url;
}

class GameLinksBroken : public ::testing::Test {
public:
    void SetUp() override {
        saved_ = engine::Paths::AssetRoot();
        root_ = scratch_.Path();
        std::filesystem::create_directories(root_ / "resources");
        engine::Paths::SetAssetRoot(root_);
        engine::Application::SetHeadless(true);
        engine::Application::ClearOpenedUrls();
    }
    void TearDown() override { engine::Paths::SetAssetRoot(saved_); }
    void Write(const std::string& content) { std::ofstream(root_ / "resources" / "links.json") << content; }

    // ctest runs the tests of one file side by side, so each needs its own folder.
    engine::test::TempDir scratch_;
    std::filesystem::path saved_, root_;
    // One capture serves all the cases of a test, so each case needs a problem text that no
    // earlier case logs.
    engine::LogCapture log_;
};

TEST_F(GameLinksBroken, BadContentIsANamedErrorAndOpensNothing) {
    struct Case {
        const char* content;
        const char* problem;
    };
    const Case cases[] = {
        {nullptr, "does not exist"},
        {"{ \"storePage\": ", "not a JSON object"},
        {"{ \"developerPage\": \"https://tillwick.example/studio\" }", "entry 'storePage': no such entry"},
        {"{ \"storePage\": 42 }", "entry 'storePage': it is not an address text"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.problem);
        // Removing the previous case's file is what gives the null row its missing file.
        std::filesystem::remove(root_ / "resources" / "links.json");
        if (c.content) Write(c.content);
        EXPECT_FALSE(GameLinks::Open("storePage"));
        EXPECT_TRUE(log_.Contains(engine::LogLevel::Error, c.problem));
    }
    EXPECT_TRUE(engine::Application::OpenedUrls().empty());
}

TEST_F(GameLinksBroken, AnAddressOfAnotherSchemeIsRefusedByTheOpener) {
    // The JSON is well formed and the entry is text, so the refusal has to come from the scheme.
    Write("{ \"storePage\": \"file:///etc/passwd\" }");
    EXPECT_FALSE(GameLinks::Open("storePage"));
    EXPECT_TRUE(engine::Application::OpenedUrls().empty());
}

}  // namespace
}  // namespace leveltest
