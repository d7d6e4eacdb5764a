#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"

namespace engine {

// A transition's test of a boolean parameter.
struct AnimatorCondition {
    std::string parameter;
    bool value = true;
};

// A way out of a state: taken when every condition holds (and, with an exit time, once the
// state's normalized time has reached it).
struct AnimatorTransition {
    std::string to;
    std::vector<AnimatorCondition> conditions;
    std::optional<float> exitTime;  // normalized time of the state, e.g. 1 = at the end of its clip
};

// One state of a controller: a clip played at a speed, and the transitions out of it.
struct AnimatorState {
    std::string name;
    std::shared_ptr<const AnimationClip> clip;  // null: a state that holds the rest pose
    float speed = 1;
    std::vector<AnimatorTransition> transitions;
};

// The states, parameters and transitions of a kind of animated object. Shared by every
// animator that uses it; build it fully before handing it to animators.
class AnimatorController {
public:
    explicit AnimatorController(std::string name) : name_(std::move(name)) {}

    const std::string& name() const { return name_; }
    // Declares a boolean parameter with its starting value.
    AnimatorController& AddParameter(std::string parameter, bool defaultValue = false);
    // Adds a state; the first one added is where animators start unless SetDefaultState says otherwise.
    AnimatorState& AddState(std::string state, std::shared_ptr<const AnimationClip> clip, float speed = 1);
    // Adds a transition between states (named; they may be added later).
    AnimatorController& AddTransition(std::string_view from, std::string to, std::vector<AnimatorCondition> conditions,
                                      std::optional<float> exitTime = std::nullopt);
    void SetDefaultState(std::string state) { default_ = std::move(state); }

    // The index of a state, or -1.
    int StateIndex(std::string_view state) const;
    int DefaultStateIndex() const;
    const std::vector<AnimatorState>& States() const { return states_; }
    const AnimatorState* FindState(std::string_view state) const;
    struct Parameter {
        std::string name;
        bool defaultValue;
    };
    const std::vector<Parameter>& Parameters() const { return parameters_; }
    bool HasParameter(std::string_view parameter) const;
    // What is wrong with it (unknown states or parameters), one line each; empty when sound.
    std::vector<std::string> Problems() const;

private:
    std::string name_;
    std::vector<Parameter> parameters_;
    std::vector<AnimatorState> states_;
    std::string default_;
    std::vector<std::string> problems_;  // found while building (a transition from an unknown state)
};

}  // namespace engine
