/*
 * Decides when a copy may start and tracks its outcome; the caller does the copying and reports
 * through Started and Finished.
 */
#include "engine/store/StorageSync.h"

namespace engine {

bool StorageSync::ShouldStart(Signature now, Clock::time_point time) const {
    if (running_) return false;
    if (urged_) return true;  // the page is going away: no pause, no comparison
    if (failed_ > 0 && !notice_.empty() && time < retryAt_) return false;
    return !haveSynced_ || now != synced_;
}

void StorageSync::Started(Signature signature) {
    running_ = true;
    // Cleared at the start, so an Urge during the copy triggers another.
    urged_ = false;
    copying_ = signature;
}

void StorageSync::Finished(const std::string& error, Clock::time_point time) {
    running_ = false;
    if (error.empty()) {
        // The signature from the start, so changes made during the copy still count as new.
        synced_ = copying_;
        haveSynced_ = true;
        ++succeeded_;
        notice_.clear();
        return;
    }
    ++failed_;
    retryAt_ = time + kRetryDelay;
    notice_ = "Progress could not be saved in this browser (" + error +
              "). The game plays on and keeps trying; what was saved before is kept.";
}

}  // namespace engine
