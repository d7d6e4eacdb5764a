#pragma once
#include "engine/core/Subsystem.h"

namespace engine {

// Moves every enabled animator on by the frame's scaled time, in the animation phase.
// Register it with Engine::AddSubsystem.
class AnimatorSystem : public Subsystem {
public:
    FramePhase Phase() const override { return FramePhase::Animation; }
    AnimatorSystem() = default;
    ~AnimatorSystem() override;
    AnimatorSystem(const AnimatorSystem&) = delete;
    AnimatorSystem& operator=(const AnimatorSystem&) = delete;

    void Animate() override;
};

}  // namespace engine
