/*
 * These tests cover how a recording is written as signed text and read back, how damaged text is
 * refused, how a replay is compared with its recording, and which stored keys belong in one.
 * Sample() supplies the recording, and Body() and Signed() take its text apart and seal it again,
 * so that a case can change one entry and still carry a matching checksum. The edits look for
 * exact pieces of Sample()'s text, so changing a value there means changing the cases as well.
 */
#include <gtest/gtest.h>

#include <cinttypes>
#include <cmath>
#include <cstdio>

#include "app/replay/Recording.h"
#include "app/replay/ReplayCompare.h"
#include "app/replay/ScratchFolder.h"
#include "app/replay/StoredKeys.h"
#include "app/replay/TextCodec.h"
#include "engine/platform/StoredRenderScale.h"
#include "engine/store/Prefs.h"

namespace tillwick {
namespace {

using Kind = engine::RawInputEvent::Kind;

// Values are picked to strain the text form: a path and a key with spaces, a percent sign, a
// newline inside an event, empty names, and floats from 1e-7 to 3.4e38.
Recording Sample() {
    Recording r;
    r.version = "0.1.0";
    r.build = "abc123/0011";
    // This is 2^64 - 1, the largest seed, which would be lost if it passed through a signed
    // integer or a double.
    r.seed = 18446744073709551615ull;
    r.fps = 30;
    r.startLevel = 7;
    r.testAdsFile = "/tmp/my ads.json";
    r.online = true;
    r.screens = {{0, 1280, 720}, {40, 1920, 1080}};
    r.initialKeys = {{"FirstTime", false, 1, 0}, {"Music", true, 0, 0.1f}, {"odd key%", false, -5, 0}};
    // Entries mark changes only: frames 0 to 2 run at 1/fps, frames 3 to 8 at 0.0166667 s, and
    // frame 9 onwards at a third of a second.
    r.frameTimes = {{3, 0.0166667}, {9, 1.0 / 3.0}};
    r.inputs = {{1, {Kind::Key, 119, true}},
                {1, {Kind::PadAxis, 1, false, -0.123456789f, {}, -2}},
                {5, {Kind::MouseButton, 0, true, 0, {640.5f, 359.25f}, 0}},
                {5, {Kind::Touch, 0, false, 0, {1e-7f, 3.4e38f}, 99}},
                {6, {Kind::Reset}}};
    r.digests = {{60, 1, "GamePlay", {1.5f, -0.000123f, 3e7f}, {}, 3, 40}, {120, 2, "", {}, {0.1f, 0.2f, 0.3f}, 0, -1}};
    r.events = {"LevelStart level=7", "Odd name=with\nnewline"};
    r.finalKeys = {{"TotalScore", false, 300, 0}};
    r.frames = 130;
    return r;
}

// Re-signs edited text so that only the edit, not the checksum, is under test.
std::string Signed(std::string body) {
    char sum[32];
    // The checksum covers everything before its own line and is padded to 16 hex digits, which fit
    // the buffer with room for the terminator.
    std::snprintf(sum, sizeof sum, "%016" PRIx64, Checksum(body));
    return body + "checksum " + sum + "\n";
}

// Searching from the end finds the closing checksum line even if the same word stood earlier in
// the body. The newline before it is kept.
std::string Body(const std::string& text) { return text.substr(0, text.rfind("checksum ")); }

TEST(Recording, ReadsBackExactlyWhatItWrote) {
    const std::string text = Sample().Serialise();
    const RecordingParse p = ParseRecording(text);
    ASSERT_TRUE(p.recording) << p.error;
    // Equal text shows that reading loses nothing that was written. The checks below compare with
    // literal values, since a field that was never written would pass this one.
    EXPECT_EQ(p.recording->Serialise(), text);
    const Recording& r = *p.recording;
    EXPECT_EQ(r.seed, 18446744073709551615ull);
    EXPECT_EQ(r.initialKeys[2].key, "odd key%");
    EXPECT_EQ(r.events[1], "Odd name=with\nnewline");
    EXPECT_EQ(r.inputs[1].event.value, -0.123456789f);
    EXPECT_EQ(r.inputs[3].event.position.y, 3.4e38f);
    EXPECT_EQ(r.digests[0], Sample().digests[0]);
    EXPECT_EQ(r.frameTimes[1].seconds, 1.0 / 3.0);
    // Frame times hold from their frame until the next change.
    EXPECT_DOUBLE_EQ(r.FrameSeconds(2), 1.0 / 30);
    EXPECT_DOUBLE_EQ(r.FrameSeconds(8), 0.0166667);
    EXPECT_DOUBLE_EQ(r.FrameSeconds(500), 1.0 / 3.0);
}

TEST(Recording, RefusesDamagedForeignAndMalformedFilesSayingWhy) {
    const std::string good = Sample().Serialise();
    std::string flipped = good;
    // Flipping one bit keeps the length, so the refusal has to come from the checksum and not from
    // missing text.
    flipped[good.size() / 2] ^= 1;
    // Replaces the first match only. The old text must be present: otherwise find() gives npos and
    // replace() throws std::out_of_range.
    auto edit = [&](const std::string& from, const std::string& to) {
        std::string body = Body(good);
        body.replace(body.find(from), from.size(), to);
        return Signed(body);
    };
    // Each edited case breaks one rule under a valid checksum. With "frames 4", for instance, the
    // inputs at frames 5 and 6 fall after the end; with "in 0 mousebutton" an input at frame 0
    // follows those at frame 1; and a key of 5 << 20 = 5,242,880 characters exceeds 4 MiB, which
    // is 4,194,304.
    const struct {
        const char* name;
        std::string text;
        const char* why;
    } cases[] = {
        {"empty", "", "not a recording"},
        {"foreign", "{\"json\": true}\n", "not a recording"},
        {"cut short", good.substr(0, good.size() / 3), "cut short"},
        {"one bit flipped", flipped, "damaged"},
        {"checksum of other bytes", Body(good) + "checksum 0123456789abcdef\n", "damaged"},
        {"signed but foreign", Signed("hello\n"), "not a recording"},
        {"newer format", edit("tillwick-recording 1", "tillwick-recording 2"), "format 2"},
        {"unknown line", edit("fps 30\n", "fps 30\nsparkle 1\n"), "unknown line"},
        {"fps out of range", edit("fps 30", "fps 0"), "(fps): malformed"},
        {"pad button that does not exist", edit("in 1 padaxis 1", "in 1 padbutton 40"), "(in): malformed"},
        {"input kind that does not exist", edit("in 6 reset", "in 6 teleport"), "(in): malformed"},
        {"inputs out of order", edit("in 5 mousebutton", "in 0 mousebutton"), "(in): malformed"},
        {"input after the last frame", edit("frames 130", "frames 4"), "after the recording's last frame"},
        {"level out of range", edit("start level 7", "start level 25"), "(start): malformed"},
        {"no frame count", edit("frames 130\n", ""), "no frame count"},
        {"no build", edit("build abc123/0011\n", ""), "no version or build"},
        {"non-numeric digest", edit("patches 3", "patches three"), "(digest): malformed"},
        {"stored keys over the limit", edit("key i FirstTime", "key i " + std::string(5u << 20, 'k')),
         "stored keys are larger than the 4 MiB"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const RecordingParse p = ParseRecording(c.text);
        EXPECT_FALSE(p.recording);
        EXPECT_NE(p.error.find(c.why), std::string::npos) << p.error;
    }
}

TEST(ReplayCompare, NamesTheFirstDifference) {
    const auto digests = Sample().digests;
    auto moved = digests;
    // The smallest possible float step, from about 0.300000012 to 0.300000042, must count as a
    // difference, and the message needs nine digits to show it.
    moved[1].farmer[2] = std::nextafter(0.3f, 1.0f);
    const auto d = DigestDifference(digests, moved);
    ASSERT_TRUE(d);
    EXPECT_NE(d->find("second 2"), std::string::npos) << *d;
    EXPECT_NE(d->find("0.300000042"), std::string::npos) << *d;
    EXPECT_FALSE(DigestDifference(digests, digests));
    // A missing digest is a difference too, even though the ones present agree.
    EXPECT_TRUE(DigestDifference(digests, {digests[0]}));

    // The recording comes first and the replay second: an event lacking in the second list was not
    // sent, one lacking in the first is extra. Swapped events are reported at the first mismatch,
    // counting from 1.
    const std::vector<std::string> events = {"LevelStart level=0", "LevelComplete level=0"};
    EXPECT_FALSE(EventDifference(events, events));
    EXPECT_NE(EventDifference(events, {events[0]})->find("did not send"), std::string::npos);
    EXPECT_NE(EventDifference({events[0]}, events)->find("extra"), std::string::npos);
    EXPECT_NE(EventDifference(events, {events[1], events[0]})->find("event 1 differs"), std::string::npos);

    const std::vector<StoredKey> keys = {{"Music", true, 0, 1.0f}, {"TotalScore", false, 300, 0}};
    // Keys are matched by name, unlike events, whose order counts. A missing key, a changed value,
    // an additional key and a changed type are each a difference.
    EXPECT_FALSE(KeyDifference(keys, {keys[1], keys[0]})) << "order does not matter";
    EXPECT_NE(KeyDifference(keys, {keys[0]})->find("TotalScore is missing"), std::string::npos);
    EXPECT_NE(KeyDifference(keys, {keys[0], {"TotalScore", false, 299, 0}})->find("i TotalScore 299"),
              std::string::npos);
    EXPECT_NE(KeyDifference({keys[0]}, keys)->find("did not"), std::string::npos);
    EXPECT_TRUE(KeyDifference({{"Music", true, 0, 1.0f}}, {{"Music", false, 1, 0}})) << "an int is no float";
}

// A recording's keys are the player's progress: the 3D scale a window settled on follows the
// machine's timing, so a replay could never match it, and it is left out.
TEST(StoredKeys, TheWindowsStoredScaleIsNoPartOfARecording) {
    ScratchFolder folder("keys");
    ASSERT_FALSE(folder.path().empty()) << folder.error();
    engine::Prefs::Open(folder.path());
    engine::Prefs::SetInt("TotalScore", 300);
    engine::StoredRenderScale::Save(engine::Prefs::Current(), {{1280, 720}, "llvmpipe"}, 0.25f);
    std::string error;
    const auto keys = ReadStoredKeys(error);
    // The store is global and a failed ASSERT leaves the test at once, so it is closed and
    // switched to memory before the result is checked.
    engine::Prefs::Close();
    engine::Prefs::UseMemory();
    ASSERT_TRUE(keys) << error;
    ASSERT_EQ(keys->size(), 1u);
    EXPECT_EQ(keys->front().key, "TotalScore");
}

}  // namespace
}  // namespace tillwick
