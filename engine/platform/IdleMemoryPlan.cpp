#include "engine/platform/IdleMemoryPlan.h"

#include <algorithm>

namespace engine {

IdleMemoryPlan::Action IdleMemoryPlan::AfterFrame(double now, bool sceneSwitched, int64_t codeGrowthBytes,
                                                  bool compiled) {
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
    if (codeGrowthBytes >= kBuildGrowthBytes || compiled) quietFrames_ = 0;
    if (quietFrames_ >= 0) {
        quietFrames_ = codeGrowthBytes < kQuietGrowthBytes && !compiled ? quietFrames_ + 1 : 0;
        if (quietFrames_ >= kSettledFrames) {
            quietFrames_ = -1;
            deadline_ = due_ ? std::min(deadline_, now + kSettledWaitSeconds) : now + kSettledWaitSeconds;
            due_ = true;
        }
    }
    if (!due_ && now - releasedAt_ >= kPeriodSeconds) {
        due_ = heapToo_ = true;
        deadline_ = now + kPeriodicWaitSeconds;
    }
    if (!due_) return Action::None;
    return now >= deadline_ ? Action::ReleaseNow : Action::ReleaseInSpareTime;
}

void IdleMemoryPlan::Released(double now) {
    if (heapToo_) releasedAt_ = now;  // the period is the heap's: code alone goes back more often
    due_ = heapToo_ = false;
}

}  // namespace engine
