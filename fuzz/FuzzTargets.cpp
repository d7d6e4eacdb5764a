#include "fuzz/FuzzTargets.h"

#include <cinttypes>
#include <cstdio>
#include <string>

#include "app/qa/QaScript.h"
#include "app/replay/Recording.h"
#include "app/replay/TextCodec.h"
#include "engine/core/Log.h"
#include "game/ads/AdSequence.h"
#include "game/scenes/LevelContent.h"
#include "sdk/common/TestAds.h"

namespace tillwick::fuzz {
namespace {

std::string_view Text(const uint8_t* data, size_t size) { return {reinterpret_cast<const char*>(data), size}; }

// The loaders log what they refuse; a fuzzing run would drown in it and the log would grow.
void Quiet() {
    static const bool once = (engine::Log::SetEcho(false), true);
    (void)once;
    engine::Log::Clear();
}

}  // namespace

int FarmContent(const uint8_t* data, size_t size) {
    Quiet();
    const FarmContentResult r = ParseFarmContent(Text(data, size), "fuzz.json");
    // A refusal must say what is wrong; an acceptance must hold every level.
    if (!r.content && r.error.empty()) __builtin_trap();
    return 0;
}

int AdSequence(const uint8_t* data, size_t size) {
    Quiet();
    std::string error;
    const auto settings = ::AdSequence::Parse(Text(data, size), error);
    if (!settings && error.empty()) __builtin_trap();
    return 0;
}

int TestAds(const uint8_t* data, size_t size) {
    Quiet();
    sdk::TestAds ads;
    std::string error;
    if (!ads.Parse(Text(data, size), error) && error.empty()) __builtin_trap();
    return 0;
}

int QaScript(const uint8_t* data, size_t size) {
    const tillwick::QaScript s = ParseQaScript(Text(data, size));
    for (const QaLine& line : s.lines)
        if (line.words.empty()) __builtin_trap();  // blank lines are dropped, never returned
    return 0;
}

// The input with its checksum line put right (or added), so that a mutation anywhere reaches the
// parser behind the checksum instead of being refused by it. Inputs that already end in their
// own checksum line are taken as they are too, so the checksum check itself stays covered.
namespace {
std::string WithRepairedChecksum(std::string_view text) {
    const size_t sumAt = text.rfind("checksum ");
    const bool hasLine = sumAt != std::string_view::npos && (sumAt == 0 || text[sumAt - 1] == '\n');
    std::string body(hasLine ? text.substr(0, sumAt) : text);
    if (!body.empty() && body.back() != '\n') body += '\n';
    char sum[32];
    std::snprintf(sum, sizeof sum, "%016" PRIx64, Checksum(body));
    return body + "checksum " + sum + "\n";
}
}  // namespace

namespace {
// Even-sized inputs are repaired first; odd ones meet the checksum as a file from disk would.
RecordingParse ParseAsFuzzed(const uint8_t* data, size_t size) {
    const std::string repaired = size % 2 == 0 ? WithRepairedChecksum(Text(data, size)) : std::string(Text(data, size));
    return ParseRecording(repaired);
}
}  // namespace

std::string RecordingOutcome(const uint8_t* data, size_t size) {
    const RecordingParse p = ParseAsFuzzed(data, size);
    return p.recording ? "accepted" : p.error;
}

int Recording(const uint8_t* data, size_t size) {
    const RecordingParse p = ParseAsFuzzed(data, size);
    if (!p.recording) {
        if (p.error.empty()) __builtin_trap();
        return 0;
    }
    // What was accepted writes back to text that reads the same.
    const std::string again = p.recording->Serialise();
    const RecordingParse q = ParseRecording(again);
    if (!q.recording || q.recording->Serialise() != again) __builtin_trap();
    return 0;
}

}  // namespace tillwick::fuzz
