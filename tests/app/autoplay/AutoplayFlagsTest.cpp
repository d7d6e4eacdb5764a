/*
 * Checks the flags for automatic play, recording and replay: the values they set, the defaults
 * they leave, and the combinations that are refused. A level range, a loop count, a report or an
 * input choice is refused without --autoplay, and a replay cannot be joined with autoplay,
 * recording or a chosen level.
 */
#include <gtest/gtest.h>

#include "app/CommandLine.h"

namespace tillwick {
namespace {

TEST(AutoplayFlags, ReadTheRangeLoopsReportAndRecording) {
    auto r = ParseCommandLine({"--autoplay", "--levels", "3-7", "--loops", "20", "--report", "r.json", "--headless"});
    ASSERT_FALSE(r.error) << *r.error;
    EXPECT_TRUE(r.options.autoplay);
    EXPECT_TRUE(r.options.levelsGiven);
    EXPECT_EQ(r.options.levelsFrom, 3);
    EXPECT_EQ(r.options.levelsTo, 7);
    EXPECT_EQ(r.options.loops, 20);
    EXPECT_EQ(r.options.report, "r.json");
    EXPECT_EQ(r.options.input, "pad") << "the pad is what the bot always played with";

    r = ParseCommandLine({"--autoplay", "--input", "touch"});
    ASSERT_FALSE(r.error) << *r.error;
    EXPECT_EQ(r.options.input, "touch");

    // Each parse returns a new result, so the range 3-7 given earlier does not linger and the
    // defaults show.
    r = ParseCommandLine({"--autoplay", "--record", "a.rec"});
    ASSERT_FALSE(r.error) << *r.error;
    EXPECT_EQ(r.options.record, "a.rec");
    EXPECT_EQ(r.options.levelsFrom, 0);
    EXPECT_EQ(r.options.levelsTo, 24);
    // Tells the default range from the same 0-24 typed out by the user.
    EXPECT_FALSE(r.options.levelsGiven);

    r = ParseCommandLine({"--replay", "a.rec", "--headless"});
    ASSERT_FALSE(r.error) << *r.error;
    EXPECT_EQ(r.options.replay, "a.rec");
}

TEST(AutoplayFlags, RefuseRangesAndCombinationsThatCannotWork) {
    // The dash both separates the range and marks a negative number, so -1-3 has to be refused,
    // not misread. A recording is refused together with two loops, and a flag following --record
    // or --replay is not a file name.
    const std::vector<std::vector<std::string>> bad = {
        {"--autoplay", "--levels", "7-3"},
        {"--autoplay", "--levels", "3"},
        {"--autoplay", "--levels", "0-25"},
        {"--autoplay", "--levels", "a-b"},
        {"--autoplay", "--levels", "-1-3"},
        {"--autoplay", "--loops", "0"},
        {"--levels", "0-4"},
        {"--loops", "2"},
        {"--report", "r.json"},
        {"--autoplay", "--level", "3"},
        {"--autoplay", "--script", "x.qa"},
        {"--replay", "a.rec", "--autoplay"},
        {"--replay", "a.rec", "--record", "b"},
        {"--replay", "a.rec", "--level", "2"},
        {"--autoplay", "--loops", "2", "--record", "a.rec"},
        {"--record"},
        {"--replay", "--headless"},
        {"--autoplay", "--input", "mouse"},
        {"--autoplay", "--input"},
        {"--input", "touch"},
    };
    for (const auto& args : bad) {
        // Many rows start with the same flag, so the whole line is joined to show which one was
        // wrongly accepted.
        std::string line;
        for (const auto& a : args) line += a + " ";
        EXPECT_TRUE(ParseCommandLine(args).error.has_value()) << line;
    }
}

}  // namespace
}  // namespace tillwick
