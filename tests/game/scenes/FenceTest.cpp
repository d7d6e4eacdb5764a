#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/anim/AnimatorSystem.h"
#include "engine/core/Paths.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/CylinderCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/store/Prefs.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Button.h"
#include "engine/vehicle/VehicleController.h"
#include "game/compass/FarmRadar.h"
#include "game/field/DirectionArrow.h"
#include "game/field/FieldGates.h"
#include "game/field/Manager.h"
#include "game/field/TransportManager.h"
#include "game/level/UIScript.h"
#include "game/scenes/FarmLayout.h"
#include "game/scenes/GamePlayScene.h"
#include "game/scenes/LevelContent.h"
#include "game/state/General.h"
#include "game/state/LevelNumbering.h"
#include "support/EngineTest.h"
#include "tests/game/scenes/ShippedGamePlayTest.h"

namespace {

using engine::GameObject;
namespace LN = LevelNumbering;

const std::filesystem::path kShipped = twtest::ShippedGamePlayTest::ShippedFarm();

// The real "GamePlay" scene with physics, frames one physics step long.
class FenceTest : public twtest::ShippedGamePlayTest {
public:
    // Drives with the forward key held for that long, and returns where the vehicle ends up.
    glm::vec3 DriveFor(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kStep + 0.5); ++i) {
            engine::Input::SimulateKey(SDLK_w, true);
            Steps(1);
            for (const auto& [a, b] : runtime_->physics()->TouchingSolids())
                for (const engine::Collider* c : {a, b})
                    if (c->gameObject().name == "Fence") touched_.insert(c->ClassName());
        }
        engine::Input::SimulateKey(SDLK_w, false);
        return Vehicle().transform().Position();
    }
    void Put(glm::vec2 at, float yaw) {
        engine::Physics::Teleport(Vehicle(), {at.x, 1.38f, at.y}, engine::Transform::EulerToQuat({0, yaw, 0}));
        Steps(2);
    }

    // Takes the vehicle a metre at a time the way the arrow points until `there` holds, checking
    // that the compass agrees with the arrow and that the way crosses the crop's fence only
    // through a gate with room for the rig. Returns the metres gone, or -1 when it never got there.
    int FollowTheArrow(glm::vec2 from, const std::function<bool(const GameObject& lead)>& there) {
        const DirectionArrow& arrow = DirectionArrow::OfScene(*UIScript::instance);
        const FarmRadar& radar = *Obj("Radar").GetComponent<FarmRadar>();
        const FieldGates& fence = *arrow.Fence();
        glm::vec2 at = from;
        for (int metres = 0; metres < 250; ++metres) {
            Put(at, 0);
            const GameObject* lead = arrow.Lead();
            if (!lead) return -1;
            EXPECT_EQ(radar.Goal(), lead) << "the compass agrees with the arrow";
            if (there(*lead)) return metres;
            const glm::vec3 goal = lead->transform().Position();
            const glm::vec2 to = glm::vec2(goal.x, goal.z) - at;
            if (glm::length(to) < 1e-3f) return -1;
            const glm::vec2 next = at + glm::normalize(to) * std::min(1.0f, glm::length(to));
            if (fence.Inside({at.x, 0, at.y}) != fence.Inside({next.x, 0, next.y})) {
                const glm::vec3 local = fence.transform().InverseTransformPoint(
                    glm::vec3((at.x + next.x) / 2, 0, (at.y + next.y) / 2));
                float off = 1e9f;  // from the middle of the nearest gate, along the fence
                for (const auto& g : fence.gates)
                    if (glm::length(glm::vec2(local.x, local.z) - g.at) < fence.gateWidth)
                        off = std::min(off, std::fabs(glm::dot(glm::vec2(local.x, local.z) - g.at,
                                                               glm::vec2(-g.inward.y, g.inward.x))));
                EXPECT_LE(off, fence.gateWidth / 2 - 2.0f) << "crossed the fence at (" << at.x << ", " << at.y
                                                           << ") from (" << from.x << ", " << from.y << ")";
            }
            at = next;
        }
        return -1;
    }

    std::set<std::string> touched_;  // the kinds of fence collider the rig touched while driving
};

// How far a vehicle and everything it carries reach out sideways from its middle, implements
// (triggers) included.
float HalfWidth(const GameObject& vehicle) {
    float reach = 0;
    std::vector<const GameObject*> todo{&vehicle};
    while (!todo.empty()) {
        const GameObject* o = todo.back();
        todo.pop_back();
        for (const GameObject* child : o->transform().Children()) todo.push_back(child);
        for (const auto* box : o->GetComponents<engine::BoxCollider>()) {
            // The body and the implements; the farmer's door beside the cart is no part of the rig.
            const bool implement = o->tag == "Plougher" || o->tag == "Sprayer" || o->tag == "Harvester";
            if (box->isTrigger && !implement) continue;
            const glm::vec3 world = o->transform().Position() +
                                    o->transform().Rotation() * (box->center * o->transform().LossyScale());
            const glm::vec3 local = vehicle.transform().InverseTransformPoint(world);
            reach = std::max(reach, std::fabs(local.x) + box->size.x * o->transform().LossyScale().x * 0.5f);
        }
    }
    return reach;
}

// Where the fence's walls leave a side open around a point on it: the free stretch's ends.
std::pair<float, float> Opening(const GameObject& fence, const FarmLayout::GateSpot& gate) {
    const int along = std::fabs(gate.inward.x) > 0.5f ? 1 : 0;
    const int across = 1 - along;
    float lo = -1e9f, hi = 1e9f;
    for (const auto* box : fence.GetComponents<engine::BoxCollider>()) {
        const glm::vec3 c = fence.transform().Position() + box->center;
        const glm::vec2 centre(c.x, c.z), half = glm::vec2(box->size.x, box->size.z) * 0.5f;
        if (std::fabs(centre[across] - gate.at[across]) > half[across] + 0.1f) continue;  // another side
        const float from = centre[along] - half[along], to = centre[along] + half[along];
        EXPECT_FALSE(from < gate.at[along] && to > gate.at[along]) << "a wall across the gate";
        if (to <= gate.at[along]) lo = std::max(lo, to);
        if (from >= gate.at[along]) hi = std::min(hi, from);
    }
    return {lo, hi};
}

TEST_F(FenceTest, EachAreaHasAGateOnBothLongSidesThatTheWidestRigTurnsThrough) {
    Play(LN::Wheat * LN::kLevelsPerCrop + LN::Watering);  // the sprayer's boom is the widest implement
    const FarmContent farm = *LoadFarmContent(kShipped).content;
    // The widest rig, and the most room a rig takes to turn about at the end of a lane: its
    // turning radius at full lock about the rear axle, plus how far its body reaches ahead of
    // that axle.
    float widest = 0, uTurn = 0;
    for (const auto& ref : UIScript::instance->tractorArr) {
        const GameObject* v = ref.Get();
        widest = std::max(widest, HalfWidth(*v) * 2);
        const auto* drive = v->GetComponent<engine::VehicleController>();
        const engine::BoxCollider* chassis = nullptr;  // the wheels sit under its corners
        for (const auto* box : v->GetComponents<engine::BoxCollider>())
            if (!box->isTrigger && !chassis) chassis = box;
        ASSERT_NE(chassis, nullptr);
        const float wheelbase = chassis->size.z * 0.7f, rearAxle = chassis->center.z - wheelbase / 2;
        float ahead = 0;
        for (const GameObject* part : v->transform().Children()) {
            const float z = part->transform().LocalPosition().z - rearAxle;
            for (const auto* box : part->GetComponents<engine::BoxCollider>())
                if (!box->isTrigger) ahead = std::max(ahead, z + box->center.z + box->size.z / 2);
            for (const auto* nose : part->GetComponents<engine::CylinderCollider>())
                ahead = std::max(ahead, z + nose->center.z + nose->radius);
        }
        uTurn = std::max(uTurn, wheelbase / std::tan(glm::radians(drive->maxSteerAngle)) + ahead);
    }
    EXPECT_GE(widest, 4.4f) << "the sprayer's boom counts";
    for (int crop = 0; crop < LN::kCropCount; ++crop) {
        SCOPED_TRACE(farm.crops[static_cast<size_t>(crop)].name);
        const GameObject& fence = *Obj(LN::CropAreaName(crop)).transform().Find("Fence");
        const auto gates = FarmLayout::Gates(farm, crop);
        EXPECT_EQ(gates[0].inward, -gates[1].inward) << "on opposite sides";
        EXPECT_LE(glm::length(gates[0].at), glm::length(gates[1].at)) << "the first faces the yard";
        glm::vec2 fieldOrigin;
        const glm::vec2 field = FarmLayout::FieldFootprint(farm, crop, fieldOrigin);
        for (const auto& gate : gates) {
            const auto [lo, hi] = Opening(fence, gate);
            EXPECT_GE(hi - lo, widest + 2 * 4.0f) << "the widest rig with 4 m to spare each side";
            // Lanes run square to the gated sides: between the field and each, room to turn about.
            const int axis = std::fabs(gate.inward.x) > 0.5f ? 0 : 1;
            const float headland = std::fabs(gate.at[axis] - fieldOrigin[axis]) - field[axis] * 0.5f;
            EXPECT_GE(headland, uTurn);
        }
        int posts = 0;
        for (const auto* round : fence.GetComponents<engine::CapsuleCollider>()) {
            EXPECT_EQ(round->friction, 0.0f);
            ++posts;
        }
        EXPECT_EQ(posts, 4) << "a round post each side of both gates";
        for (const auto* wall : fence.GetComponents<engine::BoxCollider>()) EXPECT_EQ(wall->friction, 0.0f);
    }
}

// The widest rig driven head-on at a gate post that meets its front off the middle: the round
// nose glances off it and the rig goes on through the gate. (A square front stuck at every one
// of these; 0.2 m off the middle the rig still creeps past, nearer it stops.)
TEST_F(FenceTest, ARigThatMeetsAGatePostHeadOnGlancesOffIt) {
    Play(LN::Wheat * LN::kLevelsPerCrop + LN::Watering);  // the ox team with the sprayer
    const FarmContent farm = *LoadFarmContent(kShipped).content;
    const FarmLayout::GateSpot gate = FarmLayout::Gates(farm, LN::Wheat)[0];  // on the east side, facing west
    ASSERT_EQ(gate.inward, glm::vec2(-1, 0));
    const glm::vec2 post = gate.at + glm::vec2(0, FarmLayout::kGateWidth / 2);  // its north post
    for (const float off : {0.3f, 0.6f, 1.0f, 1.3f}) {  // the post's distance from the rig's middle line
        SCOPED_TRACE("post " + std::to_string(off) + " m off the middle");
        Put({post.x + 12, post.y - off}, 270);
        touched_.clear();
        const glm::vec3 end = DriveFor(10);
        EXPECT_TRUE(touched_.count("CapsuleCollider")) << "it met the post";
        EXPECT_LT(end.x, post.x - 6) << "and went on through the gate";
        EXPECT_GT(Vehicle().GetComponent<engine::VehicleController>()->ForwardSpeed(), 1.0f) << "still moving";
    }
}

// Outside the fence the arrow and the compass lead to a gate and in through it, round the
// fence's corners where it stands between, then to the nearest patch left; from all round
// the field, the far side and the corners included.
TEST_F(FenceTest, OutsideTheFenceTheArrowLeadsInThroughAGate) {
    Play(LN::Wheat * LN::kLevelsPerCrop + LN::Harvesting);  // the level a player got lost on
    const FarmContent farm = *LoadFarmContent(kShipped).content;
    const CropContent& wheat = farm.crops[LN::Wheat];
    const glm::vec2 c = wheat.areaCentre, half = wheat.areaSize * 0.5f;
    const GameObject* field = &Manager::instance->gameObject();
    const FieldGates& fence = *DirectionArrow::OfScene(*UIScript::instance).Fence();
    const auto atWork = [&](const GameObject& lead) {
        const glm::vec3 at = Vehicle().transform().Position();
        return lead.transform().Parent() == field && fence.Inside(at);
    };
    const glm::vec2 starts[] = {
        {-35, 25},                                 // the level's start, by the yard
        c + glm::vec2(0, half.y + 10),             // beside a side without a gate
        c + glm::vec2(0, -half.y - 6),             // the other one
        c + glm::vec2(-half.x - 8, half.y + 8),    // off a far corner
        c + glm::vec2(-half.x - 15, 0),            // in line with the far gate
        c + glm::vec2(half.x + 1.5f, half.y - 3),  // hard by the fence near a corner
    };
    for (const glm::vec2& start : starts) {
        SCOPED_TRACE("from (" + std::to_string(start.x) + ", " + std::to_string(start.y) + ")");
        const int metres = FollowTheArrow(start, atWork);
        ASSERT_GE(metres, 0) << "never led in";
        // No long way round: at most the way round half the fence and in to the far side.
        EXPECT_LT(metres, 2 * (half.x + half.y) + 30);
    }
}

// A bundle behind the fence is led to through a gate, and once all are loaded the arrow leads
// out through a gate to the storage point.
TEST_F(FenceTest, OnATransportLevelTheArrowLeadsThroughAGateBothWays) {
    Play(LN::Wheat * LN::kLevelsPerCrop + LN::Transport);
    const FarmContent farm = *LoadFarmContent(kShipped).content;
    const CropContent& wheat = farm.crops[LN::Wheat];
    const FieldGates& fence = *DirectionArrow::OfScene(*UIScript::instance).Fence();
    const GameObject* level = &TransportManager::instance->gameObject();
    const int toBundle = FollowTheArrow(
        wheat.areaCentre + glm::vec2(0, wheat.areaSize.y / 2 + 8), [&](const GameObject& lead) {
            return lead.transform().Parent() == level && fence.Inside(Vehicle().transform().Position());
        });
    EXPECT_GE(toBundle, 0) << "never led in to a bundle";
    // Load every bundle, then from the middle of the field out to the shed.
    for (GameObject* bundle : level->transform().Children())
        if (bundle->activeSelf()) Put({bundle->transform().Position().x, bundle->transform().Position().z}, 0);
    ASSERT_TRUE(TransportManager::instance->flag);
    const GameObject& storage = Obj("targetsAreas5");
    const int toShed = FollowTheArrow(wheat.areaCentre, [&](const GameObject& lead) { return &lead == &storage; });
    EXPECT_GE(toShed, 0) << "never led out to the storage point";
    EXPECT_FALSE(fence.Inside(Vehicle().transform().Position()));
}

// On a seeding level the cart stops on the road just outside the gate the road comes to, and the
// farmer steps down just inside it facing the field: no drive round the headland to a corner.
TEST(FenceLayout, TheSowingSpotIsAtTheNearGate) {
    const FarmContent farm = *LoadFarmContent(kShipped).content;
    for (int crop = 0; crop < LN::kCropCount; ++crop) {
        const CropContent& c = farm.crops[static_cast<size_t>(crop)];
        SCOPED_TRACE(c.name);
        const FarmLayout::GateSpot gate = FarmLayout::Gates(farm, crop)[0];
        const glm::vec2 across(-gate.inward.y, gate.inward.x);
        const glm::vec2 stop = c.seedingTrigger.position - gate.at, step = c.fieldFarmer.position - gate.at;
        EXPECT_LT(std::fabs(glm::dot(stop, across)), 1.0f) << "the cart in line with the gate";
        EXPECT_GE(-glm::dot(stop, gate.inward), 2.0f) << "on the road outside";
        EXPECT_LE(-glm::dot(stop, gate.inward), 4.0f);
        EXPECT_LT(std::fabs(glm::dot(step, across)), 1.0f) << "the farmer in line with the gate";
        EXPECT_GE(glm::dot(step, gate.inward), 2.0f) << "inside the fence";
        EXPECT_LE(glm::dot(step, gate.inward), 4.0f);
        const float yaw = glm::radians(c.fieldFarmer.yaw);
        EXPECT_GT(glm::dot(glm::vec2(std::sin(yaw), std::cos(yaw)), gate.inward), 0.99f) << "facing the field";
    }
}

// The ox team with the sprayer, held at full throttle on a slant into the wheat area's north
// fence, slides along it rather than sticking.
TEST_F(FenceTest, ARigThatMeetsTheFenceSlidesAlongIt) {
    Play(LN::Wheat * LN::kLevelsPerCrop + LN::Watering);
    const FarmContent farm = *LoadFarmContent(kShipped).content;
    const CropContent& wheat = farm.crops[LN::Wheat];
    const float north = wheat.areaCentre.y + wheat.areaSize.y / 2;  // the fence line, z
    // Outside the north side, heading west and 25 degrees in towards the fence.
    const glm::vec2 start(wheat.areaCentre.x + 12, north + 5);
    Put(start, 270 - 25);
    const glm::vec3 end = DriveFor(8);
    EXPECT_EQ(touched_, std::set<std::string>{"BoxCollider"});
    EXPECT_LT(end.z, north + 2.5f) << "it reached the fence";
    EXPECT_GT(end.z, north) << "and stayed out";
    EXPECT_LT(end.x, start.x - 12) << "it slid on along the fence";
    const auto* drive = Vehicle().GetComponent<engine::VehicleController>();
    EXPECT_GT(drive->ForwardSpeed(), 1.0f) << "still moving at the end";
}

}  // namespace
