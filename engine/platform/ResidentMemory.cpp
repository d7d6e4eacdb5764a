#include "engine/platform/ResidentMemory.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <fcntl.h>
#include <link.h>
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>
#define TW_PROC_MEMORY 1
#endif

namespace engine {
namespace {

std::string FileName(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool IsDriver(const MemoryMapping& m) {
    if (!m.FileBacked()) return false;
    const std::string name = FileName(m.path);
    for (const char* prefix : {"libGL", "libEGL", "libglapi", "libgbm", "libdrm", "libgallium", "libepoxy"})
        if (name.rfind(prefix, 0) == 0) return true;
    return m.path.find("/dri/") != std::string::npos;
}

#ifdef TW_PROC_MEMORY
bool IsHeader(const std::string& line) {
    // "start-end perms offset dev inode [path]": the only lines whose first word holds a '-'.
    const size_t space = line.find(' ');
    return space != std::string::npos && line.find('-') < space;
}

// "start-end perms offset device inode path", as /proc/self/maps and smaps give a mapping.
MemoryMapping ParseHeader(const std::string& line) {
    MemoryMapping m;
    unsigned long long start = 0, end = 0;
    char perms[8] = {};
    int pathAt = 0;
    if (std::sscanf(line.c_str(), "%llx-%llx %7s %*s %*s %*s %n", &start, &end, perms, &pathAt) < 3) return m;
    m.start = static_cast<uintptr_t>(start);
    m.end = static_cast<uintptr_t>(end);
    m.perms = perms;
    if (pathAt > 0 && static_cast<size_t>(pathAt) < line.size()) m.path = line.substr(static_cast<size_t>(pathAt));
    return m;
}

// A number of /proc/self/status ("VmRSS:" in kB, "TracerPid:"), or -1 when it is not there.
double StatusNumber(const std::string& wanted) {
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key)
        if (key == wanted) {
            double value = 0;
            status >> value;
            return value;
        }
    return -1;
}

bool DebuggerAttached() { return StatusNumber("TracerPid:") > 0; }

#endif

}  // namespace

bool IsShaderCompilerCode(const MemoryMapping& m) { return m.FileBacked() && IsShaderCompiler(m.path); }

std::vector<MemoryMapping> ReadMemoryMappings() {
    std::vector<MemoryMapping> out;
#ifdef TW_PROC_MEMORY
    std::ifstream in("/proc/self/smaps");
    std::string line;
    while (std::getline(in, line)) {
        if (IsHeader(line)) {
            out.push_back(ParseHeader(line));
            continue;
        }
        if (out.empty()) continue;
        size_t* field = line.rfind("Rss:", 0) == 0         ? &out.back().resident
                        : line.rfind("Anonymous:", 0) == 0 ? &out.back().anonymous
                                                           : nullptr;
        if (field) *field = static_cast<size_t>(std::stoull(line.substr(line.find(':') + 1))) * 1024;
    }
#endif
    return out;
}

ResidentBreakdown ResidentBreakdown::Of(const std::vector<MemoryMapping>& mappings) {
    ResidentBreakdown b;
    for (const MemoryMapping& m : mappings) {
        b.total += m.resident;
        if (!m.FileBacked()) {
            b.anonymous += m.resident;
            continue;
        }
        // A private file mapping's pages copied on a write are this process's own; the rest can
        // be read again from the file (a shared one's written pages go back to it).
        const size_t written = m.perms.size() > 3 && m.perms[3] == 'p' ? m.anonymous : 0;
        const size_t clean = m.resident - std::min(written, m.resident);
        b.libraryData += written;
        (IsShaderCompilerCode(m) ? b.compilerCode : IsDriver(m) ? b.driverCode : b.otherCode) += clean;
    }
    return b;
}

double ResidentMegabytes() {
#ifdef TW_PROC_MEMORY
    const double kb = StatusNumber("VmRSS:");
    return kb > 0 ? kb / 1024 : 0;
#else
    return 0;
#endif
}

ResidentBreakdown ResidentBreakdown::Measure() {
    ResidentBreakdown b = Of(ReadMemoryMappings());
#if defined(TW_PROC_MEMORY) && defined(__GLIBC__)
    const struct mallinfo2 info = mallinfo2();
    b.mallocInUse = info.uordblks + info.hblkhd;
    b.mallocFree = info.fordblks;
#endif
    return b;
}

std::string ResidentBreakdown::Describe() const {
    auto mb = [](size_t bytes) { return static_cast<double>(bytes) / (1024.0 * 1024.0); };
    char line[400];
    std::snprintf(line, sizeof line,
                  "%.0f MB: shader compiler code %.1f, GL driver code %.1f, other files %.1f, library data %.1f, "
                  "anonymous %.1f (allocator in use %.1f, free %.1f)",
                  mb(total), mb(compilerCode), mb(driverCode), mb(otherCode), mb(libraryData), mb(anonymous),
                  mb(mallocInUse), mb(mallocFree));
    return line;
}

size_t ReleaseCleanPages(uintptr_t start, uintptr_t end) {
#ifdef TW_PROC_MEMORY
    // The page table says which pages are present (bit 63 of an entry) and which of those are the
    // file's own rather than copies made on a write (bit 61); a copy would be lost, so a range
    // holding one is left as it is.
    const uintptr_t page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
    start = start / page * page;
    end = (end + page - 1) / page * page;
    if (end <= start || DebuggerAttached()) return 0;
    const int pagemap = open("/proc/self/pagemap", O_RDONLY | O_CLOEXEC);
    if (pagemap < 0) return 0;
    std::vector<uint64_t> entries((end - start) / page);
    const ssize_t want = static_cast<ssize_t>(entries.size() * sizeof(uint64_t));
    const bool read = pread(pagemap, entries.data(), static_cast<size_t>(want),
                            static_cast<off_t>(start / page * sizeof(uint64_t))) == want;
    close(pagemap);
    if (!read) return 0;
    size_t present = 0;
    for (const uint64_t e : entries) {
        if (!(e >> 63 & 1)) continue;
        if (!(e >> 61 & 1)) return 0;
        ++present;
    }
    if (present == 0 || madvise(reinterpret_cast<void*>(start), end - start, MADV_DONTNEED) != 0) return 0;
    return present * page;
#else
    (void)start;
    (void)end;
    return 0;
#endif
}

size_t ReleaseIdleLibraryCode(const std::function<bool(const std::string& path)>& pick) {
    size_t released = 0;
#ifdef TW_PROC_MEMORY
    // The loader's own list (no file to read, and no library can go while it is walked): every
    // segment it loaded without write access is code or read-only data, the file's bytes alone.
    struct Walk {
        const std::function<bool(const std::string&)>& pick;
        size_t released;
    } walk{pick, 0};
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* data) {
            auto& w = *static_cast<Walk*>(data);
            if (!info->dlpi_name || !*info->dlpi_name || !w.pick(info->dlpi_name)) return 0;
            for (int i = 0; i < info->dlpi_phnum; ++i) {
                const ElfW(Phdr)& ph = info->dlpi_phdr[i];
                if (ph.p_type != PT_LOAD || (ph.p_flags & PF_W)) continue;
                const uintptr_t at = info->dlpi_addr + ph.p_vaddr;
                w.released += ReleaseCleanPages(at, at + ph.p_memsz);
            }
            return 0;
        },
        &walk);
    released = walk.released;
#else
    (void)pick;
#endif
    return released;
}

ResidentSet ReadResidentSet() {
    ResidentSet set;
#ifdef TW_PROC_MEMORY
    // Read each frame by the idle-memory plan: one small read, no parsing of names.
    const int fd = open("/proc/self/statm", O_RDONLY | O_CLOEXEC);
    if (fd < 0) return set;
    char text[128];
    const ssize_t n = read(fd, text, sizeof text - 1);
    close(fd);
    if (n <= 0) return set;
    text[n] = 0;
    long long size = 0, resident = 0, shared = 0;
    if (std::sscanf(text, "%lld %lld %lld", &size, &resident, &shared) != 3) return set;
    const int64_t page = sysconf(_SC_PAGESIZE);
    set.total = resident * page;
    set.fileBacked = shared * page;
#endif
    return set;
}

bool KeepFreedHeapTop(size_t bytes) {
#if defined(TW_PROC_MEMORY) && defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__)
    return mallopt(M_TRIM_THRESHOLD, static_cast<int>(bytes)) == 1;
#else
    (void)bytes;
    return false;
#endif
}

bool ReturnFreeHeapPages() {
#if defined(TW_PROC_MEMORY) && defined(__GLIBC__)
    malloc_trim(0);
    return true;
#else
    return false;
#endif
}

bool IsShaderCompiler(const std::string& path) { return FileName(path).rfind("libLLVM", 0) == 0; }

}  // namespace engine
