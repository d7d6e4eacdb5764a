/*
 * Turns a Recording into line-based text and back. Each line starts with a tag that names its
 * content, and the last one holds a checksum of the bytes before it. Serialise writes the lines,
 * with escaped strings and exact floats, so that values survive the round trip. ParseRecording
 * verifies the checksum first, then reads line by line through Words, which turns a bad word into
 * a failure of the whole line. A change to what one side writes or accepts has to be matched on
 * the other.
 */
#include "app/replay/Recording.h"

#include <cerrno>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "app/replay/TextCodec.h"
#include "engine/core/ResourceLoader.h"
#include "game/state/LevelNumbering.h"

namespace tillwick {
namespace {

using Kind = engine::RawInputEvent::Kind;
constexpr const char* kMagic = "tillwick-recording";

// These names are the words stored in the file, used for both writing and reading, so renaming one
// makes existing recordings unreadable. A new kind needs an entry here, or it is written as "?",
// which the parser refuses.
constexpr std::pair<Kind, const char*> kKindNames[] = {{Kind::Key, "key"},
                                                       {Kind::PadButton, "padbutton"},
                                                       {Kind::PadAxis, "padaxis"},
                                                       {Kind::PadAdded, "padadded"},
                                                       {Kind::PadRemoved, "padremoved"},
                                                       {Kind::MouseMove, "mousemove"},
                                                       {Kind::MouseButton, "mousebutton"},
                                                       {Kind::Touch, "touch"},
                                                       {Kind::TouchMove, "touchmove"},
                                                       {Kind::Reset, "reset"}};

const char* KindName(Kind k) {
    for (const auto& [kind, name] : kKindNames)
        if (kind == k) return name;
    return "?";
}

std::optional<Kind> KindFromName(std::string_view n) {
    for (const auto& [kind, name] : kKindNames)
        if (n == name) return kind;
    return std::nullopt;
}

// Reads the words of one line; each getter fails the whole line on a bad word.
class Words {
public:
    // Takes the whole line, tag included; reading starts at the second word.
    Words(std::vector<std::string> words) : w_(std::move(words)) {}
    size_t size() const { return w_.size(); }
    bool ok() const { return ok_; }
    // Reading past the end marks the line as failed and gives an empty string, so callers can read
    // a full line and check once at the end.
    const std::string& Word() { return i_ < w_.size() ? w_[i_++] : Fail(); }
    // Accepts a word only if all of it is a decimal number within the bounds: "12x" leaves the end
    // pointer at "x" and fails, and a value too large for 64 bits is caught through errno. After a
    // failure this and the other number getters return 0.
    int64_t Int(int64_t min = std::numeric_limits<int64_t>::min(), int64_t max = std::numeric_limits<int64_t>::max()) {
        const std::string& s = Word();
        if (!ok_) return 0;
        errno = 0;
        char* end = nullptr;
        const long long v = std::strtoll(s.c_str(), &end, 10);
        if (s.empty() || errno != 0 || *end != '\0' || v < min || v > max) Fail();
        return ok_ ? v : 0;
    }
    uint64_t Unsigned() {
        const std::string& s = Word();
        if (!ok_) return 0;
        errno = 0;
        char* end = nullptr;
        const unsigned long long v = std::strtoull(s.c_str(), &end, 10);
        // The sign is checked by hand because strtoull accepts "-1" and wraps it round to the
        // largest 64-bit value.
        if (s.empty() || s[0] == '-' || errno != 0 || *end != '\0') Fail();
        return ok_ ? v : 0;
    }
    double Real() {
        const std::string& s = Word();
        if (!ok_) return 0;
        char* end = nullptr;
        const double v = std::strtod(s.c_str(), &end);
        // A number too large for a double comes back from strtod as infinity, so the finite check
        // covers overflow as well as a written "inf" or "nan".
        if (s.empty() || *end != '\0' || !std::isfinite(v)) Fail();
        return ok_ ? v : 0;
    }
    float Float() {
        const double v = Real();
        // Checked before the cast, since converting a double outside float's range is undefined.
        // 1e39 is a fine double but fails here.
        if (std::fabs(v) > std::numeric_limits<float>::max()) Fail();
        return ok_ ? static_cast<float>(v) : 0.0f;
    }
    // Must close each line's reading: it fails the line if words are left over, and returns
    // whether all the reads before it succeeded.
    bool End() {
        if (i_ != w_.size()) Fail();
        return ok_;
    }

private:
    // A failure sticks, as nothing sets ok_ back to true. The empty string is static so that the
    // reference Word returns stays valid.
    const std::string& Fail() {
        ok_ = false;
        static const std::string empty;
        return empty;
    }
    std::vector<std::string> w_;
    size_t i_ = 1;  // the first word names the line
    bool ok_ = true;
};

std::string KeyLine(const char* tag, const StoredKey& k) { return std::string(tag) + " " + k.Text() + "\n"; }

// Reads the words in the order StoredKey::Text writes them: type, key, value. The key is unescaped
// before the empty check, and the value is parsed by the type, so "i" with "1.5" is refused.
bool ReadKey(Words& w, StoredKey& k) {
    const std::string type = w.Word();
    k.key = Unescape(w.Word());
    if (type == "i") {
        k.isFloat = false;
        k.intValue = static_cast<int32_t>(w.Int(INT32_MIN, INT32_MAX));
    } else if (type == "f") {
        k.isFloat = true;
        k.floatValue = w.Float();
    } else {
        return false;
    }
    return w.End() && !k.key.empty();
}

}  // namespace

std::string StoredKey::Text() const {
    return (isFloat ? "f " : "i ") + Escape(key) + " " + (isFloat ? ExactFloat(floatValue) : std::to_string(intValue));
}

std::string StateDigest::Text() const {
    // An empty scene is written as "-", because an empty word would disappear when the line is
    // split and shift each word after it. The parser turns "-" back into an empty name.
    std::string out = std::to_string(frame) + " " + std::to_string(second) + " " + Escape(scene.empty() ? "-" : scene);
    // The count is of vehicles, not floats: six stored values are written as 2, followed by the
    // six numbers. The reader multiplies by 3 again.
    out += " vehicles " + std::to_string(vehicles.size() / 3);
    // Appended, not " " + temporary: GCC 12 warns falsely (-Wrestrict) on that in Release builds.
    for (float v : vehicles) out.append(" ").append(ReadableFloat(v));
    out += " farmer " + std::to_string(farmer.size() / 3);
    for (float v : farmer) out.append(" ").append(ReadableFloat(v));
    out += " patches " + std::to_string(patchesDone) + " coins " + std::to_string(coins);
    return out;
}

// Depends on frameTimes being in rising frame order, which the parser enforces. With fps 60 and
// one change to 0.02 at frame 10, frame 9 gives 1/60 and frame 10 and later give 0.02.
double Recording::FrameSeconds(int64_t frame) const {
    double seconds = 1.0 / fps;
    for (const FrameTime& t : frameTimes) {
        if (t.frame > frame) break;
        seconds = t.seconds;
    }
    return seconds;
}

// The header must come first and the checksum last; the parser takes the other tags in any order.
// Lists are written in their stored order, which matters for screens, frame times and inputs, as
// their frames may not go backwards.
std::string Recording::Serialise() const {
    std::string out;
    out += std::string(kMagic) + " " + std::to_string(kFormat) + "\n";
    out += "version " + Escape(version) + "\n";
    out += "build " + Escape(build) + "\n";
    out += "seed " + std::to_string(seed) + "\n";
    out += "fps " + std::to_string(fps) + "\n";
    out += startLevel < 0 ? std::string("start splash\n") : "start level " + std::to_string(startLevel) + "\n";
    if (!testAdsFile.empty()) out += "testads " + Escape(testAdsFile) + "\n";
    out += std::string("network ") + (online ? "online" : "offline") + "\n";
    for (const ScreenSize& z : screens)
        out += "screen " + std::to_string(z.frame) + " " + std::to_string(z.width) + " " + std::to_string(z.height) +
               "\n";
    for (const StoredKey& k : initialKeys) out += KeyLine("key", k);
    for (const FrameTime& t : frameTimes) out += "dt " + std::to_string(t.frame) + " " + ExactDouble(t.seconds) + "\n";
    for (const RecordedInput& r : inputs) {
        const auto& e = r.event;
        out += "in " + std::to_string(r.frame) + " " + KindName(e.kind) + " " + std::to_string(e.code) + " " +
               (e.down ? "1" : "0") + " " + ExactFloat(e.value) + " " + ExactFloat(e.position.x) + " " +
               ExactFloat(e.position.y) + " " + std::to_string(e.id) + "\n";
    }
    for (const StateDigest& d : digests) out += "digest " + d.Text() + "\n";
    for (const std::string& e : events) out += "event " + Escape(e) + "\n";
    for (const StoredKey& k : finalKeys) out += KeyLine("final", k);
    out += "frames " + std::to_string(frames) + "\n";
    char sum[32];
    // Computed before its own line is added, so it covers everything up to and including the
    // newline of the "frames" line. The parser formats its own sum in the same 16-digit form and
    // compares the text.
    std::snprintf(sum, sizeof sum, "%016" PRIx64, Checksum(out));
    out += std::string("checksum ") + sum + "\n";
    return out;
}

RecordingParse ParseRecording(std::string_view text) {
    RecordingParse result;
    // Drops any recording already set, so a result with an error never carries one.
    auto fail = [&result](std::string why) {
        result.recording.reset();
        result.error = std::move(why);
        return result;
    };
    // The checksum line covers every byte before it; find it first so damage anywhere shows.
    const size_t sumAt = text.rfind("checksum ");
    // The tag must stand at the start of a line; a match inside another line's text doesn't count.
    // A file that does begin with the magic word is reported as cut short, as its header shows it
    // was a recording.
    if (sumAt == std::string_view::npos || (sumAt > 0 && text[sumAt - 1] != '\n'))
        return fail(text.substr(0, std::string_view(kMagic).size()) == kMagic
                        ? "the file is cut short: it has no checksum line"
                        : "not a recording (no checksum line)");
    // 9 is the length of "checksum " with its space. Trailing line ends are dropped, so the last
    // line may end in a newline, a carriage return or neither.
    std::string_view sumLine = text.substr(sumAt + 9);
    while (!sumLine.empty() && (sumLine.back() == '\n' || sumLine.back() == '\r')) sumLine.remove_suffix(1);
    char expected[32];
    std::snprintf(expected, sizeof expected, "%016" PRIx64, Checksum(text.substr(0, sumAt)));
    if (sumLine != expected) return fail("the file is damaged: its checksum does not match its contents");

    Recording r;
    bool sawHeader = false, sawFrames = false;
    int number = 0;
    // The stored keys a replay writes into its store are held to the limit of any file of
    // stored keys, however large the recording around them may be.
    const size_t keyLimit = engine::ResourceLoader::Limit(engine::FileKind::StoreImport);
    size_t keyBytes = 0;
    for (const std::string& line : SplitLines(text.substr(0, sumAt))) {
        ++number;
        std::vector<std::string> words = SplitWords(line);
        if (words.empty()) continue;
        // Copied out because the words are moved into the reader on the next line, while the tag
        // is still needed for the branches and the error text.
        const std::string tag = words[0];
        Words w(std::move(words));
        const std::string where = "line " + std::to_string(number) + " (" + tag + ")";
        // The first line that isn't blank has to be the header, and its format is checked before
        // any other tag is read, so another format is reported as such and not as a malformed
        // line.
        if (!sawHeader) {
            if (tag != kMagic) return fail("not a recording: it does not start with '" + std::string(kMagic) + "'");
            const int64_t format = w.Int();
            if (!w.End()) return fail(where + ": bad format number");
            if (format != Recording::kFormat)
                return fail("recording format " + std::to_string(format) + " is not the format " +
                            std::to_string(Recording::kFormat) + " this build reads");
            sawHeader = true;
            continue;
        }
        // Each branch reads its words and sets ok. For tags that hold a single value, a repeated
        // line replaces the earlier one.
        bool ok = true;
        if (tag == "version") {
            r.version = Unescape(w.Word());
            ok = w.End();
        } else if (tag == "build") {
            r.build = Unescape(w.Word());
            ok = w.End();
        } else if (tag == "seed") {
            r.seed = w.Unsigned();
            ok = w.End();
        } else if (tag == "fps") {
            r.fps = static_cast<int>(w.Int(1, 1000));
            ok = w.End();
        } else if (tag == "start") {
            const std::string what = w.Word();
            if (what == "splash") {
                r.startLevel = -1;
                ok = w.End();
            } else {
                // The number is read before the word "level" is checked; a wrong word still fails
                // the line below.
                r.startLevel = static_cast<int>(w.Int(0, LevelNumbering::kLastLevel));
                ok = what == "level" && w.End();
            }
        } else if (tag == "testads") {
            r.testAdsFile = Unescape(w.Word());
            ok = w.End() && !r.testAdsFile.empty();
        } else if (tag == "network") {
            const std::string what = w.Word();
            r.online = what == "online";
            ok = (what == "online" || what == "offline") && w.End();
        } else if (tag == "screen") {
            ScreenSize z;
            z.frame = w.Int(0);
            z.width = static_cast<int>(w.Int(1, 65536));
            z.height = static_cast<int>(w.Int(1, 65536));
            // Screen frames must strictly rise, so a frame has at most one size. Frame 0 is
            // allowed here, as Begin stores the starting size under it.
            ok = w.End() && (r.screens.empty() || r.screens.back().frame < z.frame);
            r.screens.push_back(z);
        } else if (tag == "key" || tag == "final") {
            // Adds up the text length of the "key" lines, one more each for the newline, and stops
            // before the key that would pass the limit is stored. The "final" lines aren't
            // counted. The shift by 20 turns bytes into MiB for the message.
            if (tag == "key" && (keyBytes += line.size() + 1) > keyLimit)
                return fail("its stored keys are larger than the " + std::to_string(keyLimit >> 20) +
                            " MiB a file of stored keys may be");
            StoredKey k;
            ok = ReadKey(w, k);
            (tag == "key" ? r.initialKeys : r.finalKeys).push_back(std::move(k));
        } else if (tag == "dt") {
            FrameTime t;
            t.frame = w.Int(1);
            t.seconds = w.Real();
            // Zero is a valid frame time, since a paused window steps by 0. Frames must strictly
            // rise for FrameSeconds to find the last change.
            ok = w.End() && t.seconds >= 0 && t.seconds <= 10 &&
                 (r.frameTimes.empty() || r.frameTimes.back().frame < t.frame);
            r.frameTimes.push_back(t);
        } else if (tag == "in") {
            RecordedInput in;
            in.frame = w.Int(1);
            const auto kind = KindFromName(w.Word());
            in.event.code = static_cast<int>(w.Int(INT32_MIN, INT32_MAX));
            in.event.down = w.Int(0, 1) == 1;
            in.event.value = w.Float();
            in.event.position.x = w.Float();
            in.event.position.y = w.Float();
            in.event.id = w.Int();
            // Equal frames are allowed, unlike for screens and frame times, because one frame can
            // apply several events; their order in the file is kept.
            ok = kind && w.End() && (r.inputs.empty() || r.inputs.back().frame <= in.frame);
            if (kind) in.event.kind = *kind;
            // Codes for pad buttons, pad axes and mouse buttons are held to their own ranges, with
            // mouse buttons limited to 0 to 2. The other kinds accept any 32-bit code.
            if (ok && in.event.kind == Kind::PadButton)
                ok = in.event.code >= 0 && in.event.code < static_cast<int>(engine::PadButton::Count);
            if (ok && in.event.kind == Kind::PadAxis)
                ok = in.event.code >= 0 && in.event.code < static_cast<int>(engine::PadAxis::Count);
            if (ok && in.event.kind == Kind::MouseButton) ok = in.event.code >= 0 && in.event.code < 3;
            r.inputs.push_back(in);
        } else if (tag == "digest") {
            StateDigest d;
            d.frame = w.Int(1);
            d.second = static_cast<int>(w.Int(0, INT32_MAX));
            d.scene = Unescape(w.Word());
            if (d.scene == "-") d.scene.clear();
            ok = w.Word() == "vehicles";
            // Bounds the loop before any float is read: at most 64 vehicles, so 192 numbers. A
            // count larger than the numbers that follow runs into the next label, which fails as a
            // float and ends the loop.
            const int64_t nv = w.Int(0, 64);
            for (int64_t i = 0; ok && w.ok() && i < nv * 3; ++i) d.vehicles.push_back(w.Float());
            ok = ok && w.Word() == "farmer";
            // There is at most one farmer, so this is followed by either no numbers or three.
            const int64_t nf = w.Int(0, 1);
            for (int64_t i = 0; ok && w.ok() && i < nf * 3; ++i) d.farmer.push_back(w.Float());
            ok = ok && w.Word() == "patches";
            d.patchesDone = static_cast<int>(w.Int(0, INT32_MAX));
            ok = ok && w.Word() == "coins";
            d.coins = static_cast<int>(w.Int(INT32_MIN, INT32_MAX));
            ok = ok && w.End();
            r.digests.push_back(std::move(d));
        } else if (tag == "event") {
            r.events.push_back(Unescape(w.Word()));
            ok = w.End();
        } else if (tag == "frames") {
            r.frames = w.Int(0);
            ok = w.End();
            sawFrames = true;
        } else {
            return fail(where + ": unknown line");
        }
        // Both are needed: ok holds the branch's own rules, and w.ok() catches a bad word whose
        // result the branch didn't check.
        if (!ok || !w.ok()) return fail(where + ": malformed");
    }
    if (!sawHeader) return fail("not a recording: it is empty");
    // These can only be checked after the last line, since the tags may come in any order.
    if (r.version.empty() || r.build.empty()) return fail("the recording names no version or build");
    if (!sawFrames) return fail("the recording has no frame count");
    // Inputs were checked to be in frame order, so looking at the last one covers them all. An
    // event on the final frame itself is accepted.
    if (!r.inputs.empty() && r.inputs.back().frame > r.frames)
        return fail("an input event lies after the recording's last frame");
    result.recording = std::move(r);
    return result;
}

}  // namespace tillwick
