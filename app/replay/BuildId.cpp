/*
 * Identifies the running program from the build-id note in its own loaded image, so no file has to
 * be opened. BuildId hands FindNote to the loader's walk over loaded objects, and FindNote appends
 * the id as hex to the string passed through the walk. An empty string afterwards selects the
 * version and compiler text instead.
 */
#include "app/replay/BuildId.h"

#if defined(__linux__)
#include <elf.h>
#include <link.h>
#endif

#include <cstdint>
#include <cstdio>
#include <cstring>

namespace tillwick {
namespace {

#if defined(__linux__)
// Finds the GNU build-id note among the main program's loaded segments.
int FindNote(dl_phdr_info* info, size_t, void* data) {
    auto* out = static_cast<std::string*>(data);
    if (info->dlpi_name && info->dlpi_name[0] != '\0') return 0;  // only the program itself
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr)& ph = info->dlpi_phdr[i];
        if (ph.p_type != PT_NOTE) continue;
        // Segment addresses are relative to where the program was loaded, hence the added base.
        const auto* p = reinterpret_cast<const unsigned char*>(info->dlpi_addr + ph.p_vaddr);
        const unsigned char* end = p + ph.p_memsz;
        while (p + sizeof(ElfW(Nhdr)) <= end) {
            ElfW(Nhdr) note;
            std::memcpy(&note, p, sizeof note);
            const unsigned char* name = p + sizeof note;
            // Name and descriptor are each padded to 4 bytes: a length of 5 advances 8, a length
            // of 4 just 4.
            const unsigned char* desc = name + ((note.n_namesz + 3) & ~3u);
            const unsigned char* next = desc + ((note.n_descsz + 3) & ~3u);
            if (next > end) break;
            // The length 4 counts the name's closing NUL, which memcmp checks too.
            if (note.n_type == NT_GNU_BUILD_ID && note.n_namesz == 4 && std::memcmp(name, "GNU", 4) == 0) {
                char hex[3];
                for (uint32_t k = 0; k < note.n_descsz; ++k) {
                    std::snprintf(hex, sizeof hex, "%02x", desc[k]);
                    *out += hex;
                }
                // A nonzero result ends dl_iterate_phdr's walk; 0 moves on to the next object.
                return 1;
            }
            p = next;
        }
    }
    return 0;
}
#endif

}  // namespace

std::string BuildId() {
    // Worked out on the first call only; later calls copy the kept string.
    static const std::string id = [] {
        std::string note;
#if defined(__linux__)
        dl_iterate_phdr(&FindNote, &note);
#endif
        if (!note.empty()) return note;
        return std::string(TW_VERSION) + "-" + __VERSION__;
    }();
    return id;
}

}  // namespace tillwick
