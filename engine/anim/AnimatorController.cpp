/*
 * Builds an animation state graph and answers lookups on it by name. Build mistakes are noted in
 * problems_ rather than thrown, so a chain of calls runs on. Transitions keep their target as
 * text, which Problems checks against the finished graph. Name lookups are linear scans in which
 * the first match wins.
 */
#include "engine/anim/AnimatorController.h"

namespace engine {

AnimatorController& AnimatorController::AddParameter(std::string parameter, bool defaultValue) {
    // A repeated name overwrites the earlier default, so a parameter keeps one entry.
    for (auto& p : parameters_)
        if (p.name == parameter) {
            p.defaultValue = defaultValue;
            return *this;
        }
    parameters_.push_back({std::move(parameter), defaultValue});
    return *this;
}

AnimatorState& AnimatorController::AddState(std::string state, std::shared_ptr<const AnimationClip> clip, float speed) {
    // The message is built before the move below empties the name. The duplicate is still
    // appended, but StateIndex keeps finding the first one.
    if (StateIndex(state) >= 0) problems_.push_back("state '" + state + "' is declared twice");
    states_.push_back({std::move(state), std::move(clip), speed, {}});
    // This reference holds only until the next AddState, which may reallocate states_.
    return states_.back();
}

AnimatorController& AnimatorController::AddTransition(std::string_view from, std::string to,
                                                      std::vector<AnimatorCondition> conditions,
                                                      std::optional<float> exitTime) {
    const int index = StateIndex(from);
    // The source must already exist, because its own list stores the transition; an unknown target
    // is accepted here.
    if (index < 0) {
        problems_.push_back("transition from unknown state '" + std::string(from) + "' to '" + to + "'");
        return *this;
    }
    states_[index].transitions.push_back({std::move(to), std::move(conditions), exitTime});
    return *this;
}

int AnimatorController::StateIndex(std::string_view state) const {
    for (size_t i = 0; i < states_.size(); ++i)
        if (states_[i].name == state) return static_cast<int>(i);
    return -1;
}

int AnimatorController::DefaultStateIndex() const {
    if (states_.empty()) return -1;
    // An unknown default gives -1 here and falls back to 0, so callers see -1 only when there are
    // no states.
    const int named = default_.empty() ? 0 : StateIndex(default_);
    return named >= 0 ? named : 0;
}

const AnimatorState* AnimatorController::FindState(std::string_view state) const {
    const int i = StateIndex(state);
    return i >= 0 ? &states_[i] : nullptr;
}

bool AnimatorController::HasParameter(std::string_view parameter) const {
    for (const auto& p : parameters_)
        if (p.name == parameter) return true;
    return false;
}

std::vector<std::string> AnimatorController::Problems() const {
    std::vector<std::string> out = problems_;
    if (states_.empty()) out.push_back("it has no states");
    if (!default_.empty() && StateIndex(default_) < 0) out.push_back("default state '" + default_ + "' is unknown");
    for (const auto& s : states_) {
        for (const auto& t : s.transitions) {
            if (StateIndex(t.to) < 0)
                out.push_back("transition from '" + s.name + "' goes to unknown state '" + t.to + "'");
            for (const auto& c : t.conditions)
                if (!HasParameter(c.parameter))
                    out.push_back("transition from '" + s.name + "' to '" + t.to + "' tests unknown parameter '" +
                                  c.parameter + "'");
        }
    }
    return out;
}

}  // namespace engine
