#include "engine/platform/FramePacer.h"

#include <algorithm>

namespace engine {

double FramePacer::FrameEnded(double now, bool changed) {
    if (!started_ || changed) lastChange_ = now;
    const bool idle = Idle(now);
    started_ = true;
    const double rate = idle ? std::min(kIdleRate, rate_ > 0 ? rate_ : kIdleRate) : rate_;
    if (rate <= 0) {
        due_ = now;
        return 0;
    }
    // Due one period after the last was due; a late frame starts at once and is not caught up
    // by hurrying the ones after it.
    due_ = std::max(due_ + 1.0 / rate, now);
    return due_ - now;
}

bool FramePacer::Due(double now) const {
    if (!Idle(now)) return true;
    const double period = 1.0 / (rate_ > 0 ? rate_ : kDefaultRate);
    return now >= due_ - period / 2;
}

}  // namespace engine
