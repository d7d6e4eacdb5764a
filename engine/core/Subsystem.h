#pragma once

namespace engine {

class Engine;
class Scene;

// Where a subsystem runs within each step of the frame. The engine keeps its subsystems in
// this order (in the order they were added within one phase), so the frame order is written
// here once and never depends on who registered first.
enum class FramePhase {
    Input,      // reads the devices before anything else looks at them
    Mediation,  // collects the ad networks' notifications before any game code runs
    Ui,
    Physics,
    Animation,  // animators and their events, before tweens move what they left
    Tween,
    Audio,
    Render,
    Store,   // writes settings and analytics behind once the frame is done
    Record,  // sees the finished frame, as a replay does after each step
};

// A platform service that the frame loop calls at fixed points of each frame
// (input, physics, UI, animation, audio and rendering plug in here).
class Subsystem {
public:
    Subsystem() = default;
    Subsystem(const Subsystem&) = delete;
    Subsystem& operator=(const Subsystem&) = delete;
    // One that goes while still in an engine's frame leaves it, so the engine never calls a
    // freed subsystem.
    virtual ~Subsystem();
    virtual FramePhase Phase() const = 0;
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
    // When the engine takes it into the frame, and when it lets it go (removed, or the engine
    // ends): what a subsystem hooks up besides the frame (overlays, bodies that already exist).
    virtual void Attached(Engine& engine) { (void)engine; }
    virtual void Detached(Engine& engine) { (void)engine; }

private:
    friend class Engine;
    Engine* engine_ = nullptr;  // the engine whose frame it is in
};

}  // namespace engine
