/*
 * Writes one CSV row per frame to a stream that stays open between frames. Open writes the header,
 * BeforeFrame and AfterFrame bracket a frame so that the page faults between them can be counted,
 * and Close tells whether the writing succeeded. HeaviestMeshes makes text that fits the last
 * column.
 */
#include "app/autoplay/FrameLog.h"

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <vector>

#include "engine/platform/ResidentMemory.h"

namespace tillwick {
namespace {

// The system counts for the whole process since its start, so only the difference between two
// readings describes a frame.
int64_t MinorFaults() {
    rusage usage{};
    if (getrusage(RUSAGE_SELF, &usage) != 0) return 0;
    return usage.ru_minflt;
}

}  // namespace

std::string HeaviestMeshes(const engine::DrawList& list, size_t count) {
    std::map<std::string, int64_t> byName;
    // Batches whose meshes share a name add up across both lists: 200 triangles drawn 30 times
    // opaque and 10 times transparent make 8000.
    for (const auto* batches : {&list.opaque, &list.transparent})
        for (const engine::MeshBatch& b : *batches)
            byName[b.mesh->name()] += static_cast<int64_t>(b.mesh->TriangleCount()) * b.count;
    std::vector<std::pair<std::string, int64_t>> rows(byName.begin(), byName.end());
    // The map hands the rows over in name order and a stable sort keeps it, so meshes with equal
    // counts come out alphabetically.
    std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    std::string out;
    for (size_t i = 0; i < std::min(count, rows.size()); ++i) {
        if (!out.empty()) out += ' ';
        // Kept out of the CSV's separators whatever a mesh is called.
        std::string name = rows[i].first;
        std::replace_if(
            name.begin(), name.end(), [](char c) { return c == ',' || c == ' ' || c == ':' || c == '\n'; }, '_');
        out += name;
        out += ':';
        out += std::to_string(rows[i].second);
    }
    return out;
}

std::optional<std::string> FrameLog::Open(const std::string& path) {
    out_.open(path, std::ios::binary | std::ios::trunc);
    if (!out_) return "cannot write the frame log " + path;
    // These names must stay in the order in which AfterFrame prints its values, or the columns
    // shift.
    out_ << "frame,level,level_frame,work_ms,present_ms,scale,resident_mb,file_mb,minor_faults";
    for (size_t p = 0; p < static_cast<size_t>(engine::FrameSpan::kCount); ++p)
        out_ << ',' << engine::FrameEvents::Name(static_cast<engine::FrameSpan>(p));
    for (size_t e = 0; e < static_cast<size_t>(engine::FrameEvent::kCount); ++e)
        out_ << ',' << engine::FrameEvents::Name(static_cast<engine::FrameEvent>(e));
    out_ << ",heaviest\n";
    return std::nullopt;
}

void FrameLog::BeforeFrame() { faultsBefore_ = MinorFaults(); }

void FrameLog::AfterFrame(const Where& where, const engine::FrameTimes& times, const engine::FrameRecord& record) {
    if (!out_.is_open()) return;
    // The resident set as the frame left it, the heap not trimmed first.
    const engine::ResidentSet resident = engine::ReadResidentSet();
    char line[192];
    // Seconds become milliseconds (0.0125 prints as 12.500) and bytes become millions of bytes.
    std::snprintf(line, sizeof line, "%lld,%d,%lld,%.3f,%.3f,%.2f,%.1f,%.1f,%lld", static_cast<long long>(frame_++),
                  where.level, static_cast<long long>(where.levelFrame), times.work * 1000, times.present * 1000,
                  static_cast<double>(where.scale), static_cast<double>(resident.total) / 1e6,
                  static_cast<double>(resident.fileBacked) / 1e6,
                  static_cast<long long>(MinorFaults() - faultsBefore_));
    out_ << line;
    for (double s : record.seconds) {
        std::snprintf(line, sizeof line, ",%.3f", s * 1000);
        out_ << line;
    }
    for (int64_t n : record.counts) out_ << ',' << n;
    out_ << ',' << where.heaviest << '\n';
}

// A failed write leaves the stream's fail state set, so one check after the final flush covers the
// earlier rows too. A log that is not open counts as success.
bool FrameLog::Close() {
    if (!out_.is_open()) return true;
    out_.close();
    return !out_.fail();
}

}  // namespace tillwick
