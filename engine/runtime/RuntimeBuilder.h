#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Subsystem.h"
#include "engine/runtime/EngineRuntime.h"

namespace engine {

// Assembles an engine and the subsystems it runs with, saying what is needed rather than how
// it is wired: `RuntimeBuilder().WithPhysics().WithUi().Build()`. Every subsystem joins the
// frame through Engine::AddSubsystem, which orders them by phase, so the order in which they
// are asked for never matters. The engine's own services are offered here; the game adds its
// own with With(). A builder is a plain description: copy it, build from it again.
class RuntimeBuilder {
public:
    using SubsystemMaker = std::function<std::unique_ptr<Subsystem>()>;
    using MixerMaker = std::function<std::unique_ptr<AudioMixer>()>;

    // Headless (the default) renders nothing and plays into the recording mixer.
    RuntimeBuilder& Headless(bool headless = true);
    RuntimeBuilder& Seed(uint64_t seed);

    // Device input, with nothing held from an earlier run.
    RuntimeBuilder& WithInput();
    // Widget presses, focus and the focus ring.
    RuntimeBuilder& WithUi();
    RuntimeBuilder& WithPhysics();
    RuntimeBuilder& WithTweens();
    RuntimeBuilder& WithAnimators();
    // Sound through the mixer it makes; none given: the recording mixer when headless, else the
    // device.
    RuntimeBuilder& WithAudio(MixerMaker mixer = nullptr);
    // The renderer that draws nothing until a window brings a GL one (EngineRuntime::SetRenderer).
    RuntimeBuilder& WithRenderer();
    // All of the above: what the game runs with.
    RuntimeBuilder& WithEverything();

    // A subsystem of the caller's own, made for each runtime built, kept by it and added to the
    // frame like the rest.
    RuntimeBuilder& With(SubsystemMaker make);
    template <class T>
    RuntimeBuilder& With() {
        return With([] { return std::unique_ptr<Subsystem>(std::make_unique<T>()); });
    }

    // Starts the engine and adds the subsystems; throws when an engine already runs.
    std::unique_ptr<EngineRuntime> Build() const;

private:
    bool headless_ = true;
    uint64_t seed_ = 1;
    bool input_ = false;
    bool ui_ = false;
    bool physics_ = false;
    bool tweens_ = false;
    bool animators_ = false;
    bool audio_ = false;
    MixerMaker mixer_;
    bool renderer_ = false;
    std::vector<SubsystemMaker> extra_;
};

}  // namespace engine
