#include "engine/services/Resources.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "tests/support/TempDir.h"

namespace engine {
namespace {

// An asset folder of the test's own, with resources/ inside and a secret just outside it.
class ResourcesTest : public ::testing::Test {
protected:
    test::TempDir root;
    std::filesystem::path oldRoot = Paths::AssetRoot();

    void SetUp() override {
        std::filesystem::create_directories(root / "resources" / "sub");
        test::WriteFile(root / "resources" / "Ad Sequence.json", R"({"steps": [1, 2]})");
        test::WriteFile(root / "resources" / "sub" / "inner.json", "inner");
        test::WriteFile(root / "secret.json", "secret");
        Paths::SetAssetRoot(root.Path());
    }
    void TearDown() override { Paths::SetAssetRoot(oldRoot); }
};

TEST_F(ResourcesTest, LoadsANameWithSpaces) { EXPECT_EQ(Resources::LoadText("Ad Sequence"), R"({"steps": [1, 2]})"); }

TEST_F(ResourcesTest, MissingResourceLogsTheFileItLookedFor) {
    LogCapture log;
    EXPECT_EQ(Resources::LoadText("Nothing Here"), std::nullopt);
    EXPECT_TRUE(log.Contains(LogLevel::Error, (root / "resources" / "Nothing Here.json").string() + " does not exist"));
}

TEST_F(ResourcesTest, NamesThatCouldLeaveTheFolderAreRefused) {
    const std::vector<std::string> names = {
        "",           "../secret",   "..",   "sub/inner",
        "sub\\inner", "/etc/passwd", "a..b", std::string("Ad Sequence\0x", 13),
        "tab\tname",
    };
    for (const auto& name : names) {
        LogCapture log;
        EXPECT_EQ(Resources::LoadText(name), std::nullopt) << name;
        EXPECT_TRUE(Resources::NameProblem(name).has_value()) << name;
        EXPECT_TRUE(log.Contains(LogLevel::Error, "Cannot load resource")) << name;
    }
}

}  // namespace
}  // namespace engine
