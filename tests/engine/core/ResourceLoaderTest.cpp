/*
 * Checks that resource loading refuses bad input with an error naming the cause. One test reads
 * files by direct path and probes the size limits, a folder and a missing file. The other points
 * the asset root at a temporary folder and loads by relative path, so that type checks and the
 * confinement to that root can be seen.
 */
#include "engine/core/ResourceLoader.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Paths.h"
#include "tests/support/TempDir.h"

namespace engine {
namespace {

// Endless and oversized inputs are refused with the file and the limit named, never read whole.
TEST(ResourceLoader, EveryKindIsBoundedWhileReading) {
    for (const FileKind kind : {FileKind::Script, FileKind::TestAds, FileKind::Json, FileKind::StoreImport}) {
        // This device never runs out of bytes, so the call can return only because reading stops
        // at the limit.
        const LoadResult r = ResourceLoader::ReadNamed("/dev/zero", kind);
        EXPECT_FALSE(r);
        EXPECT_NE(r.error.find("/dev/zero: is larger than the"), std::string::npos) << r.error;
    }
    test::TempDir dir;
    const std::size_t limit = ResourceLoader::Limit(FileKind::Script);
    // The limit is inclusive: for a script, 1048576 bytes load and 1048577 are refused.
    test::WriteFile(dir / "exact.qa", std::string(limit, 'a'));
    test::WriteFile(dir / "over.qa", std::string(limit + 1, 'a'));
    EXPECT_TRUE(ResourceLoader::ReadNamed(dir / "exact.qa", FileKind::Script));
    const LoadResult over = ResourceLoader::ReadNamed(dir / "over.qa", FileKind::Script);
    EXPECT_EQ(over.error, (dir / "over.qa").string() + ": is larger than the 1 MiB a script may be");
    EXPECT_NE(ResourceLoader::ReadNamed(dir.Path(), FileKind::Script).error.find("is a folder"), std::string::npos);
    EXPECT_NE(ResourceLoader::ReadNamed(dir / "missing", FileKind::Script).error.find("cannot be opened"),
              std::string::npos);
}

TEST(ResourceLoader, TypedLoadsUnderOneRoot) {
    test::TempDir root;
    // The asset root is shared by the whole process, so the old one is kept here and put back at
    // the end for the tests that follow.
    const auto oldRoot = Paths::AssetRoot();
    Paths::SetAssetRoot(root.Path());
    std::filesystem::create_directories(root / "data");
    test::WriteFile(root / "data/ok.json", R"({"a": 1})");
    test::WriteFile(root / "data/bad.json", "{");
    // Each fake has a plausible name but the wrong content. This one even starts with RIFF as a
    // WAV does, and only the form type at byte 8 tells them apart.
    test::WriteFile(root / "data/fake.wav", "RIFF....AVI ");
    test::WriteFile(root / "data/fake.png", "GIF89a");

    std::string error;
    const auto json = ResourceLoader::Json("data/ok.json", error);
    ASSERT_TRUE(json) << error;
    EXPECT_EQ((*json)["a"], 1);
    EXPECT_FALSE(ResourceLoader::Json("data/bad.json", error));
    EXPECT_NE(error.find("data/bad.json: is not valid JSON"), std::string::npos) << error;
    EXPECT_NE(ResourceLoader::Wav("data/fake.wav").error.find("is not a WAV file"), std::string::npos);
    EXPECT_NE(ResourceLoader::Png("data/fake.png").error.find("is not a PNG file"), std::string::npos);
    // The third path starts inside the root and then climbs out of it, so looking at the first
    // folder alone would not be enough.
    for (const char* outside : {"../etc/passwd", "/etc/passwd", "data/../../x", ""})
        EXPECT_FALSE(ResourceLoader::PathFor(outside)) << outside;
    Paths::SetAssetRoot(oldRoot);
}

}  // namespace
}  // namespace engine
