#pragma once

namespace tillwick {

// SIGTERM and SIGINT in every mode: the handler only notes the signal; the end of the next
// frame writes the stores and ends the process with 128 + the signal's number.
class StopSignals {
public:
    // Installs the handlers (once; later calls do nothing).
    static void Install();
    // The signal received, or 0.
    static int Received();
    // Called at the end of every frame: when a signal came, flushes and closes the stores, says
    // so on stderr and exits. Returns only when no signal came.
    static void ActIfReceived();
    // Called at the end of every frame: a headless run whose scene could not be built (a broken
    // content file) says why and exits with 1.
    static void EndIfSceneBroken();
    // For tests: forget a received signal.
    static void Reset();
};

}  // namespace tillwick
