/*
 * Decides after each frame whether idle memory should be released at once, in spare time or not at
 * all. AfterFrame raises a pending release with a deadline, and it stays pending until the caller
 * reports it done through Released.
 */
#include "engine/platform/IdleMemoryPlan.h"

#include <algorithm>

namespace engine {

IdleMemoryPlan::Action IdleMemoryPlan::AfterFrame(double now, bool sceneSwitched, int64_t codeGrowthBytes,
                                                  int64_t residentBytes, bool compiled) {
    if (!started_) {  // the first scene's building counts as a switch's
        started_ = true;
        releasedAt_ = now;
        quietFrames_ = 0;
    }
    if (sceneSwitched) {
        quietFrames_ = 0;
        due_ = heapToo_ = true;
        return Action::ReleaseNow;
    }
    // Large growth or a compile restarts the count even in a settled scene (-1); growth between
    // the two thresholds only breaks a count still running.
    if (codeGrowthBytes >= kBuildGrowthBytes || compiled) quietFrames_ = 0;
    if (quietFrames_ >= 0) {
        quietFrames_ = codeGrowthBytes < kQuietGrowthBytes && !compiled ? quietFrames_ + 1 : 0;
        if (quietFrames_ >= kSettledFrames) {
            quietFrames_ = -1;
            deadline_ = due_ ? std::min(deadline_, now + kSettledWaitSeconds) : now + kSettledWaitSeconds;
            due_ = true;
        }
    }
    const bool grown = residentAtRelease_ >= 0 && residentBytes - residentAtRelease_ >= kResidentGrowthBytes;
    if (!heapToo_ && (grown || now - releasedAt_ >= kPeriodSeconds)) {
        // A second reason may bring the deadline forward but not delay it: a code release due by
        // 10.5 s, joined by the heap at 10.2 s, keeps 10.5 rather than 11.2.
        deadline_ = due_ ? std::min(deadline_, now + kPeriodicWaitSeconds) : now + kPeriodicWaitSeconds;
        due_ = heapToo_ = true;
    }
    if (!due_) return Action::None;
    return now >= deadline_ ? Action::ReleaseNow : Action::ReleaseInSpareTime;
}

void IdleMemoryPlan::Released(double now, int64_t residentBytes) {
    if (heapToo_) releasedAt_ = now;  // the period is the heap's: code alone goes back more often
    residentAtRelease_ = residentBytes;
    due_ = heapToo_ = false;
}

}  // namespace engine
