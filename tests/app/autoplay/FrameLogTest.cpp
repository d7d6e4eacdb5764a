/*
 * Checks the frame log's CSV file and the short text that names the heaviest meshes. A log is
 * opened, each frame is enclosed by BeforeFrame and AfterFrame, and Close ends it; the test then
 * reads the file back and finds cells by column name, so moving a column does not break it. The
 * mesh summary is tested apart from the file, on draw lists built by hand.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/autoplay/FrameLog.h"

namespace tillwick {
namespace {

// Splits at every comma and knows no quoting, so it suits only values that contain none. getline
// yields no cell after a final comma, hence the extra one.
std::vector<std::string> Split(const std::string& line) {
    std::vector<std::string> cells;
    std::stringstream s(line);
    for (std::string cell; std::getline(s, cell, ',');) cells.push_back(cell);
    if (!line.empty() && line.back() == ',') cells.emplace_back();  // an empty last column
    return cells;
}

// Each frame is one line under a header that names every column, each value in its own column.
TEST(FrameLog, WritesOneLinePerFrameUnderItsColumns) {
    const auto path = std::filesystem::temp_directory_path() / "tw_frame_log_test.csv";
    {
        FrameLog log;
        // Open returns a description of the problem, so an empty result means success.
        ASSERT_FALSE(log.Open(path.string()));
        engine::FrameRecord r;
        r.counts[static_cast<size_t>(engine::FrameEvent::AtlasUploads)] = 3;
        r.seconds[static_cast<size_t>(engine::FrameSpan::RasteriserWait)] = 0.0125;
        log.BeforeFrame();
        // The empty last text checks that a missing value still keeps its column.
        log.AfterFrame({-1, -1, 1, ""}, {0.004, 0.001}, {});
        log.BeforeFrame();
        // Times go in as seconds and come out as milliseconds with three decimals: 0.0105 becomes
        // 10.500, and the 0.0125 set above becomes 12.500.
        log.AfterFrame({7, 42, 0.75f, "Plants:1200 Fence:600"}, {0.0105, 0.0008}, r);
        EXPECT_TRUE(log.Close());
    }
    std::ifstream in(path);
    std::vector<std::vector<std::string>> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(Split(line));
    std::filesystem::remove(path);
    // The header and one line for each of the two frames.
    ASSERT_EQ(lines.size(), 3u);
    const auto& header = lines[0];
    const auto column = [&](const std::string& name) {
        const auto at = std::find(header.begin(), header.end(), name);
        EXPECT_NE(at, header.end()) << name;
        return static_cast<size_t>(at - header.begin());
    };
    for (const auto& l : lines) EXPECT_EQ(l.size(), header.size());
    // Frames are numbered from 0, so the second one is 1.
    EXPECT_EQ(lines[2][column("frame")], "1");
    EXPECT_EQ(lines[2][column("level")], "7");
    EXPECT_EQ(lines[2][column("level_frame")], "42");
    EXPECT_EQ(lines[2][column("work_ms")], "10.500");
    EXPECT_EQ(lines[2][column("scale")], "0.75");
    EXPECT_EQ(lines[2][column("rasteriser_wait_ms")], "12.500");
    EXPECT_EQ(lines[2][column("atlas_uploads")], "3");
    EXPECT_EQ(lines[1][column("atlas_uploads")], "0");
    EXPECT_EQ(lines[2][column("heaviest")], "Plants:1200 Fence:600");
    // Memory use differs between machines, so the value only has to be a number above zero.
    EXPECT_GT(std::stod(lines[2][column("resident_mb")]), 0.0);
}

// The heaviest meshes count every instance of every batch, opaque and blended, by name, and
// keep a name from breaking the line's columns.
TEST(FrameLog, HeaviestMeshesSumInstancesByNameMostFirst) {
    auto mesh = [](size_t triangles, const char* name) {
        std::vector<engine::Vertex> v(3);
        std::vector<uint32_t> idx;
        // All triangles reuse the same three vertices, because only the number of indices matters
        // here.
        for (size_t t = 0; t < triangles; ++t) idx.insert(idx.end(), {0, 1, 2});
        return std::make_shared<engine::Mesh>(std::move(v), std::move(idx), name);
    };
    const auto plants = mesh(10, "Plants"), fence = mesh(100, "Fence"), odd = mesh(1, "a,b c"),
               farPlants = mesh(2, "Plants");
    engine::DrawList list;
    // The batch holds a plain pointer, so the meshes must outlive the list. The last value is the
    // instance count.
    auto batch = [](const engine::Mesh& m, uint32_t count) {
        return engine::MeshBatch{&m, nullptr, engine::Material::Shading::Lit, false, false, 0, count};
    };
    list.opaque = {batch(*plants, 8), batch(*fence, 1), batch(*plants, 4), batch(*farPlants, 5)};
    list.transparent = {batch(*odd, 3)};
    // Triangles times instances, added up by name: both meshes called Plants give 10 * 8 + 10 * 4
    // + 2 * 5 = 130, ahead of 100 and 3. The comma and the space in the odd name become
    // underscores.
    EXPECT_EQ(HeaviestMeshes(list), "Plants:130 Fence:100 a_b_c:3");
    // The second argument limits how many names are listed, and the heaviest stays.
    EXPECT_EQ(HeaviestMeshes(list, 1), "Plants:130");
    EXPECT_EQ(HeaviestMeshes(engine::DrawList{}), "");
}

TEST(FrameLog, AFileThatCannotBeWrittenIsNamed) {
    FrameLog log;
    // The parent folder is missing, so the file cannot be created, and the message must carry the
    // full path.
    const auto problem = log.Open("/nonexistent-folder/frames.csv");
    ASSERT_TRUE(problem);
    EXPECT_NE(problem->find("/nonexistent-folder/frames.csv"), std::string::npos);
}

}  // namespace
}  // namespace tillwick
