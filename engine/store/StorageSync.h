#pragma once
#include <chrono>
#include <cstdint>
#include <string>

namespace engine {

// When to copy the data folder to a slower persistent copy (the browser's IndexedDB behind
// emscripten's file system): as soon as the stores have written something new and no copy is
// running, so a write reaches persistent storage within the stores' own delay plus one copy.
// A failed copy (storage full, denied, wiped under us) raises a notice and is retried after a
// pause; the files in memory stay as they are, so nothing already written is lost.
class StorageSync {
public:
    using Clock = std::chrono::steady_clock;
    // Whatever changes when the stores write (sizes, times, commit counts folded together).
    using Signature = std::uint64_t;
    // How long to wait after a failed copy before trying again.
    static constexpr std::chrono::milliseconds kRetryDelay{2000};

    // Whether a copy should start now for the folder as it is (signature).
    bool ShouldStart(Signature now, Clock::time_point time) const;
    // A copy of the folder with that signature has started.
    void Started(Signature signature);
    // The running copy ended; error says why it failed (empty when it succeeded).
    void Finished(const std::string& error, Clock::time_point time);
    // Asks for a copy whatever the signature says (the page is being hidden or closed); one
    // that is running is followed by another.
    void Urge() { urged_ = true; }

    bool Running() const { return running_; }
    // What the player should be told about saving, or empty when all is well.
    const std::string& Notice() const { return notice_; }
    // Copies that ended well and badly.
    int Succeeded() const { return succeeded_; }
    int Failed() const { return failed_; }

private:
    Signature synced_ = 0;   // the folder as the last good copy saw it
    Signature copying_ = 0;  // the folder as the running copy saw it
    bool haveSynced_ = false;
    bool running_ = false;
    bool urged_ = false;
    Clock::time_point retryAt_{};
    std::string notice_;
    int succeeded_ = 0;
    int failed_ = 0;
};

}  // namespace engine
