#include "engine/render/RenderScale.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
float ClampScale(float s) { return std::clamp(std::isfinite(s) ? s : 1.0f, 0.25f, 1.0f); }
}  // namespace

void RenderScale::SetFixed(float scale) {
    automatic_ = false;
    scale_ = lowest_ = highest_ = ClampScale(scale);
    count_ = 0;
}

void RenderScale::SetAutomatic(float lowest, float highest, double budgetSeconds, std::optional<float> start) {
    automatic_ = true;
    lowest_ = ClampScale(std::min(lowest, highest));
    highest_ = ClampScale(std::max(lowest, highest));
    budget_ = budgetSeconds > 0 ? budgetSeconds : 1.0 / 120;
    scale_ = startAt_ = std::clamp(start && std::isfinite(*start) ? *start : highest_, lowest_, highest_);
    count_ = 0;
    quiet_ = 0;
    steady_ = 0;
    settledIn_.clear();
    lowestSettled_.reset();
    triedFrom_ = 0;
    checking_ = 0;
    holdLeft_ = 0;
    nextHold_ = kFirstHold;
    sinceTryUp_ = 0;
    tryUpEvery_ = kFirstTryUp;
}

void RenderScale::SceneSwitched(std::string_view scene) {
    if (!automatic_) return;
    count_ = 0;
    quiet_ = kQuietAfterSwitch;
    steady_ = 0;
    scene_ = scene;
    // What was being tried or held was measured on the old scene: a try of the upper bound would
    // start the new scene at full size, and a hold would keep a heavy scene from stepping down.
    if (triedFrom_ > 0 && triedUp_) scale_ = triedFrom_;
    triedFrom_ = 0;
    checking_ = 0;
    holdLeft_ = 0;
    sinceTryUp_ = 0;
    if (const auto seen = settledIn_.find(scene); seen != settledIn_.end())
        scale_ = seen->second;
    else
        scale_ = std::min(scale_, lowestSettled_.value_or(startAt_));
}

void RenderScale::ForgetSettled() {
    steady_ = 0;
    settledIn_.clear();
    lowestSettled_.reset();
}

void RenderScale::Settle(double slow) {
    settledIn_[scene_] = scale_;
    if (scale_ < highest_ || slow >= budget_ * kRaiseBelow)
        lowestSettled_ = std::min(lowestSettled_.value_or(scale_), scale_);
}

void RenderScale::NoteFrame(double seconds) {
    if (!automatic_) return;
    if (quiet_ > 0) {
        --quiet_;
        return;
    }
    times_[count_++] = seconds;
    const size_t length = triedFrom_ > 0 && triedUp_ ? kTryWindow : kWindow;
    if (count_ < length) return;
    count_ = 0;
    // The window's second-slowest frame: one stray frame (a load, a hiccup of the machine)
    // does not cost the picture its sharpness.
    std::array<double, kWindow> sorted = times_;
    std::sort(sorted.begin(), sorted.begin() + static_cast<std::ptrdiff_t>(length));
    const double slow = sorted[length - 2];
    const double median = sorted[length / 2];
    const float before = scale_;
    const bool judging = triedFrom_ > 0 || checking_ > 0;
    Judge(slow, median);
    if (!judging && triedFrom_ == 0 && checking_ == 0 && scale_ == before) {
        if (++steady_ == kSettleWindows) Settle(slow);
    } else {
        steady_ = 0;
    }
}

void RenderScale::Judge(double slow, double median) {
    if (checking_ > 0) {
        // This window ran at the old scale again: the step is worth its blur if the lowered
        // window beat the mean of the windows before and after it.
        const float lowered = checking_;
        checking_ = 0;
        if (medianLowered_ < (medianThere_ + median) / 2) {
            scale_ = lowered;
            nextHold_ = kFirstHold;
            return;
        }
        heldAt_ = scale_;
        holdLeft_ = nextHold_;
        nextHold_ = std::min(nextHold_ * 2, kLongestHold);
        return;
    }
    if (triedFrom_ > 0) {
        const float from = triedFrom_;
        triedFrom_ = 0;
        if (triedUp_) {
            if (median > medianThere_) {  // the lowered scale was cheaper after all
                scale_ = from;
                tryUpEvery_ = std::min(tryUpEvery_ * 2, kLongestHold);
                return;
            }
            // As cheap at the upper bound: stay sharp, and hold off stepping down again.
            tryUpEvery_ = kFirstTryUp;
            heldAt_ = scale_;
            holdLeft_ = nextHold_;
            nextHold_ = std::min(nextHold_ * 2, kLongestHold);
            return;
        }
        if (median > medianThere_ * kMustGain) {
            // Fewer pixels did not seem to make frames cheaper: back up for one window to tell
            // the scale's effect from the scene's.
            checking_ = scale_;
            medianLowered_ = median;
            scale_ = from;
            return;
        }
        nextHold_ = kFirstHold;
    }
    if (holdLeft_ > 0) --holdLeft_;
    if (slow > budget_ && scale_ < highest_ && ++sinceTryUp_ >= tryUpEvery_) {
        sinceTryUp_ = 0;
        triedFrom_ = scale_;
        triedUp_ = true;
        medianThere_ = median;
        scale_ = highest_;
        return;
    }
    // The 3D pass's cost goes with its pixels, the square of the scale: step by what the
    // frame needs, at most a few steps at once.
    float next = scale_;
    if (slow > budget_) {
        const float wanted = scale_ * static_cast<float>(std::sqrt(budget_ * 0.9 / slow));
        next = std::min(std::max(wanted, scale_ - 4 * kStep), scale_ - kStep);
        next = std::floor(next / kStep + 1e-3f) * kStep;  // the step at or below what is needed
        if (holdLeft_ > 0) next = std::max(next, heldAt_);
    } else if (slow < budget_ * kRaiseBelow) {
        next = std::round(scale_ / kStep + 1) * kStep;
    }
    next = std::clamp(next, lowest_, highest_);
    if (next < scale_) {
        triedFrom_ = scale_;
        triedUp_ = false;
        medianThere_ = median;
    }
    scale_ = next;
}

}  // namespace engine
