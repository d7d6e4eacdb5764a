#include "app/StopSignals.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>

#include "engine/core/Engine.h"
#include "engine/core/ResetRegistry.h"
#include "engine/services/Analytics.h"
#include "engine/store/Prefs.h"

namespace tillwick {
namespace {

volatile std::sig_atomic_t received = 0;

extern "C" void NoteSignal(int signal) { received = signal; }

}  // namespace

void StopSignals::Install() {
    static const bool installed = [] {
        struct sigaction action {};
        action.sa_handler = NoteSignal;
        sigemptyset(&action.sa_mask);
        // No SA_RESTART: a blocking read is interrupted and the frame loop gets to see the flag.
        sigaction(SIGTERM, &action, nullptr);
        sigaction(SIGINT, &action, nullptr);
        return true;
    }();
    (void)installed;
}

int StopSignals::Received() { return received; }
void StopSignals::Reset() { received = 0; }

void StopSignals::EndIfSceneBroken() {
    // Headless, nobody could ever leave a loading screen that waits for a scene that failed: the
    // run ends with the error, naming the file and what is wrong, and a non-zero exit.
    const engine::Engine* e = engine::Engine::Instance();
    if (!e || !e->Headless() || e->SceneBuildError().empty()) return;
    engine::Prefs::Flush();
    engine::Prefs::Close();
    engine::Analytics::Close();
    std::fprintf(stderr, "tillwick: %s\n", e->SceneBuildError().c_str());
    std::fflush(nullptr);
    std::_Exit(1);
}

void StopSignals::ActIfReceived() {
    const int signal = received;
    if (signal == 0) return;
    const bool saved = engine::Prefs::Flush();
    engine::Prefs::Close();
    engine::Analytics::Close();
    std::fprintf(stderr, "tillwick: stopped by %s; %s\n", signal == SIGINT ? "SIGINT" : "SIGTERM",
                 saved ? "progress saved" : "progress could not be saved");
    std::fflush(nullptr);
    // _Exit, not exit: the scene and its services are mid-frame, and their destructors must not
    // run under the caller's feet. The stores are closed above.
    std::_Exit(128 + signal);
}

namespace {
// A fresh run starts with no stop signal received.
[[maybe_unused]] const bool kStopSignalsReset = engine::ResetRegistry::Register("StopSignals",
                                                                                [] { StopSignals::Reset(); });
}  // namespace

}  // namespace tillwick
