/*
 * Writes errors through the log and compares the stored text, to pin down how control bytes are
 * escaped and how overlong lines are cut.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"

namespace {

using engine::Log;
using engine::LogCapture;

std::string Logged(std::string_view text) {
    LogCapture capture;
    Log::Error(text);
    // at(0) throws when nothing was captured, so a lost line fails the test.
    return capture.Lines().at(0).text;
}

TEST(Log, ControlCharactersBecomeVisibleEscapes) {
    // The nul case passes a length because a C string would end at the zero byte. The c1 case is
    // two literals because a hex escape takes in the hex digits after it and would swallow the 2.
    struct Case {
        std::string in, out;
    } cases[] = {
        {"plain text, é and 🌾 stay", "plain text, é and 🌾 stay"},
        {"red \x1b[31mtext\x1b[0m", "red \\x1b[31mtext\\x1b[0m"},
        {"two\nlines\r\tand a bell\a", "two\\x0alines\\x0d\\x09and a bell\\x07"},
        {std::string("nul\0byte", 8), "nul\\x00byte"},
        {"c1 csi \xc2\x9b"
         "2J del \x7f",
         "c1 csi \\x9b2J del \\x7f"},
    };
    for (const auto& c : cases) EXPECT_EQ(Logged(c.in), c.out);
}

TEST(Log, LongLinesAreCutAndSaySo) {
    const std::string huge(10 * 1024 * 1024, 'x');
    const std::string line = Logged(huge);
    EXPECT_LT(line.size(), 2100u);
    EXPECT_NE(line.find("[cut: 10485760 bytes in all]"), std::string::npos);

    // A cut never splits a multi-byte character.
    std::string wide;
    for (int i = 0; i < 1000; ++i) wide += "é";
    const std::string cut = Logged(wide);
    const std::string kept = cut.substr(0, cut.find(" [cut:"));
    // é takes two bytes in UTF-8, so an odd count would mean half of one was kept.
    EXPECT_EQ(kept.size() % 2, 0u);
    EXPECT_EQ(kept.find_first_not_of("é"), std::string::npos);
}

}  // namespace
