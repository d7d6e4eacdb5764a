#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Device services the game asks of its platform: opening an address, quitting, the screen
// size and a seeded random source.
class Application {
public:
    // Opens an http, https or mailto address in the user's browser (xdg-open, started without
    // a shell). Other schemes, control characters, spaces and non-ASCII bytes are refused with a
    // logged error. Headless, the address is recorded in OpenedUrls instead. True when accepted.
    static bool OpenURL(std::string_view url);
    // Why OpenURL would refuse the address, or nothing when it is acceptable.
    static std::optional<std::string> UrlProblem(std::string_view url);
    // Headless runs record addresses instead of starting a browser.
    static void SetHeadless(bool headless);
    static bool Headless();
    // Addresses accepted while headless, in order (for QA `expect url`).
    static const std::vector<std::string>& OpenedUrls();
    static void ClearOpenedUrls();

    // Asks the frame loop to end the game.
    static void Quit();
    static bool QuitRequested();
    // Withdraws a quit request (a new session in the same process, tests).
    static void ClearQuitRequest();

    // The drawable size in pixels, set by the platform layer when the window changes (default 1280x720).
    static int ScreenWidth();
    static int ScreenHeight();
    static void SetScreenSize(int width, int height);

    // A uniform integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    // The sequence is the same for a seed on every platform.
    static int RandomRange(int minInclusive, int maxExclusive);
    // Restarts the random source at a seed.
    static void SetSeed(std::uint64_t seed);
};

}  // namespace engine
