/*
 * Exercises two parsers that work on plain text alone: the one for the argument list and the one
 * for QA scripts. Both return their data together with an optional error, so a test looks at the
 * error before it relies on the data. The accepting tests compare single fields, while the table
 * of bad arguments only asks that some reason is given.
 */
#include <gtest/gtest.h>

#include "app/CommandLine.h"
#include "app/qa/QaScript.h"

using namespace tillwick;

TEST(CommandLine, AcceptsTheDocumentedFlags) {
    auto r = ParseCommandLine({"--headless", "--data-dir", "/tmp/x", "--seed", "7", "--fps", "30", "--frames", "10",
                               "--level", "24", "--offline", "--script", "a b.qa", "--size", "2340x1080",
                               "--safe-inset", "88,0,40,24"});
    // The message is evaluated only when the check fails, which is exactly when the optional holds
    // a text to dereference.
    ASSERT_FALSE(r.error) << *r.error;
    EXPECT_TRUE(r.options.headless);
    EXPECT_EQ(r.options.dataDir, "/tmp/x");
    EXPECT_EQ(r.options.seed, 7u);
    EXPECT_EQ(r.options.fps, 30);
    EXPECT_EQ(r.options.frames, 10);
    EXPECT_EQ(r.options.level, 24);
    EXPECT_TRUE(r.options.offline);
    EXPECT_EQ(r.options.script, "a b.qa");
    EXPECT_EQ(r.options.width, 2340);
    EXPECT_EQ(r.options.height, 1080);
    // The four insets must come out in the order they were typed.
    EXPECT_EQ(std::vector<int>(r.options.safeInset, r.options.safeInset + 4), (std::vector<int>{88, 0, 40, 24}));
}

TEST(CommandLine, StartupReportRunsInAWindowOrOffscreen) {
    // The flag is accepted alone and with --offscreen; the pairing with --headless is among the
    // refused rows below.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--startup-report"}, std::vector<std::string>{"--offscreen", "--startup-report"}}) {
        auto r = ParseCommandLine(args);
        ASSERT_FALSE(r.error) << *r.error;
        EXPECT_TRUE(r.options.startupReport);
    }
}

TEST(CommandLine, RejectsBadArgumentsWithAReason) {
    // Several rows sit on an edge: level 25 is one past the last level, and insets of 400 and 400
    // use up the whole width of 800. In the --data-dir --headless row the next flag must not be
    // swallowed as the folder name.
    const std::vector<std::vector<std::string>> bad = {
        {"--bogus"},
        {"--fps"},
        {"--fps", "0"},
        {"--fps", "abc"},
        {"--level", "25"},
        {"--level", "-1"},
        {"--frames", "1x"},
        {"--data-dir"},
        {"--data-dir", "--headless"},
        {"--headless", "--offscreen"},
        {"--seed", "-3"},
        {"--size", "1280"},
        {"--size", "1280x"},
        {"--size", "10x10"},
        {"--size", "1280x720x3"},
        {"--safe-inset", "1,2,3"},
        {"--safe-inset", "1,2,3,4,5"},
        {"--safe-inset", "-1,0,0,0"},
        {"--size", "800x480", "--safe-inset", "400,0,400,0"},  // nothing left
        {"--startup-report", "--headless"},                    // the start is timed to a drawn menu
        {"--startup-report", "--level", "3"},
        {"--startup-report", "--autoplay"},
        {"--startup-report", "--script", "a.qa"},
        {"--frame-log", "frames.csv"},  // the autoplay's frames
        {"--autoplay", "--frame-log"},
    };
    for (const auto& args : bad) {
        auto r = ParseCommandLine(args);
        EXPECT_TRUE(r.error.has_value()) << args[0];
    }
}

TEST(QaScript, SplitsWordsQuotesAndComments) {
    // Five lines go in and three come out, since the comment and the blank line yield nothing. A #
    // inside quotes belongs to the text, and the \r\n ending must not leave a carriage return on
    // the last word.
    auto s = ParseQaScript(
        "# a comment\n"
        "scene GamePlay   # trailing comment\n"
        "\n"
        "expect text objText \"Plough the #1 field\"\n"
        "expect log info \"say \\\"hi\\\"\"\r\n");
    ASSERT_FALSE(s.error);
    ASSERT_EQ(s.lines.size(), 3u);
    // Numbers count source lines from 1, skipped ones included, so the first parsed line is number
    // 2.
    EXPECT_EQ(s.lines[0].number, 2);
    EXPECT_EQ(s.lines[0].words, (std::vector<std::string>{"scene", "GamePlay"}));
    EXPECT_EQ(s.lines[1].words.back(), "Plough the #1 field");
    EXPECT_EQ(s.lines[2].words.back(), "say \"hi\"");
}

TEST(QaScript, UnclosedQuoteNamesTheLine) {
    // The first line is well formed, so the reported number must be that of the line with the open
    // quote.
    auto s = ParseQaScript("frames 1\nexpect text a \"oops\n");
    ASSERT_TRUE(s.error);
    EXPECT_NE(s.error->find("line 2"), std::string::npos);
}
