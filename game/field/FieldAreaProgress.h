#pragma once
#include <string_view>

#include "engine/core/Component.h"

// A crop's area around its field: shows the progress bar and the job's work effect while a
// body is inside it, and hides them when one leaves.
class FieldAreaProgress : public engine::Behaviour {
    TW_COMPONENT(FieldAreaProgress)

public:
    // The area's marker: child 1.
    std::vector<engine::FieldProblem> Missing() const override;
    // Hides the area's marker (child 1); on the crop's own work levels shows the bar and the effect.
    void OnTriggerEnter(engine::Collider& other) override;
    // Off transport levels hides the bar panels and stops the job's effect.
    void OnTriggerExit(engine::Collider& other) override;

    // Whether the area of that name is the one worked on the level (jobs 0-3 of its crop).
    static bool Matches(int level, std::string_view areaName);
};
