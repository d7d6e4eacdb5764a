/*
 * Reads the arguments once from left to right into Options and stops at the first one it cannot
 * use. Rules about options that exclude or need each other are checked only after the loop, on the
 * finished Options, so the order on the command line does not matter to them. The small parsers
 * report failure by returning false, and ParseCommandLine turns that into the message its caller
 * prints. No file is touched here: paths are stored as given. An option given twice keeps its last
 * value.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <cstdlib>
#include <cstring>
#include <string>

namespace tillwick {
namespace {

constexpr int kLast = LevelNumbering::kLastLevel;
// Used in the error messages, which therefore follow the constant. The usage text spells the range
// out as 0-24 and has to be edited by hand.
const std::string kLastText = std::to_string(kLast);

// Accepts text only if all of it is one number in range. from_chars takes no leading space or plus
// sign, and a minus only for signed types, so "-1" fails as a seed. "60x" stops short of the end,
// empty text is invalid and an overflowing number sets ec; all are refused. out is written only on
// success.
template <class T>
bool ParseNumber(const std::string& text, T& out, T min, T max) {
    T value{};
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || value < min || value > max) return false;
    out = value;
    return true;
}

// "auto" (0) or a fraction within 0.25..1.
bool ParseScale(const std::string& text, float& out) {
    if (text == "auto") {
        // 0 lies outside the range allowed for a fraction, so it cannot be confused with a given
        // scale.
        out = 0;
        return true;
    }
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    // The range test is written as a negation so that "nan", which strtod accepts, is refused too:
    // every comparison with it is false. Trailing text, as in "0.5x", leaves end short of the
    // text's end.
    if (text.empty() || end != text.c_str() + text.size() || !(value >= 0.25 && value <= 1)) return false;
    out = static_cast<float>(value);
    return true;
}

// "a<sep>b<sep>..." into exactly count whole numbers within min..max.
bool ParseList(const std::string& text, char sep, int* out, size_t count, int min, int max) {
    // For "1280x720" with count 2 the first piece ends at the separator at 4 and the second runs
    // from 5 to the end. The last piece takes all that remains, so a surplus item fails as part of
    // it: "24,5" is no number. A missing separator fails as npos. Items before the faulty one have
    // already been written to out by then.
    size_t start = 0;
    for (size_t i = 0; i < count; ++i) {
        const size_t end = i + 1 < count ? text.find(sep, start) : text.size();
        if (end == std::string::npos || !ParseNumber<int>(text.substr(start, end - start), out[i], min, max))
            return false;
        start = end + 1;
    }
    return true;
}

}  // namespace

// A string literal, so the pointer stays valid and nobody frees it. RunApp prints it to stdout for
// --help and to stderr after a parse error. The defaults named here repeat those in Options and
// must be changed along with them.
const char* Usage() {
    return "usage: tillwick [options]\n"
           "  --headless          run without a window, GL or audio device\n"
           "  --offscreen         render without a display (EGL)\n"
           "  --data-dir DIR      where settings and analytics are kept\n"
           "  --fresh-data        start from empty settings and analytics in the data folder\n"
           "  --offline           behave as if there were no network\n"
           "  --seed N            seed of the random source (default 1)\n"
           "  --fps N             frame rate of headless runs and scripts (default 60); in a window,\n"
           "                      the most frames a second (default: the display's rate)\n"
           "  --render-scale S    draw the 3D scene at S (0.25-1) of the window's size, or auto to hold\n"
           "                      frames under 8.3 ms (default: auto in a window, 1 offscreen)\n"
           "  --frames N          stop after N frames\n"
           "  --level N           start level N (0-24) directly\n"
           "  --size WxH          window (or headless screen) size in pixels (default 1280x720)\n"
           "  --safe-inset L,T,R,B  keep these pixel margins clear, as a notch or rounded corners would\n"
           "  --sandbox           open the engine's sandbox: drive, walk, trigger gates\n"
           "  --screenshot FILE   save the last rendered frame as PNG when --frames ends\n"
           "  --script FILE       run a QA script headless and report its expectations\n"
           "  --test-ads FILE     behaviour of the simulated ad networks\n"
           "  --ads-report        run a short scripted session and report the ads served\n"
           "  --analytics         print how often each level was started and completed\n"
           "  --startup-report    start as usual, say how long the first frame and the menu took,\n"
           "                      then quit (the privacy prompt must have been accepted before)\n"
           "  --verbose           print information lines too (QA scripts print warnings and errors)\n"
           "  --autoplay          play the campaign through input alone, one line per level\n"
           "  --levels A-B        with --autoplay: only levels A to B, starting level A directly\n"
           "  --loops N           with --autoplay: play it N times in one process\n"
           "  --vehicle N         with --autoplay: given its price in coins, buy vehicle N in the garage\n"
           "                      and choose it (with --levels: own and choose it from the start)\n"
           "  --input DEVICE      with --autoplay: play with keyboard (and mouse), pad (and mouse) or\n"
           "                      touch (fingers only); default pad\n"
           "  --mouse-touch       the mouse acts as one finger, as on a touch screen\n"
           "  --report FILE       with --autoplay: write figures per level as JSON\n"
           "  --frame-log FILE    with --autoplay: write each frame's work, memory and what happened\n"
           "                      in it (scene builds, compiles, uploads, ...) as CSV\n"
           "  --record FILE       record the run's input, frame times and state for --replay\n"
           "  --replay FILE       play a recording back and check it ran the same way\n"
           "  --help              show this help\n"
           "  --version           show the version\n";
}

ParseResult ParseCommandLine(const std::vector<std::string>& args) {
    ParseResult r;
    Options& o = r.options;
    // Sets the error and returns a copy of the result, so each failing branch can return in one
    // statement. Options read so far stay in that copy; RunApp looks at the error first and does
    // not use them.
    auto fail = [&r](std::string message) {
        r.error = std::move(message);
        return r;
    };
    for (size_t i = 0; i < args.size(); ++i) {
        // Refers to the option's own element, so it still names the option after value() has moved
        // i on to the next argument.
        const std::string& a = args[i];
        // Takes the next argument as the option's value and skips it in the loop. An argument
        // starting with "--" counts as the next option, so "--script --headless" reports a missing
        // value instead of taking "--headless" as a file. A single dash is let through: "-5"
        // reaches the number parser and is refused there.
        auto value = [&](const char* what) -> const std::string* {
            if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) return nullptr;
            (void)what;
            return &args[++i];
        };
        // --help and --version only set flags here, so a wrong argument elsewhere on the line
        // still ends in an error instead of the help.
        if (a == "--headless")
            o.headless = true;
        else if (a == "--offscreen")
            o.offscreen = true;
        else if (a == "--offline")
            o.offline = true;
        else if (a == "--fresh-data")
            o.freshData = true;
        else if (a == "--analytics")
            o.analytics = true;
        else if (a == "--ads-report")
            o.adsReport = true;
        else if (a == "--sandbox")
            o.sandbox = true;
        else if (a == "--startup-report")
            o.startupReport = true;
        else if (a == "--verbose")
            o.verbose = true;
        else if (a == "--mouse-touch")
            o.mouseTouch = true;
        else if (a == "--help" || a == "-h")
            o.help = true;
        else if (a == "--version")
            o.version = true;
        else if (a == "--data-dir" || a == "--script" || a == "--screenshot" || a == "--test-ads") {
            const std::string* v = value(a.c_str());
            // An empty string in Options means the option was not given, so an empty value has to
            // be refused. The conditional below yields a reference to the chosen field, and the
            // one assignment fills it.
            if (!v || v->empty()) return fail(a + " needs a value");
            (a == "--data-dir"     ? o.dataDir
             : a == "--script"     ? o.script
             : a == "--screenshot" ? o.screenshot
                                   : o.testAds) = *v;
        } else if (a == "--seed") {
            const std::string* v = value("--seed");
            if (!v || !ParseNumber<uint64_t>(*v, o.seed, 0, UINT64_MAX)) return fail("--seed needs a whole number");
        } else if (a == "--fps") {
            const std::string* v = value("--fps");
            // The lower limit of 1 keeps the 1/fps steps in the run functions defined.
            if (!v || !ParseNumber<int>(*v, o.fps, 1, 1000)) return fail("--fps needs a number from 1 to 1000");
            // Tells a given --fps 60 from the default of 60, which matters in a window: only a
            // given rate is passed to the platform.
            o.fpsGiven = true;
        } else if (a == "--render-scale") {
            const std::string* v = value("--render-scale");
            if (!v || !ParseScale(*v, o.renderScale))
                return fail("--render-scale needs auto or a number from 0.25 to 1");
        } else if (a == "--frames") {
            const std::string* v = value("--frames");
            // 0 is allowed and means a run without frames; the -1 for "no limit" cannot be typed.
            if (!v || !ParseNumber<int>(*v, o.frames, 0, 100000000)) return fail("--frames needs a whole number");
        } else if (a == "--level") {
            const std::string* v = value("--level");
            if (!v || !ParseNumber<int>(*v, o.level, 0, kLast))
                return fail("--level needs a level from 0 to " + kLastText);
        } else if (a == "--size") {
            const std::string* v = value("--size");
            // Collected in a local pair first, so width and height change together or not at all.
            int wh[2] = {0, 0};
            if (!v || !ParseList(*v, 'x', wh, 2, 64, 16384))
                return fail("--size needs a width and height from 64 to 16384, as in 2340x1080");
            o.width = wh[0];
            o.height = wh[1];
        } else if (a == "--safe-inset") {
            const std::string* v = value("--safe-inset");
            // Each margin is checked only by itself here. Whether they leave any room depends on
            // the size, which may come later on the line, so that test waits until after the loop.
            if (!v || !ParseList(*v, ',', o.safeInset, 4, 0, 16384))
                return fail("--safe-inset needs four pixel margins L,T,R,B from 0, as in 88,0,88,24");
        } else if (a == "--autoplay") {
            o.autoplay = true;
        } else if (a == "--report" || a == "--frame-log" || a == "--record" || a == "--replay") {
            const std::string* v = value(a.c_str());
            if (!v || v->empty()) return fail(a + " needs a file");
            (a == "--report" ? o.report : a == "--frame-log" ? o.frameLog : a == "--record" ? o.record : o.replay) = *v;
        } else if (a == "--input") {
            const std::string* v = value("--input");
            // The spelling must match exactly; "Pad" is refused.
            if (!v || (*v != "keyboard" && *v != "pad" && *v != "touch"))
                return fail("--input needs keyboard, pad or touch");
            o.input = *v;
            o.inputGiven = true;
        } else if (a == "--loops") {
            const std::string* v = value("--loops");
            if (!v || !ParseNumber<int>(*v, o.loops, 1, 100000)) return fail("--loops needs a number from 1");
        } else if (a == "--levels") {
            const std::string* v = value("--levels");
            // Without a value dash becomes npos, and the first test below then fails before v is
            // used.
            const size_t dash = v ? v->find('-') : std::string::npos;
            // "3-7" splits at 1 into "3" and "7", and "4-4" is a range of one level. "7-3" is
            // refused by the last test, and "-3" because the piece before its dash is empty.
            if (dash == std::string::npos || !ParseNumber<int>(v->substr(0, dash), o.levelsFrom, 0, kLast) ||
                !ParseNumber<int>(v->substr(dash + 1), o.levelsTo, 0, kLast) || o.levelsFrom > o.levelsTo)
                return fail("--levels needs a range A-B of levels from 0 to " + kLastText);
            o.levelsGiven = true;
        } else if (a == "--vehicle") {
            const std::string* v = value("--vehicle");
            if (!v || !ParseNumber<int>(*v, o.vehicle, 0, 7))
                return fail("--vehicle needs a vehicle number from 0 to 7");
        } else {
            // Also catches bare words and the form "--fps=30": a value has to be an argument of
            // its own.
            return fail("unknown argument '" + a + "'");
        }
    }
    // loops and vehicle have no flag of their own and count as given when they differ from their
    // defaults, so --loops 1 or --vehicle 0 passes without --autoplay.
    if ((o.levelsGiven || o.loops != 1 || !o.report.empty() || !o.frameLog.empty() || o.vehicle != 0 || o.inputGiven) &&
        !o.autoplay)
        return fail("--levels, --loops, --report, --frame-log, --vehicle and --input go with --autoplay");
    if (!o.replay.empty() && (o.autoplay || !o.record.empty() || !o.script.empty() || o.level >= 0 || o.sandbox))
        return fail("--replay plays a recording as it is: drop the other ways of playing");
    // --autoplay is not in this list: an autoplay of one loop may be recorded, also with --levels.
    if (!o.record.empty() && (o.loops != 1 || !o.script.empty() || o.sandbox))
        return fail("--record records one run: not with --loops, --script or --sandbox");
    if (o.autoplay && (o.level >= 0 || o.sandbox || !o.script.empty()))
        return fail("--autoplay chooses its own levels: use --levels A-B");
    // --offscreen is allowed, as it goes through the same windowed run. What is refused would skip
    // the splash, replace the player or leave out rendering.
    if (o.startupReport && (o.headless || o.level >= 0 || o.sandbox || !o.script.empty() || o.autoplay ||
                            !o.record.empty() || !o.replay.empty()))
        return fail(
            "--startup-report times the way from the splash to the menu in a window or offscreen: "
            "not with --headless, --level, --sandbox, --script, --autoplay, --record or --replay");
    // StartScene can load only one first scene.
    if (o.sandbox && o.level >= 0) return fail("--sandbox and --level exclude each other");
    if (o.headless && o.offscreen) return fail("--headless and --offscreen exclude each other");
    // At the default width of 1280, margins of 640 left and right add up to 1280 and are refused,
    // while 640 and 639 leave one pixel and pass. Top and bottom are held against the height in
    // the same way.
    if (o.safeInset[0] + o.safeInset[2] >= o.width || o.safeInset[1] + o.safeInset[3] >= o.height)
        return fail("--safe-inset leaves nothing of the " + std::to_string(o.width) + "x" + std::to_string(o.height) +
                    " screen");
    if (!o.screenshot.empty() && o.headless) return fail("--screenshot needs rendering: drop --headless");
    // Here error is still empty, which is how the caller knows that the options can be used.
    return r;
}

}  // namespace tillwick
