/*
 * Chooses what the player should head for and turns the arrow towards it. Start picks the level's
 * target area by crop; each Update then has ChooseLead look for a nearer piece of work, a bundle
 * or a patch, and for a gate to pass on the way. Lead ranks the results: the gate's way point,
 * then the piece of work, then the target area. The radar reads Lead too, so both show the same
 * goal.
 */
#include "game/field/DirectionArrow.h"

#include <cmath>

#include "engine/core/Configured.h"
#include "engine/core/FieldCheck.h"
#include "engine/physics/BoxCollider.h"
#include "game/field/FieldGates.h"
#include "game/field/Manager.h"
#include "game/field/TransportManager.h"
#include "game/state/General.h"
#include "game/state/LevelNumbering.h"

namespace {
constexpr const char* kArrowName = "Arrow";
}

int DirectionArrow::CropOf(int level) {
    // -1 stands for a level without a crop; callers test for it before indexing.
    return LevelNumbering::IsValidLevel(level) ? LevelNumbering::CropGroup(level) : -1;
}

DirectionArrow& DirectionArrow::OfScene(const engine::Component& asking) {
    return engine::Configured::Need<DirectionArrow>(asking, engine::Configured::Named(asking, kArrowName), kArrowName);
}

std::vector<engine::FieldProblem> DirectionArrow::Missing() const {
    engine::FieldCheck check;
    // The list has two halves of kCropCount entries: field areas by crop, then storage points in
    // the same crop order.
    check.EntriesSet(targetsAreas, 2 * LevelNumbering::kCropCount, "targetsAreas");
    // Start switches on children 0 and 1 of an area, so both must exist. The size test keeps this
    // check going on a list that is too short.
    for (int crop = 0; crop < LevelNumbering::kCropCount && crop < static_cast<int>(targetsAreas.size()); ++crop)
        if (const engine::GameObject* area = targetsAreas[static_cast<size_t>(crop)].Get())
            check.Children(*area, 2, "targetsAreas[" + std::to_string(crop) + "]");
    return check.Problems();
}

engine::GameObject& DirectionArrow::StoragePoint(const int crop) const {
    return *targetsAreas.at(static_cast<size_t>(crop + LevelNumbering::kCropCount));
}

engine::GameObject& DirectionArrow::FieldMarker(const int crop) const {
    return targetsAreas.at(static_cast<size_t>(crop))->transform().GetChild(0);
}

void DirectionArrow::Start() {
    const int crop = CropOf(General::CurrentLevel);
    if (crop < 0) return;
    target = targetsAreas[static_cast<size_t>(crop)];
    target->transform().GetChild(0).SetActive(true);
    target->transform().GetChild(1).SetActive(true);
}

bool DirectionArrow::InsideField(const glm::vec3 point) const {
    const int crop = CropOf(General::CurrentLevel);
    if (crop < 0 || crop >= static_cast<int>(fieldAreas.size())) return false;
    const engine::GameObject* area = fieldAreas[static_cast<size_t>(crop)].Get();
    const engine::BoxCollider* box = area ? area->GetComponent<engine::BoxCollider>() : nullptr;
    if (!box) return false;
    // Measured in the area's own space, so a turned or scaled field still tests correctly. A box
    // of size 10 in x accepts -5 to 5; height is not tested.
    const glm::vec3 local = area->transform().InverseTransformPoint(point) - box->center;
    return std::abs(local.x) <= box->size.x * 0.5f && std::abs(local.z) <= box->size.z * 0.5f;
}

const FieldGates* DirectionArrow::Fence() const {
    const int crop = CropOf(General::CurrentLevel);
    if (crop < 0 || crop >= static_cast<int>(fieldAreas.size())) return nullptr;
    const engine::GameObject* area = fieldAreas[static_cast<size_t>(crop)].Get();
    return area ? area->GetComponent<FieldGates>() : nullptr;
}

engine::GameObject* DirectionArrow::Lead() const {
    // The way point counts only while onWay_ is set, since the object stays behind at its last
    // gate.
    if (engine::GameObject* way = wayPoint.Get(); onWay_ && way) return way;
    if (engine::GameObject* piece = lead_.Get(); piece && piece->activeInHierarchy()) return piece;
    return target.Get();
}

namespace {
float Flat(const engine::GameObject& o, glm::vec3 from) {
    const glm::vec3 d = o.transform().Position() - from;
    return std::sqrt(d.x * d.x + d.z * d.z);
}
}  // namespace

engine::GameObject* DirectionArrow::ChooseWork(const glm::vec3 from) {
    // While transport is running its answer is final: with no bundle left the result is null and
    // Lead falls back to the target area.
    if (const TransportManager* transport = TransportManager::instance.Get();
        transport && transport->isActiveAndEnabled() && !transport->flag)
        return transport->NearestBundle(from);
    const Manager* field = Manager::instance.Get();
    // Behind a fence the nearest patch picks the gate; without one the field itself is the way in.
    const FieldGates* fence = Fence();
    // With a fence and a way point, patches can be chosen from outside, because the route through
    // a gate can be shown.
    const bool inside = (fence && wayPoint.Get()) || InsideField(from);
    if (!field || !field->isActiveAndEnabled() || field->flag || !inside) return nullptr;
    engine::GameObject* nearest = field->NearestLeft(from, kUnderfoot);
    // Still last frame's choice, as ChooseLead stores the new one only after this returns. Keeping
    // it stops the arrow flicking between two patches almost equally far away. The parent test
    // below drops a bundle left over from transport.
    engine::GameObject* before = lead_.Get();
    // The patch led to so far stays while it waits, is not underfoot and is about as near.
    if (nearest && before && before != nearest && before->transform().Parent() == &field->gameObject() &&
        Manager::Unworked(*before) && Flat(*before, from) >= kUnderfoot &&
        Flat(*before, from) <= Flat(*nearest, from) + kSteadiness)
        return before;
    return nearest;
}

void DirectionArrow::ChooseLead() {
    const glm::vec3 from = transform().Position();
    lead_ = ChooseWork(from);
    // Cleared every frame, so the way point stops leading as soon as WayTo returns no step.
    onWay_ = false;
    const FieldGates* fence = Fence();
    engine::GameObject* way = wayPoint.Get();
    const engine::GameObject* goal = lead_.Get() ? lead_.Get() : target.Get();
    if (!fence || !way || !goal) return;
    if (const auto step = fence->WayTo(from, goal->transform().Position(), gate_)) {
        way->transform().SetPosition(*step);
        onWay_ = true;
    }
}

void DirectionArrow::Update() {
    ChooseLead();
    const engine::GameObject* aim = Lead();
    if (!aim) return;
    glm::vec3 goal = aim->transform().Position();
    const glm::vec3 to = goal - transform().Position();
    // Straight above or below the arrow there is no heading to keep upright; leave it as it is.
    if (to.x * to.x + to.z * to.z <= 1e-8f) return;
    // A patch or a bundle is close and on the ground: level, the arrow reads as "that way"
    // instead of nosing down at the soil.
    if (aim != target.Get()) goal.y = transform().Position().y;
    transform().LookAt(goal);
}
