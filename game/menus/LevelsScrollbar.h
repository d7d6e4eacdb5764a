#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Scrollbar;
}

// Holds the level list at its start for a moment after it first opens, while its layout settles.
class LevelsScrollbar : public engine::Behaviour {
    TW_COMPONENT(LevelsScrollbar)
    TW_METHODS

public:
    bool flag = false;                  // set 0.1 s after the first enabling; never cleared
    engine::Ref<engine::Scrollbar> sb;  // the level list's scrollbar

    // Back to the start, and stop holding it there in 0.1 s.
    std::vector<engine::FieldProblem> Missing() const override;
    void OnEnable() override;
    // Holds the list at its start until flag is set.
    void Update() override;
    // Ends the hold.
    void abc();

    static constexpr float kHoldSeconds = 0.1f;
};
