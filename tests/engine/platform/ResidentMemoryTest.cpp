#include "engine/platform/ResidentMemory.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "support/TempDir.h"

using engine::MemoryMapping;
using engine::ReadMemoryMappings;
using engine::ReleaseCleanPages;
using engine::ResidentBreakdown;

namespace {

constexpr size_t kMappingSize = 1 << 20;

char Pattern(size_t i) { return static_cast<char>('a' + i % 23); }

// A file mapped with mmap, unmapped at the end.
struct Mapped {
    char* at = nullptr;
    Mapped(const std::string& path, int prot) {
        const int fd = open(path.c_str(), O_RDONLY);
        at = static_cast<char*>(mmap(nullptr, kMappingSize, prot, MAP_PRIVATE, fd, 0));
        close(fd);
    }
    ~Mapped() { munmap(at, kMappingSize); }
    MemoryMapping Now() const {
        for (const MemoryMapping& m : ReadMemoryMappings())
            if (m.start == reinterpret_cast<uintptr_t>(at)) return m;
        return {};
    }
};

}  // namespace

// Pages read from a file go back and read the same afterwards; a mapping holding a page written
// here (as relocated library data does) keeps every page.
TEST(ResidentMemoryTest, CleanFilePagesGoBackAndWrittenOnesStay) {
    engine::test::TempDir dir;
    std::string bytes(kMappingSize, 0);
    for (size_t i = 0; i < kMappingSize; ++i) bytes[i] = Pattern(i);
    engine::test::WriteFile(dir / "pages", bytes);
    const std::string path = (dir / "pages").string();

    Mapped read(path, PROT_READ);
    Mapped written(path, PROT_READ | PROT_WRITE);
    ASSERT_NE(read.at, MAP_FAILED);
    ASSERT_NE(written.at, MAP_FAILED);
    long sum = 0;
    for (size_t i = 0; i < kMappingSize; i += 4096) sum += read.at[i] + written.at[i];
    EXPECT_GT(sum, 0);
    written.at[5] = '!';
    ASSERT_EQ(mprotect(written.at, kMappingSize, PROT_READ), 0);  // read-only now, one page its own

    ASSERT_GE(read.Now().resident, kMappingSize);
    ASSERT_GT(written.Now().anonymous, 0u);
    ASSERT_EQ(written.Now().perms, "r--p");

    const auto end = [](const Mapped& m) { return reinterpret_cast<uintptr_t>(m.at) + kMappingSize; };
    const size_t released = ReleaseCleanPages(reinterpret_cast<uintptr_t>(read.at), end(read));
    EXPECT_EQ(ReleaseCleanPages(reinterpret_cast<uintptr_t>(written.at), end(written)), 0u);

    EXPECT_GE(released, kMappingSize);
    EXPECT_EQ(read.Now().resident, 0u);
    EXPECT_GT(written.Now().resident, 0u);
    for (size_t i = 0; i < kMappingSize; ++i) {
        ASSERT_EQ(read.at[i], Pattern(i)) << i;
        ASSERT_EQ(written.at[i], i == 5 ? '!' : Pattern(i)) << i;
    }
}

TEST(ResidentMemoryTest, BreakdownSortsMappingsByWhatHoldsThem) {
    auto mapping = [](std::string perms, std::string path, size_t resident, size_t copied) {
        MemoryMapping m;
        m.perms = std::move(perms);
        m.path = std::move(path);
        m.resident = resident;
        m.anonymous = copied;
        return m;
    };
    const ResidentBreakdown b = ResidentBreakdown::Of({
        mapping("r-xp", "/usr/lib/libLLVM-15.so.1", 100, 0),
        mapping("r--p", "/usr/lib/libLLVM-15.so.1", 30, 30),  // relocated: this process's own
        mapping("r-xp", "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", 20, 0),
        mapping("r-xp", "/usr/lib/libGLX_mesa.so.0", 5, 0),
        mapping("r-xp", "/usr/lib/libc.so.6", 7, 0),
        mapping("rw-s", "/root/.cache/shader/index", 4, 0),  // shared: written back to the file
        mapping("rw-p", "[heap]", 50, 50),
        mapping("rw-p", "", 9, 9),
    });
    EXPECT_EQ(b.total, 225u);
    EXPECT_EQ(b.compilerCode, 100u);
    EXPECT_EQ(b.driverCode, 25u);
    EXPECT_EQ(b.otherCode, 11u);
    EXPECT_EQ(b.libraryData, 30u);
    EXPECT_EQ(b.anonymous, 59u);
}

// The loader's libraries: code handed back is mapped again as it runs (the C library's here).
TEST(ResidentMemoryTest, LibraryCodeHandedBackRunsOn) {
    auto isLibc = [](const std::string& path) { return path.find("/libc.so") != std::string::npos; };
    size_t before = 0;
    for (const MemoryMapping& m : ReadMemoryMappings())
        if (isLibc(m.path) && m.perms == "r-xp") before += m.resident;
    if (before == 0) GTEST_SKIP() << "no shared C library here";
    EXPECT_GT(engine::ReleaseIdleLibraryCode(isLibc), 0u);
    EXPECT_TRUE(engine::IsShaderCompiler("/usr/lib/x86_64-linux-gnu/libLLVM-15.so.1"));
    EXPECT_FALSE(engine::IsShaderCompiler("/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"));
}

// Blocks freed between blocks still in use stay with the allocator until asked for.
TEST(ResidentMemoryTest, FreeHeapPagesGoBackToTheKernel) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer's allocator keeps its own pages";
#else
    auto anonymous = [] { return ResidentBreakdown::Of(ReadMemoryMappings()).anonymous; };
    std::vector<std::unique_ptr<char[]> > blocks;
    for (int i = 0; i < 20000; ++i) {
        blocks.emplace_back(new char[1000]);
        std::memset(blocks.back().get(), i, 1000);
    }
    auto last = std::move(blocks.back());  // in use above the freed ones: the heap cannot just shrink
    blocks.clear();
    const size_t before = anonymous();
    ASSERT_TRUE(engine::ReturnFreeHeapPages());
    EXPECT_LT(anonymous() + 10 * 1000 * 1000, before);
    EXPECT_EQ(last[999], static_cast<char>(19999));
#endif
}
