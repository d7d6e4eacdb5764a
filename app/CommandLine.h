#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/state/LevelNumbering.h"

namespace tillwick {

// What the command line asked for.
struct Options {
    bool headless = false;
    bool offscreen = false;
    bool offline = false;
    bool freshData = false;
    bool analytics = false;
    bool help = false;
    bool version = false;
    bool adsReport = false;
    bool sandbox = false;
    bool verbose = false;
    bool startupReport = false;  // --startup-report: time the start to the menu, then quit
    std::string dataDir;
    std::string script;
    std::string screenshot;
    std::string testAds;
    uint64_t seed = 1;
    int fps = 60;
    bool fpsGiven = false;
    // The 3D pass's share of the window's size (0.25..1); 0: automatic; -1 (not given):
    // automatic in a window, full size offscreen, where pictures must not depend on timing.
    float renderScale = -1;  // a window then holds its frames to fps instead of the display's rate
    int frames = -1;         // -1: until the window closes or the game quits
    int level = -1;          // -1: start at the splash
    int width = 1280;        // --size WxH: the window (or headless screen) in pixels
    int height = 720;
    int safeInset[4] = {0, 0, 0, 0};  // --safe-inset L,T,R,B: margins a notch or corners keep, pixels
    // Autoplay, recording and replay (app/autoplay, app/replay).
    bool autoplay = false;
    int levelsFrom = 0;  // --levels A-B
    int levelsTo = LevelNumbering::kLastLevel;
    bool levelsGiven = false;
    int vehicle = 0;  // --vehicle N: the garage vehicle the bot buys and chooses
    int loops = 1;
    std::string input = "pad";  // --input keyboard|pad|touch: what the autoplay plays with
    bool inputGiven = false;
    bool mouseTouch = false;  // --mouse-touch: the mouse acts as one finger
    std::string report;
    std::string frameLog;  // --frame-log FILE: each frame's work and what happened in it, as CSV
    std::string record;
    std::string replay;
};

// The result of parsing: options, or the problem to print with the usage.
struct ParseResult {
    Options options;
    std::optional<std::string> error;
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);
const char* Usage();

}  // namespace tillwick
