#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

// The work effects a crop area switches while a body is inside it, by field job (0 to 3).
// The draught cart shows them; it sits in game/vehicles, above this folder, so the areas
// reach it through this class and never include it.
class WorkEffects : public engine::Behaviour {
public:
    static engine::Ref<WorkEffects> current;  // the scene's draught cart, set when it starts

    virtual void StartWork(int job) = 0;
    virtual void StopWork(int job) = 0;
};
