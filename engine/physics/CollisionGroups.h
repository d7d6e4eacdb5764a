#pragma once

namespace engine::collision_groups {

// Bullet filter groups: a pair is tested only when each side's group is in the other's mask.
// Triggers meet dynamic and kinematic bodies; static solids meet only what moves.
constexpr int kDynamic = 1;
constexpr int kStatic = 2;
constexpr int kKinematic = 4;
constexpr int kStaticTrigger = 16;
constexpr int kMovingTrigger = 32;  // a trigger carried by a rigid body

constexpr int kDynamicMask = -1;
constexpr int kStaticMask = kDynamic | kMovingTrigger;
constexpr int kKinematicMask = kDynamic | kStaticTrigger | kMovingTrigger;
constexpr int kStaticTriggerMask = kDynamic | kKinematic | kMovingTrigger;
constexpr int kMovingTriggerMask = kDynamic | kKinematic | kStatic | kStaticTrigger | kMovingTrigger;

// Tags in btCollisionObject::getUserIndex telling what its user pointer is.
constexpr int kColliderTag = 1;
constexpr int kBodyTag = 2;

}  // namespace engine::collision_groups
