/*
 * Turns frame time into animated values. Tick adds a signed share of the duration to factor_, and
 * Sample eases that progress and hands it to the subclass's Apply. Enabling a tween puts it on a
 * shared list, which TweenSystem copies each frame to decide what to tick.
 */
#include "engine/tween/Tweener.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
std::vector<Tweener*>& Registry() {
    static std::vector<Tweener*> playing;
    return playing;
}
void Unlist(Tweener* t) {
    auto& all = Registry();
    all.erase(std::remove(all.begin(), all.end(), t), all.end());
}
}  // namespace

float ApplyEase(TweenEase ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (ease) {
        case TweenEase::Linear: return t;
        case TweenEase::EaseIn: return t * t;
        case TweenEase::EaseOut: return 1.0f - (1.0f - t) * (1.0f - t);
        // Starts and ends with zero slope: 0.25 gives 0.15625, 0.5 stays 0.5.
        case TweenEase::EaseInOut: return t * t * (3.0f - 2.0f * t);
    }
    return t;
}

const std::vector<Tweener*>& Tweener::Playing() { return Registry(); }

// A copy plays on its own from the original's settings, not its progress.
Tweener::Tweener(const Tweener& other)
    : Component(other),
      duration(other.duration),
      delay(other.delay),
      style(other.style),
      ease(other.ease),
      onFinished(other.onFinished) {}

// Keeps a dead pointer out of the list; removing an unlisted tween does nothing.
Tweener::~Tweener() { Unlist(this); }

void Tweener::OnEnable() { Registry().push_back(this); }
void Tweener::OnDisable() { Unlist(this); }

void Tweener::ResetToBeginning() {
    factor_ = phase_ = direction_ > 0 ? 0.0 : 1.0;
    delayArmed_ = true;
    // A negative value makes the next Tick read delay again, so a changed delay counts.
    delayLeft_ = -1;
    Sample();
}

void Tweener::PlayForward() {
    direction_ = 1;
    SetEnabled(true);
}

void Tweener::PlayReverse() {
    direction_ = -1;
    SetEnabled(true);
}

void Tweener::Sample() { Apply(ApplyEase(ease, static_cast<float>(factor_))); }

void Tweener::Tick(float seconds) {
    double dt = std::max(0.0f, seconds);
    if (delayArmed_) {
        if (delayLeft_ < 0) delayLeft_ = std::max(0.0f, delay);
        // With 0.02 s left, a 0.05 s frame ends the delay and passes 0.03 s on.
        if (dt < delayLeft_) {
            delayLeft_ -= dt;
            return;
        }
        dt -= delayLeft_;  // the rest of this frame already counts
        delayArmed_ = false;
    }
    // Keeps the division below from meeting zero; looping styles stay enabled at the end value.
    if (duration <= 0) {
        factor_ = phase_ = direction_ > 0 ? 1.0 : 0.0;
        Sample();
        if (style == TweenStyle::Once) Finish();
        return;
    }
    const double step = direction_ * dt / duration;
    switch (style) {
        case TweenStyle::Once:
            factor_ = std::clamp(factor_ + step, 0.0, 1.0);
            // Direction matters: a forward tween standing at 0 has not finished.
            if ((direction_ > 0 && factor_ >= 1.0) || (direction_ < 0 && factor_ <= 0.0)) {
                Sample();
                Finish();
                return;
            }
            break;
        case TweenStyle::Loop:
            factor_ += step;
            // Wraps both ways: 1.25 becomes 0.25, and in reverse -0.25 becomes 0.75.
            factor_ -= std::floor(factor_);
            break;
        case TweenStyle::PingPong:
            // One back-and-forth is a phase of 0..2: up to 1 it runs forward, past 1 it runs back.
            phase_ += step;
            // In reverse, -0.3 wraps to 1.7, which gives a factor of 0.3.
            phase_ -= 2.0 * std::floor(phase_ / 2.0);
            factor_ = phase_ <= 1.0 ? phase_ : 2.0 - phase_;
            break;
    }
    Sample();
}

void Tweener::Finish() {
    SetEnabled(false);  // first, so a listener may start it again
    onFinished.Invoke();
}

}  // namespace engine
