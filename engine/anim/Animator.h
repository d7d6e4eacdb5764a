#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorPose.h"
#include "engine/core/Component.h"

namespace engine {

// Plays an object's states from a shared controller: follows transitions on its boolean
// parameters, poses the object's parts and calls the clips' events. Moved on by the
// AnimatorSystem in the animation phase, in scaled game time, while enabled.
class Animator : public Component {
    TW_COMPONENT(Animator)

public:
    float speed = 1;  // scales every state's playback

    Animator() = default;
    Animator(const Animator& other);
    ~Animator() override;

    // Swaps the controller (also while playing): starts over in its default state, keeping the
    // values of parameters both controllers have. Reports the controller's faults and any event
    // no behaviour of this object can take, as errors.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const std::shared_ptr<const AnimatorController>& controller() const { return controller_; }

    // An unknown parameter is a warning, once per name.
    void SetBool(std::string_view parameter, bool value);
    bool GetBool(std::string_view parameter) const;

    // Jumps to a state from its start; false (and a warning) when the controller has no such state.
    bool Play(std::string_view state);
    // The current state's name, or empty.
    std::string CurrentStateName() const;
    bool IsInState(std::string_view state) const { return CurrentStateName() == state; }
    // Seconds and normalized time into the current state (normalized keeps counting over loops: 1.5 = half way through
    // the second pass).
    double StateTime() const { return time_; }
    double NormalizedTime() const;

    // Moves on by scaled seconds (for the AnimatorSystem).
    void Tick(float seconds);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // The animators enabled now, in the order they were enabled.
    static const std::vector<Animator*>& Playing();

private:
    struct Param {
        std::string name;
        bool value;
    };
    const AnimatorState* State() const;
    void Enter(int state);
    void TakeTransition();
    void FireEvents(double from, double to);
    void CallEvent(const AnimationEvent& event);
    void CheckEvents();
    void WarnUnknown(std::string_view parameter) const;
    bool Known(std::string_view parameter) const;
    std::string Where() const;

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<Param> params_;
    int state_ = -1;
    double time_ = 0;
    bool entered_ = false;      // the current state's first tick is still to come (events at 0 fire then)
    uint64_t stateSerial_ = 0;  // changes on every state change, so events stop when one moves elsewhere
    bool awake_ = false;
    bool checkPending_ = false;
    std::unique_ptr<AnimatorPose> pose_;
    mutable std::vector<std::string> reported_;  // names already warned or errored about
};

}  // namespace engine
