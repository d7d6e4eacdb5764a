/*
 * Builds animator controllers whose clips are functions that rotate named parts, with no keyframe
 * data. Clip wraps such a function, Gaits joins a standing and a walking clip into a two-state
 * machine, and WithBacking adds a third state for reversing. Each public function builds its
 * controller on the first call and returns the same shared one afterwards. The samplers take t as
 * a fraction of the clip from 0 to 1, while clip lengths and event times are in seconds.
 */
#include "game/scenes/FarmAnimations.h"

#include <cmath>
#include <numbers>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorPose.h"

namespace FarmAnimations {

namespace {

// One full turn in radians: sin(t * kTau) makes one whole swing per clip and is 0 at both ends, so
// the loop closes without a jump.
constexpr float kTau = 2.0f * std::numbers::pi_v<float>;

std::shared_ptr<engine::AnimationClip> Clip(const char* name, float length,
                                            std::function<void(engine::AnimatorPose&, float)> sample) {
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->name = name;
    clip->length = length;
    clip->loop = true;
    clip->sample = std::move(sample);
    return clip;
}

// Four legs swinging in diagonal pairs; `direction` -1 walks backwards.
void Legs(engine::AnimatorPose& pose, float t, float swing, float direction) {
    // With swing 24 and direction 1, t = 0.25 gives a = 24: LegFL and LegBR turn to 24 degrees,
    // LegFR and LegBL to -24. Direction -1 mirrors this.
    const float a = std::sin(t * kTau) * swing * direction;
    pose.Rotate("LegFL", {a, 0, 0});
    pose.Rotate("LegBR", {a, 0, 0});
    pose.Rotate("LegFR", {-a, 0, 0});
    pose.Rotate("LegBL", {-a, 0, 0});
}

// The parameter names are passed in because the controllers spell them differently ("walk" or
// "Walk"). Walk and idle are separate flags, each tested only on the way into its own state, so
// whoever sets them has to keep them opposite: with both true, each state's exit condition holds
// at once.
std::shared_ptr<engine::AnimatorController> Gaits(const char* name, const char* walk, const char* idle,
                                                  std::shared_ptr<engine::AnimationClip> standing,
                                                  std::shared_ptr<engine::AnimationClip> walking) {
    auto c = std::make_shared<engine::AnimatorController>(name);
    c->AddParameter(walk).AddParameter(idle, true);
    c->AddState("Idle", std::move(standing));
    c->AddState("Walk", std::move(walking));
    c->AddTransition("Idle", "Walk", {{walk, true}});
    c->AddTransition("Walk", "Idle", {{idle, true}});
    return c;
}

// Adds the backing-up state that the pedals' reverse flag switches to and from.
void WithBacking(engine::AnimatorController& c, std::shared_ptr<engine::AnimationClip> back) {
    c.AddParameter("reverse");
    c.AddState("Back", std::move(back));
    c.AddTransition("Idle", "Back", {{"reverse", true}});
    c.AddTransition("Walk", "Back", {{"reverse", true}});
    // Once reverse clears with "walk" set, both ways out of Back match, so the narrower one is
    // listed first. The lower-case name is fixed here, so this helper suits only controllers whose
    // walk parameter is spelt that way.
    c.AddTransition("Back", "Walk", {{"reverse", false}, {"walk", true}});
    c.AddTransition("Back", "Idle", {{"reverse", false}});
}

}  // namespace

std::shared_ptr<const engine::AnimatorController> Figure() {
    // The static is initialised once, on the first call; the pointer is to const because all users
    // share the one controller.
    static const std::shared_ptr<const engine::AnimatorController> controller = [] {
        auto stand = Clip("Stand", 3.0f, [](engine::AnimatorPose& pose, float t) {
            pose.Rotate("Head", {std::sin(t * kTau) * 6.0f, 0, 0});
        });
        auto walk = Clip("Walk", 1.0f, [](engine::AnimatorPose& pose, float t) {
            Legs(pose, t, 24.0f, 1);
            // Two nods per stride, one for each diagonal pair; a whole multiple of kTau keeps the
            // loop closed.
            pose.Rotate("Head", {std::sin(t * kTau * 2) * 4.0f, 0, 0});
        });
        auto back = Clip("Back", 1.4f, [](engine::AnimatorPose& pose, float t) { Legs(pose, t, 16.0f, -1); });
        auto c = Gaits("Figure", "walk", "idle", stand, walk);
        WithBacking(*c, back);
        return c;
    }();
    return controller;
}

std::shared_ptr<const engine::AnimatorController> Driver() {
    static const std::shared_ptr<const engine::AnimatorController> controller = [] {
        auto stand = Clip("Stand", 2.5f, [](engine::AnimatorPose& pose, float t) {
            pose.Rotate("ArmR", {-40.0f + std::sin(t * kTau) * 4.0f, 0, 0});
        });
        auto walk = Clip("Walk", 1.0f, [](engine::AnimatorPose& pose, float t) {
            const float a = std::sin(t * kTau) * 28.0f;
            pose.Rotate("LegL", {a, 0, 0});
            pose.Rotate("LegR", {-a, 0, 0});
            // Swings between -88 and -32 degrees, in step with LegL.
            pose.Rotate("ArmR", {-60.0f + a, 0, 0});  // the goad swings in time
        });
        auto back = Clip("Back", 1.4f, [](engine::AnimatorPose& pose, float t) {
            // The signs on the legs are swapped against the walk, so the stride runs backwards.
            const float a = std::sin(t * kTau) * 18.0f;
            pose.Rotate("LegL", {-a, 0, 0});
            pose.Rotate("LegR", {a, 0, 0});
        });
        auto c = Gaits("Driver", "walk", "idle", stand, walk);
        WithBacking(*c, back);
        return c;
    }();
    return controller;
}

std::shared_ptr<const engine::AnimatorController> Farmer() {
    static const std::shared_ptr<const engine::AnimatorController> controller = [] {
        auto stand = Clip("Stand", 2.5f, [](engine::AnimatorPose& pose, float t) {
            pose.Rotate("ArmL", {std::sin(t * kTau) * 3.0f, 0, 0});
        });
        auto walk = Clip("Walk", 0.8f, [](engine::AnimatorPose& pose, float t) {
            const float a = std::sin(t * kTau) * 30.0f;
            pose.Rotate("LegL", {a, 0, 0});
            pose.Rotate("LegR", {-a, 0, 0});
            // Each arm swings against the leg on its own side: at t = 0.25, LegL is at 30 degrees
            // and ArmL at -30.
            pose.Rotate("ArmL", {-a, 0, 0});
            pose.Rotate("ArmR", {a, 0, 0});
        });
        return Gaits("Farmer", "Walk", "Idle", stand, walk);
    }();
    return controller;
}

std::shared_ptr<const engine::AnimatorController> Sowing() {
    static const std::shared_ptr<const engine::AnimatorController> controller = [] {
        // The right arm dips into the bag and swings out; the seed leaves at the top of the swing.
        auto throwArm = [](engine::AnimatorPose& pose, float t) {
            // Rises from 0 to 1 over the first 60% of the clip and falls back over the last 40%.
            // At t = 0.3 swing is 0.5 and the arm is at -65 degrees; at t = 0.6 it peaks at -110.
            // Both ends give 0, so the throw loops smoothly.
            const float swing = t < 0.6f ? t / 0.6f : (1.0f - t) / 0.4f;
            pose.Rotate("ArmR", {-20.0f - 90.0f * swing, 0, -25.0f * swing});
        };
        auto stand = Clip("SowStand", kThrowPeriod, throwArm);
        // throwArm is captured by copy because the clip outlives this local.
        auto walk = Clip("SowWalk", kThrowPeriod, [throwArm](engine::AnimatorPose& pose, float t) {
            const float a = std::sin(t * kTau) * 26.0f;
            pose.Rotate("LegL", {a, 0, 0});
            pose.Rotate("LegR", {-a, 0, 0});
            throwArm(pose, t);
        });
        // The event falls at 0.9 * 0.6 = 0.54 s, which is the peak at t = 0.6 in throwArm; move
        // one and the other has to follow. Both clips carry it, so seed is thrown standing or
        // walking.
        for (auto* clip : {stand.get(), walk.get()})
            clip->events.push_back({kThrowPeriod * 0.6f, "InstatntiateParticles", 0});
        return Gaits("Sowing", "Walk", "Idle", stand, walk);
    }();
    return controller;
}

std::shared_ptr<const engine::AnimatorController> Wave() {
    static const std::shared_ptr<const engine::AnimatorController> controller = [] {
        auto c = std::make_shared<engine::AnimatorController>("Wave");
        // The arm stays raised at -150 degrees while the roll sways 25 degrees either way; a
        // single looping state needs no parameters or transitions.
        c->AddState("Wave", Clip("Wave", 1.2f, [](engine::AnimatorPose& pose, float t) {
                        pose.Rotate("ArmR", {-150.0f, 0, std::sin(t * kTau) * 25.0f});
                    }));
        return c;
    }();
    return controller;
}

}  // namespace FarmAnimations
