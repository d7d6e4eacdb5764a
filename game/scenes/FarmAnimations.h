#pragma once
#include <memory>

namespace engine {
class AnimatorController;
}

// The farm's procedural animations, made once and shared by every animator that uses them.
namespace FarmAnimations {

// Draught animals: "walk", "idle" and "reverse" switch between standing, walking and backing
// up. Poses the parts "LegFL", "LegFR", "LegBL", "LegBR" and "Head".
std::shared_ptr<const engine::AnimatorController> Figure();
// The rig's driver walking behind it, with the same parameters: "LegL", "LegR", "ArmR".
std::shared_ptr<const engine::AnimatorController> Driver();
// The farmer on foot: "Walk" and "Idle", as his character controller sets them.
std::shared_ptr<const engine::AnimatorController> Farmer();
// The farmer sowing: the same parameters, with a throwing arm whose clip calls
// "InstatntiateParticles" once a swing.
std::shared_ptr<const engine::AnimatorController> Sowing();
// The shopkeeper's wave, played from the start.
std::shared_ptr<const engine::AnimatorController> Wave();

// Seconds between two throws while sowing.
constexpr float kThrowPeriod = 0.9f;

}  // namespace FarmAnimations
