#pragma once
#include <cstddef>
#include <functional>

// Hands the networks' notifications to the main thread: the libraries' delivery threads
// post here, and the frame loop drains it once per frame before any game code runs, so
// adapters, the facade and the game only ever see notifications on the main thread.
class AdCallbackQueue {
public:
    // Thread-safe: queues a notification handler.
    static void Post(std::function<void()> handler);
    // Main thread: runs everything queued so far, in order; returns how many ran.
    static size_t Drain();
    // Drops everything queued (a new process; tests).
    static void Clear();
    static size_t Size();
};
