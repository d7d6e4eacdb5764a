#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class FieldGates;

// The guidance arrow on the object "Arrow": points at the current crop's target, and within
// the work itself at the nearest piece of it left: the nearest bundle on a transport level
// until all are loaded, the nearest patch still to be worked. Where the crop's fence stands
// between the player and that, it leads the way through a gate instead (round the fence's
// corners to the gate, then through it), coming in and going out alike.
class DirectionArrow : public engine::Behaviour {
    TW_COMPONENT(DirectionArrow)

public:
    engine::Ref<engine::GameObject> target;                     // what the arrow points at now
    std::vector<engine::Ref<engine::GameObject>> targetsAreas;  // 0-4 field areas, 5-9 storage points, by crop
    std::vector<engine::Ref<engine::GameObject>> fieldAreas;    // by crop: the area (with its box) around the field
    // An empty object the arrow moves to the next point on the way through a fence (the area's
    // FieldGates); without one, or without gates, the arrow points straight at what it leads to.
    engine::Ref<engine::GameObject> wayPoint;

    // A field area (with its two markers) and a storage point per crop.
    std::vector<engine::FieldProblem> Missing() const override;
    // Aims at the crop's field area and shows its two markers.
    void Start() override;
    // The crop's storage point, and the first marker of its field area.
    engine::GameObject& StoragePoint(int crop) const;
    engine::GameObject& FieldMarker(int crop) const;
    // Turns the forward axis towards what it leads to, world up kept.
    void Update() override;

    // What the arrow (and the compass) lead to now: the way point while the fence stands
    // between, else a bundle left, a patch left, else `target`. Chosen each frame by Update.
    engine::GameObject* Lead() const;
    // Chooses what to lead to from where the arrow stands (see Lead).
    void ChooseLead();

    // Patches closer than this are under the vehicle and about to be worked: the arrow leads on
    // past them (metres).
    static constexpr float kUnderfoot = 3.0f;
    // A new patch must be this much nearer than the one led to before the arrow turns to it, so
    // that two patches about as near do not make it flicker (metres).
    static constexpr float kSteadiness = 1.0f;
    // Whether a point lies inside the current crop's field area (seen from above).
    bool InsideField(glm::vec3 point) const;
    // The fence of the current crop's area, or null where it has none.
    const FieldGates* Fence() const;

    // The arrow of the scene object "Arrow"; a missing one is a configuration fault of `asking`.
    static DirectionArrow& OfScene(const engine::Component& asking);
    // The crop group of a level for the arrow's targets, or -1 outside 0..24.
    static int CropOf(int level);

private:
    // The bundle or patch to work next; null for `target`.
    engine::GameObject* ChooseWork(glm::vec3 from);
    engine::Ref<engine::GameObject> lead_;  // a bundle or a patch; null while leading to `target`
    bool onWay_ = false;                    // leading to `wayPoint`
    int gate_ = -1;                         // the gate the way goes through, kept while it stays as short
};
