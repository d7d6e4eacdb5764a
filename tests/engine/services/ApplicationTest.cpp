#include "engine/services/Application.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <set>
#include <thread>

#include "engine/core/Log.h"
#include "tests/support/TempDir.h"

namespace engine {
namespace {

TEST(ApplicationUrlTest, OnlyWellFormedHttpHttpsAndMailtoAreOpened) {
    struct Case {
        std::string url;
        bool accepted;
    };
    const std::vector<Case> cases = {
        {"http://example.com", true},
        {"https://example.com/play?id=3#top", true},
        {"HTTPS://Example.com/", true},
        {"mailto:team@example.com?subject=Hi", true},
        {"MailTo:team@example.com", true},
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"ftp://example.com/f", false},
        {"data:text/html,<b>x</b>", false},
        {"example.com", false},
        {"//example.com", false},
        {"", false},
        {"http://a b", false},
        {"http://example.com/\npath", false},
        {std::string("http://example.com/\0x", 21), false},
        {"http://example.com/\x7f", false},
        {"https://ex\xc3\xa4mple.com", false},
        {"http://", false},
        {"http:example.com", false},
        {"https:///path", false},
        {"mailto:", false},
        {"-http://example.com", false},
        {"xdg-open:x", false},
    };
    Application::SetHeadless(true);
    Application::ClearOpenedUrls();
    LogCapture log;
    std::vector<std::string> accepted;
    for (const auto& c : cases) {
        EXPECT_EQ(Application::OpenURL(c.url), c.accepted) << c.url;
        EXPECT_EQ(Application::UrlProblem(c.url).has_value(), !c.accepted) << c.url;
        if (c.accepted) accepted.push_back(c.url);
    }
    EXPECT_EQ(Application::OpenedUrls(), accepted);
    EXPECT_EQ(log.Count(LogLevel::Error), static_cast<int>(cases.size() - accepted.size()));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "'javascript' is not allowed"));
    Application::ClearOpenedUrls();
}

TEST(ApplicationUrlTest, LogLinesCarryNoPathQueryCredentialsOrMailAddress) {
    Application::SetHeadless(true);
    LogCapture log;
    Application::OpenURL("https://user:hunter2@example.com/reset?token=SECRET123");
    Application::OpenURL("mailto:private.person@example.com");
    Application::OpenURL("ftp://user:hunter2@example.com/SECRET123");
    ASSERT_EQ(log.Lines().size(), 3u);
    for (const auto& line : log.Lines()) {
        EXPECT_EQ(line.text.find("SECRET123"), std::string::npos) << line.text;
        EXPECT_EQ(line.text.find("hunter2"), std::string::npos) << line.text;
        EXPECT_EQ(line.text.find("private.person"), std::string::npos) << line.text;
    }
    EXPECT_TRUE(log.Contains(LogLevel::Info, "https://example.com/..."));
    Application::ClearOpenedUrls();
}

// A stand-in xdg-open on PATH records the argument it got: shell syntax in the address must
// arrive as the very same bytes, since no shell ever reads it.
TEST(ApplicationUrlTest, BrowserIsStartedWithTheAddressAsOneArgument) {
    test::TempDir dir;
    const auto record = dir / "argv.txt";
    const auto opener = dir / "xdg-open";
    test::WriteFile(opener, "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > \"" + record.string() + ".tmp\"\nmv \"" +
                                record.string() + ".tmp\" \"" + record.string() + "\"\n");
    ::chmod(opener.c_str(), 0755);
    const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    ::setenv("PATH", (dir.Path().string() + ":" + oldPath).c_str(), 1);

    Application::SetHeadless(false);
    const std::string url = "https://example.com/$(touch${IFS}pwned);id`id`&x='1'";
    const bool opened = Application::OpenURL(url);
    Application::SetHeadless(true);
    ::setenv("PATH", oldPath.c_str(), 1);
    ASSERT_TRUE(opened);

    for (int i = 0; i < 500 && !std::filesystem::exists(record); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(test::ReadFile(record), "1|" + url);
    EXPECT_FALSE(std::filesystem::exists(dir / "pwned"));
    EXPECT_FALSE(std::filesystem::exists("pwned"));
}

TEST(ApplicationRandomTest, SeededRangeIsRepeatableBoundedAndCoversTheRange) {
    const auto draw = [](std::uint64_t seed) {
        Application::SetSeed(seed);
        std::vector<int> values;
        for (int i = 0; i < 200; ++i) values.push_back(Application::RandomRange(-3, 4));
        return values;
    };
    const auto first = draw(42);
    EXPECT_EQ(draw(42), first);
    EXPECT_NE(draw(43), first);
    const std::set<int> seen(first.begin(), first.end());
    EXPECT_EQ(seen, (std::set<int>{-3, -2, -1, 0, 1, 2, 3}));

    EXPECT_EQ(Application::RandomRange(5, 5), 5);
    EXPECT_EQ(Application::RandomRange(5, 2), 5);
    EXPECT_EQ(Application::RandomRange(7, 8), 7);
    for (int i = 0; i < 1000; ++i) {
        const int v = Application::RandomRange(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
        EXPECT_LT(v, std::numeric_limits<int>::max());
    }
}

}  // namespace
}  // namespace engine
