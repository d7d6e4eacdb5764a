#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {

// How a tween repeats.
enum class TweenStyle {
    Once,      // plays to the end, then disables itself and reports it has finished
    Loop,      // starts over from the beginning
    PingPong,  // runs back and forth
};

// The shape of a tween's progress over time.
enum class TweenEase { Linear, EaseIn, EaseOut, EaseInOut };

// Maps linear progress 0..1 to eased progress 0..1 (exact at both ends and, for EaseInOut, the middle).
float ApplyEase(TweenEase ease, float t);

// The shared clock of the tween components: plays while enabled, in scaled game time, moved
// on by the TweenSystem in the animation phase.
class Tweener : public Component {
public:
    float duration = 1;  // seconds for one run from start to end
    float delay = 0;     // seconds to wait before the first run, counted from creation or ResetToBeginning
    TweenStyle style = TweenStyle::Once;
    TweenEase ease = TweenEase::Linear;
    Event<> onFinished;  // a Once tween has reached its end

    // Back to the start (the end, when playing in reverse), with the delay armed again; applies it at once.
    void ResetToBeginning();
    // Plays towards the end from where it stands (enables the component).
    void PlayForward();
    // Plays back towards the start from where it stands (enables the component).
    void PlayReverse();
    // Linear progress 0..1, before easing.
    float tweenFactor() const { return static_cast<float>(factor_); }
    bool playingForward() const { return direction_ > 0; }

    // Moves the tween on by scaled seconds and applies the value (for the TweenSystem).
    void Tick(float seconds);
    // Applies the value at the current progress.
    void Sample();

    void OnEnable() override;
    void OnDisable() override;
    ~Tweener() override;

    // The tweens enabled now, in the order they were enabled.
    static const std::vector<Tweener*>& Playing();

protected:
    Tweener() = default;
    Tweener(const Tweener& other);
    // Sets the object to the value at eased progress 0..1.
    virtual void Apply(float eased) = 0;

private:
    void Finish();
    double factor_ = 0;
    double phase_ = 0;  // PingPong position over one back-and-forth, 0..2
    int direction_ = 1;
    bool delayArmed_ = true;  // the delay is still to be waited out
    double delayLeft_ = -1;   // taken from `delay` on the first tick after arming
};

}  // namespace engine
