#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/autoplay/FrameLog.h"

namespace tillwick {
namespace {

std::vector<std::string> Split(const std::string& line) {
    std::vector<std::string> cells;
    std::stringstream s(line);
    for (std::string cell; std::getline(s, cell, ',');) cells.push_back(cell);
    return cells;
}

// Each frame is one line under a header that names every column, each value in its own column.
TEST(FrameLog, WritesOneLinePerFrameUnderItsColumns) {
    const auto path = std::filesystem::temp_directory_path() / "tw_frame_log_test.csv";
    {
        FrameLog log;
        ASSERT_FALSE(log.Open(path.string()));
        engine::FrameRecord r;
        r.counts[static_cast<size_t>(engine::FrameEvent::AtlasUploads)] = 3;
        r.seconds[static_cast<size_t>(engine::FrameSpan::RasteriserWait)] = 0.0125;
        log.BeforeFrame();
        log.AfterFrame({-1, -1, 1}, {0.004, 0.001}, {});
        log.BeforeFrame();
        log.AfterFrame({7, 42, 0.75f}, {0.0105, 0.0008}, r);
        EXPECT_TRUE(log.Close());
    }
    std::ifstream in(path);
    std::vector<std::vector<std::string>> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(Split(line));
    std::filesystem::remove(path);
    ASSERT_EQ(lines.size(), 3u);
    const auto& header = lines[0];
    const auto column = [&](const std::string& name) {
        const auto at = std::find(header.begin(), header.end(), name);
        EXPECT_NE(at, header.end()) << name;
        return static_cast<size_t>(at - header.begin());
    };
    for (const auto& l : lines) EXPECT_EQ(l.size(), header.size());
    EXPECT_EQ(lines[2][column("frame")], "1");
    EXPECT_EQ(lines[2][column("level")], "7");
    EXPECT_EQ(lines[2][column("level_frame")], "42");
    EXPECT_EQ(lines[2][column("work_ms")], "10.500");
    EXPECT_EQ(lines[2][column("scale")], "0.75");
    EXPECT_EQ(lines[2][column("rasteriser_wait_ms")], "12.500");
    EXPECT_EQ(lines[2][column("atlas_uploads")], "3");
    EXPECT_EQ(lines[1][column("atlas_uploads")], "0");
    EXPECT_GT(std::stod(lines[2][column("resident_mb")]), 0.0);
}

TEST(FrameLog, AFileThatCannotBeWrittenIsNamed) {
    FrameLog log;
    const auto problem = log.Open("/nonexistent-folder/frames.csv");
    ASSERT_TRUE(problem);
    EXPECT_NE(problem->find("/nonexistent-folder/frames.csv"), std::string::npos);
}

}  // namespace
}  // namespace tillwick
