#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

// One mapping of this process's address space as the kernel reports it (/proc/self/smaps),
// sizes in bytes. Empty where the system has no such report (the browser build).
struct MemoryMapping {
    uintptr_t start = 0;
    uintptr_t end = 0;
    std::string perms;  // "r-xp", ...
    std::string path;   // the file, "[heap]", "[stack]", or empty for anonymous memory
    size_t resident = 0;
    size_t anonymous = 0;  // pages with no file behind them: in a file mapping, copies on write

    bool FileBacked() const { return !path.empty() && path.front() == '/'; }
};
std::vector<MemoryMapping> ReadMemoryMappings();
// The resident set of this process in megabytes (VmRSS), 0 where the system does not report it.
double ResidentMegabytes();
// Whether the mapping is the GL driver's shader compiler's (see IsShaderCompiler).
bool IsShaderCompilerCode(const MemoryMapping& m);

// Where the resident memory is, in bytes, grouped by what holds it.
struct ResidentBreakdown {
    size_t total = 0;
    size_t compilerCode = 0;  // the GL driver's shader compiler (LLVM): code and read-only data
    size_t driverCode = 0;    // the rest of the GL driver (Mesa's drivers, libGL, EGL, GLX)
    size_t otherCode = 0;     // every other library, the program and other files: what the files hold
    size_t libraryData = 0;   // pages of private file mappings copied on a write (relocations, globals)
    size_t anonymous = 0;     // the heap and every other anonymous mapping
    size_t mallocInUse = 0;   // of which the C library's allocator hands out (0 where unknown)
    size_t mallocFree = 0;    // of which it keeps free, not yet returned

    static ResidentBreakdown Measure();
    static ResidentBreakdown Of(const std::vector<MemoryMapping>& mappings);
    // One line, megabytes: "124 MB: compiler code 47, driver code 8, ...".
    std::string Describe() const;
};

// The GL driver's shader compiler library (LLVM, as Mesa's drivers load it), by its file's path.
bool IsShaderCompiler(const std::string& path);

// Hands the pages of [start, end) back to the kernel when they are all the file's own (the range
// must be a private mapping of a file that is never written): they leave the resident set and are
// mapped again from the page cache when next used. A range holding a page copied on a write
// (relocated data, a debugger's breakpoint) is left alone, and nothing is done while a debugger is
// attached. Returns the resident bytes handed back.
size_t ReleaseCleanPages(uintptr_t start, uintptr_t end);
// The same for the code and read-only data of every loaded library that `pick` chooses by path.
size_t ReleaseIdleLibraryCode(const std::function<bool(const std::string& path)>& pick);
// The resident set as it stands (/proc/self/statm, nothing trimmed first), in bytes: all of it,
// and the part backed by files (libraries' code and data); zeros where the system has no such report.
struct ResidentSet {
    int64_t total = 0;
    int64_t fileBacked = 0;
};
ResidentSet ReadResidentSet();
// Lets the allocator keep up to `bytes` free at the top of its heap instead of giving them back
// on every free (glibc's default is 128 KB): a frame that allocates and frees a few megabytes
// would otherwise fault them all in again on the next frame. ReturnFreeHeapPages still hands
// them back. False where there is no such setting.
bool KeepFreedHeapTop(size_t bytes);
// Gives the kernel the pages the C library's allocator holds free (a scene that went leaves
// megabytes of them between blocks still in use); false where there is no such call.
bool ReturnFreeHeapPages();

}  // namespace engine
