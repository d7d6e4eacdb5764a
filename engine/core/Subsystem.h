#pragma once

namespace engine {

class Scene;

// A platform service that the frame loop calls at fixed points of each frame
// (input, physics, UI, animation, audio and rendering plug in here).
class Subsystem {
public:
    virtual ~Subsystem() = default;
    // Step 2: poll events, record what went down this frame.
    virtual void PollInput() {}
    // Step 5, after each fixed update of the behaviours: the physics step and its notifications.
    virtual void FixedStep() {}
    // Step 6, before the behaviours' update: clicks and held buttons.
    virtual void UIEvents() {}
    // Step 8, before late update: animators and tweens.
    virtual void Animate() {}
    // Step 9: audio and rendering.
    virtual void Render() {}
    // Step 10, after destroyed objects are freed.
    virtual void EndOfFrame() {}
    // After a scene switch.
    virtual void SceneSwitched(Scene& now) { (void)now; }
};

}  // namespace engine
