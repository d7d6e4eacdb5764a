#include "engine/services/Application.h"

#include <spawn.h>
#include <sys/wait.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <algorithm>
#include <cstring>
#include <random>

#include "engine/core/Log.h"
#include "engine/core/ResetRegistry.h"

extern char** environ;

namespace engine {
namespace {

struct AppState {
    bool headless = false;
    std::vector<std::string> openedUrls;
    std::vector<pid_t> openers;  // xdg-open processes not yet reaped
    bool quitRequested = false;
    int width = 1280;
    int height = 720;
    // mt19937_64's output is fixed by the standard, and the range reduction below is our own,
    // so a seed gives the same numbers under every standard library.
    std::mt19937_64 random{std::random_device{}()};
};
AppState& TheAppState() {
    static AppState state;
    return state;
}

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
bool IsAlpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The scheme as written (RFC 3986: a letter, then letters, digits, '+', '-', '.'), lower-cased.
std::optional<std::string> SchemeOf(std::string_view url) {
    const size_t colon = url.find(':');
    if (colon == std::string_view::npos || colon == 0 || !IsAlpha(url[0])) return std::nullopt;
    std::string scheme;
    for (const char c : url.substr(0, colon)) {
        if (!IsAlpha(c) && !IsDigit(c) && c != '+' && c != '-' && c != '.') return std::nullopt;
        scheme += Lower(c);
    }
    return scheme;
}

// What may appear in a log line: scheme and host only, since paths and queries can carry tokens
// and mail addresses are personal.
std::string ForLog(std::string_view url) {
    const auto scheme = SchemeOf(url);
    if (!scheme) return "(address without a scheme)";
    if (scheme->size() > 32) return "(address with an overlong scheme)";
    if (*scheme != "http" && *scheme != "https") return *scheme + ":...";
    std::string_view rest = url.substr(scheme->size() + 1);
    if (rest.substr(0, 2) != "//") return *scheme + ":...";
    rest.remove_prefix(2);
    const size_t end = rest.find_first_of("/?#");
    std::string host(rest.substr(0, std::min<size_t>(end, 100)));
    if (const size_t at = host.rfind('@'); at != std::string::npos) host.erase(0, at + 1);  // drop user:password@
    std::string shown;
    for (const char c : host) shown += (c > ' ' && c < 0x7f) ? c : '?';
    return *scheme + "://" + shown + (end != std::string_view::npos ? "/..." : "");
}

void ReapOpeners() {
    auto& openers = TheAppState().openers;
    openers.erase(std::remove_if(openers.begin(), openers.end(),
                                 [](pid_t pid) {
                                     int status = 0;
                                     return waitpid(pid, &status, WNOHANG) != 0;
                                 }),
                  openers.end());
}

}  // namespace

std::optional<std::string> Application::UrlProblem(std::string_view url) {
    if (url.empty()) return "the address is empty";
    for (const char c : url) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f) return "the address holds a control character";
        if (byte == ' ') return "the address holds a space";
        if (byte >= 0x80) return "the address holds a non-ASCII byte (percent-encode it)";
    }
    const auto scheme = SchemeOf(url);
    if (!scheme) return "the address has no scheme";
    const std::string_view rest = url.substr(scheme->size() + 1);
    if (*scheme == "http" || *scheme == "https") {
        if (rest.substr(0, 2) != "//" || rest.size() == 2 || rest[2] == '/' || rest[2] == '?' || rest[2] == '#')
            return "the " + *scheme + " address has no host";
        return std::nullopt;
    }
    if (*scheme == "mailto") {
        if (rest.empty()) return "the mailto address has no recipient";
        return std::nullopt;
    }
    return "the scheme '" + scheme->substr(0, 32) + "' is not allowed (only http, https and mailto)";
}

bool Application::OpenURL(std::string_view url) {
    if (const auto problem = UrlProblem(url)) {
        Log::Error("Refused to open " + ForLog(url) + ": " + *problem);
        return false;
    }
    auto& s = TheAppState();
    if (s.headless) {
        s.openedUrls.emplace_back(url);
        Log::Info("Headless: recorded the address " + ForLog(url) + " instead of opening it");
        return true;
    }
#ifdef __EMSCRIPTEN__
    // A new tab that cannot reach back into the game's page; the scheme was checked above.
    const std::string target(url);
    EM_ASM({ window.open(UTF8ToString($0), "_blank", "noopener,noreferrer"); }, target.c_str());
    Log::Info("Opening " + ForLog(url) + " in a new tab");
    return true;
#endif
    ReapOpeners();
    std::string address(url);
    char program[] = "xdg-open";
    char* argv[] = {program, address.data(), nullptr};
    pid_t pid = 0;
    // posix_spawnp runs the program directly with this argv: no shell ever sees the address.
    const int error = posix_spawnp(&pid, program, nullptr, nullptr, argv, environ);
    if (error != 0) {
        Log::Error("Cannot open " + ForLog(url) + ": starting xdg-open failed (" + std::strerror(error) + ")");
        return false;
    }
    s.openers.push_back(pid);
    Log::Info("Opening " + ForLog(url) + " in the browser");
    return true;
}

void Application::SetHeadless(bool headless) { TheAppState().headless = headless; }
bool Application::Headless() { return TheAppState().headless; }
const std::vector<std::string>& Application::OpenedUrls() { return TheAppState().openedUrls; }
void Application::ClearOpenedUrls() { TheAppState().openedUrls.clear(); }

void Application::Quit() { TheAppState().quitRequested = true; }
bool Application::QuitRequested() { return TheAppState().quitRequested; }
void Application::ClearQuitRequest() { TheAppState().quitRequested = false; }

int Application::ScreenWidth() { return TheAppState().width; }
int Application::ScreenHeight() { return TheAppState().height; }
void Application::SetScreenSize(int width, int height) {
    TheAppState().width = width;
    TheAppState().height = height;
}

int Application::RandomRange(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    // Reject the top sliver of draws that would make low values likelier than high ones.
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    std::uint64_t draw;
    do draw = TheAppState().random();
    while (draw >= limit);
    return static_cast<int>(static_cast<std::int64_t>(minInclusive) + static_cast<std::int64_t>(draw % span));
}

void Application::SetSeed(std::uint64_t seed) { TheAppState().random.seed(seed); }

namespace {
// A fresh run is not headless, has opened no link, is asked to quit by no one and sees the
// default screen; links still opening are reaped as before.
[[maybe_unused]] const bool kApplicationReset = ResetRegistry::Register("Application", [] {
    AppState& s = TheAppState();
    s.headless = false;
    s.openedUrls.clear();
    s.quitRequested = false;
    s.width = 1280;
    s.height = 720;
});
}  // namespace

}  // namespace engine
