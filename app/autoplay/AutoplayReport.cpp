/*
 * Turns the figures gathered by an autoplay run into JSON and samples the process's memory. Json
 * adds up the level and loop rows while listing them, and takes medians and 95th percentiles
 * through Percentile, which the campaign loop also uses for single levels.
 */
#include "app/autoplay/AutoplayReport.h"

#include <unistd.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>

namespace tillwick {

// Takes its own copy because it sorts, and the caller's list must stay in frame order.
double AutoplayReport::Percentile(std::vector<double> values, double share) {
    // A run or level without frames reports 0.
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    // The rank may fall between two values, and the result is then blended from both. For 10, 20,
    // 30, 40 and a share of 0.95 the rank is 2.85, so the result is 30 + 10 * 0.85 = 38.5.
    const double rank = std::clamp(share, 0.0, 1.0) * static_cast<double>(values.size() - 1);
    const size_t lo = static_cast<size_t>(std::floor(rank));
    // At a share of 1, or with a single value, lo is already the last index; the limit keeps hi
    // inside the list.
    const size_t hi = std::min(lo + 1, values.size() - 1);
    return values[lo] + (values[hi] - values[lo]) * (rank - static_cast<double>(lo));
}

std::string AutoplayReport::Json() const {
    using nlohmann::json;
    json levelList = json::array();
    double game = 0, wall = 0;
    int64_t frames = 0;
    int won = 0, fenceContacts = 0, reversals = 0;
    double fenceSeconds = 0;
    for (const Level& l : levels) {
        levelList.push_back({{"loop", l.loop},
                             {"level", l.level},
                             {"won", l.won},
                             {"gameSeconds", l.gameSeconds},
                             {"frames", l.frames},
                             {"wallSeconds", l.wallSeconds},
                             {"clock", l.clock},
                             {"vehicle", l.vehicle},
                             {"fenceContacts", l.fenceContacts},
                             {"fenceSeconds", l.fenceSeconds},
                             {"reversals", l.reversals},
                             {"frameMillis", {{"median", l.frameMedianMs}, {"p95", l.frameP95Ms}}},
                             {"presentMillis", {{"median", l.presentMedianMs}, {"p95", l.presentP95Ms}}},
                             {"renderScale", {{"lowest", l.lowestScale}, {"median", l.medianScale}}}});
        // These sums cover level rows only, and a lost try and its repeat are two rows.
        game += l.gameSeconds;
        wall += l.wallSeconds;
        frames += l.frames;
        won += l.won ? 1 : 0;
        fenceContacts += l.fenceContacts;
        fenceSeconds += l.fenceSeconds;
        reversals += l.reversals;
    }
    json loopList = json::array();
    double total = 0;
    int errors = 0;
    int64_t peak = 0;
    for (const Loop& l : loops) {
        loopList.push_back({{"loop", l.loop},
                            {"won", l.won},
                            {"played", l.played},
                            {"wallSeconds", l.wallSeconds},
                            {"residentBytes", l.residentBytes},
                            {"heapBytes", l.heapBytes},
                            {"errorsLogged", l.errorsLogged}});
        // Loop time includes menus and loading, so it differs from the levels' wall time.
        total += l.wallSeconds;
        errors += l.errorsLogged;
        // The highest of the samples taken as each campaign ended; a peak in between does not
        // show.
        peak = std::max(peak, l.residentBytes);
    }
    json out = {
        {"mode", mode},
        {"levels", levelList},
        {"loops", loopList},
        {"totals",
         {{"levelsPlayed", levels.size()},
          {"levelsWon", won},
          {"gameSeconds", game},
          {"levelFrames", frames},
          {"levelWallSeconds", wall},
          {"wallSeconds", total},
          {"fenceContacts", fenceContacts},
          {"fenceSeconds", fenceSeconds},
          {"reversals", reversals},
          {"errorsLogged", errors}}},
        {"residentBytes", {{"last", loops.empty() ? 0 : loops.back().residentBytes}, {"peak", peak}}},
        {"frameMillis",
         {{"count", frameMillis.size()},
          {"median", Percentile(frameMillis, 0.5)},
          {"p95", Percentile(frameMillis, 0.95)}}},
        {"presentMillis",
         {{"count", presentMillis.size()},
          {"median", Percentile(presentMillis, 0.5)},
          {"p95", Percentile(presentMillis, 0.95)}}},
    };
    return out.dump(2) + "\n";
}

int64_t HeapBytes() {
#if defined(__GLIBC__)
    // mallinfo2 has size_t fields, where the older mallinfo has ints that overflow on large heaps.
    return static_cast<int64_t>(::mallinfo2().uordblks);
#else
    return 0;
#endif
}

int64_t ResidentBytes() {
#if defined(__GLIBC__)
    // Freed memory the allocator still holds is handed back first, so the sample shows what
    // the game keeps, not what the allocator happens to cache.
    ::malloc_trim(0);
#endif
    std::ifstream statm("/proc/self/statm");
    int64_t size = 0, resident = 0;
    // The resident size is the second number, so the first is read only to get past it.
    if (!(statm >> size >> resident)) return 0;
    // The kernel counts pages: 25600 pages of 4096 bytes are 100 MiB.
    return resident * static_cast<int64_t>(::sysconf(_SC_PAGESIZE));
}

}  // namespace tillwick
