#pragma once
#include "engine/core/Subsystem.h"

namespace engine {

// Moves every enabled tween on by the frame's scaled time, in the animation phase.
// Register it with Engine::AddSubsystem.
class TweenSystem : public Subsystem {
public:
    FramePhase Phase() const override { return FramePhase::Tween; }
    TweenSystem() = default;
    ~TweenSystem() override;
    TweenSystem(const TweenSystem&) = delete;
    TweenSystem& operator=(const TweenSystem&) = delete;

    void Animate() override;
};

}  // namespace engine
