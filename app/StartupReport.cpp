/*
 * Measures start-up against the kernel's own record of when the process began. FrameShown notes
 * the first frame and the first menu frame, and Print puts both into one line with the memory
 * sampled at the menu.
 */
#include "app/StartupReport.h"

#include "engine/platform/ResidentMemory.h"

#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <ostream>
#include <sstream>

namespace tillwick {
namespace {

// Field 22 of /proc/self/stat: the start in clock ticks after boot. The name in field 2 may hold
// spaces and brackets, so fields are counted from its closing bracket.
double ProcessStartAfterBoot() {
    std::ifstream in("/proc/self/stat");
    const std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const size_t close = stat.rfind(')');
    if (close == std::string::npos) return -1;
    std::istringstream fields(stat.substr(close + 1));
    std::string field;
    // The first word after the bracket is field 3, so counting starts there. At 100 ticks a
    // second, a field 22 of 123456 gives 1234.56 s.
    for (int i = 3; i <= 22 && fields >> field; ++i)
        if (i == 22) return std::stod(field) / static_cast<double>(sysconf(_SC_CLK_TCK));
    return -1;
}

}  // namespace

double StartupReport::SecondsSinceProcessStart() {
    // Read once and kept, since the start never changes; a failed read stays -1.
    static const double start = ProcessStartAfterBoot();
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    return start < 0 ? -1 : static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9 - start;
}

void StartupReport::FrameShown(const std::string& scene) {
    // Negative means not yet taken, so later frames leave the first figure alone.
    if (firstFrameAt_ < 0) firstFrameAt_ = SecondsSinceProcessStart();
    if (menuAt_ < 0 && scene == "Menu") {
        menuAt_ = SecondsSinceProcessStart();
        residentMb_ = engine::ResidentMegabytes();
    }
}

void StartupReport::Print(std::ostream& out) const {
    char line[200];
    std::snprintf(line, sizeof line,
                  "start-up: first frame %.2f s, menu up %.2f s after the process started (target < 1.5 s); "
                  "resident %.0f MB\n",
                  firstFrameAt_, menuAt_, residentMb_);
    out << line;
}

}  // namespace tillwick
