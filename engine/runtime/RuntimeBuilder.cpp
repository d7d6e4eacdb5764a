/*
 * Records which services are wanted and, in Build, turns that record into a running engine. The
 * chained calls just set flags or store maker functions; nothing is created until Build, which is
 * const and calls the makers afresh each time. Input and the event system are shared singletons
 * added by pointer, while the rest belong to the runtime.
 */
#include "engine/runtime/RuntimeBuilder.h"

#include "engine/anim/AnimatorSystem.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Errors.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Renderer.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/EventSystem.h"

namespace engine {

RuntimeBuilder& RuntimeBuilder::Headless(bool headless) {
    headless_ = headless;
    return *this;
}
RuntimeBuilder& RuntimeBuilder::Seed(uint64_t seed) {
    seed_ = seed;
    return *this;
}
RuntimeBuilder& RuntimeBuilder::WithInput() {
    input_ = true;
    return *this;
}
RuntimeBuilder& RuntimeBuilder::WithUi() {
    ui_ = true;
    return *this;
}
RuntimeBuilder& RuntimeBuilder::WithPhysics() {
    physics_ = true;
    return *this;
}
RuntimeBuilder& RuntimeBuilder::WithTweens() {
    tweens_ = true;
    return *this;
}
RuntimeBuilder& RuntimeBuilder::WithAnimators() {
    animators_ = true;
    return *this;
}
RuntimeBuilder& RuntimeBuilder::WithAudio(MixerMaker mixer) {
    audio_ = true;
    mixer_ = std::move(mixer);
    return *this;
}
RuntimeBuilder& RuntimeBuilder::WithRenderer() {
    renderer_ = true;
    return *this;
}
RuntimeBuilder& RuntimeBuilder::WithEverything() {
    // Calls WithAudio with no maker, which replaces one given earlier; a mixer of the caller's own
    // must be set after this call.
    return WithInput().WithUi().WithPhysics().WithTweens().WithAnimators().WithAudio().WithRenderer();
}
RuntimeBuilder& RuntimeBuilder::With(SubsystemMaker make) {
    // Refused here, at the faulty call, since an empty function would otherwise throw only when
    // Build calls it.
    if (!make) throw EngineError("RuntimeBuilder::With: no subsystem maker given");
    extra_.push_back(std::move(make));
    return *this;
}

std::unique_ptr<EngineRuntime> RuntimeBuilder::Build() const {
    // The constructor is private and open to this class as a friend, so make_unique cannot reach
    // it.
    std::unique_ptr<EngineRuntime> rt(new EngineRuntime());
    rt->engine_ = std::make_unique<Engine>(Engine::Options{headless_, seed_});
    Engine& e = *rt->engine_;
    if (input_) {
        Input::Reset();
        e.AddSubsystem(&Input::Get());
    }
    if (ui_) e.AddSubsystem(&EventSystem::Get());
    if (physics_) rt->physics_ = &rt->Own(std::make_unique<PhysicsWorld>());
    if (tweens_) rt->tweens_ = &rt->Own(std::make_unique<TweenSystem>());
    if (animators_) rt->animators_ = &rt->Own(std::make_unique<AnimatorSystem>());
    if (audio_) {
        auto mixer = mixer_ ? mixer_() : AudioSystem::MakeMixer(headless_);
        rt->audio_ = &rt->Own(std::make_unique<AudioSystem>(std::move(mixer)));
    }
    for (const SubsystemMaker& make : extra_) {
        std::unique_ptr<Subsystem> s = make();
        // Throwing destroys the half-built runtime, whose destructor ends the engine before the
        // subsystems already owned.
        if (!s) throw EngineError("RuntimeBuilder: a subsystem maker made nothing");
        rt->Own(std::move(s));
    }
    if (renderer_) rt->SetRenderer(std::make_unique<Renderer>());
    return rt;
}

}  // namespace engine
