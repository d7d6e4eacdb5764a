/*
 * Turns a level's content into scene objects: a field of patches or a set of bundles, the spot
 * where an implement may stand, and the start marker. BuildLevelParents creates the two roots that
 * BuildFarmLevel then hangs its objects under, so it has to run first. A field level goes from
 * FieldLevel through Patch to Half, each adding its children to the object it is given. Level
 * objects and machine areas are left inactive. BuildFarmLevel also appends to lists that are read
 * by level number, so the levels must be built once each, in rising order from 0.
 */
#include "game/scenes/FarmLevels.h"

#include <cmath>
#include <string>

#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/TweenScale.h"
#include "game/field/Manager.h"
#include "game/field/PatchTrigger.h"
#include "game/field/TransportManager.h"
#include "game/level/LevelClock.h"
#include "game/level/UIScript.h"
#include "game/scenes/FarmCropModels.h"
#include "game/scenes/FarmModels.h"
#include "game/scenes/GamePlayParts.h"
#include "game/scenes/SceneKit.h"
#include "game/state/LevelNumbering.h"
#include "game/vehicles/EnableRespectiveMachine.h"

namespace {

using engine::GameObject;
using FarmCropModels::MeshPtr;
using kit::Rgb;
namespace LN = LevelNumbering;

// A marker's position is a ground point, so its y is the world's z. Yaw 0 looks along +Z and yaw
// 90 along +X: 11 m ahead of (2, 5) at yaw 90 is (13, 0, 5).
glm::vec3 Ahead(const GroundMarker& m, float metres) {
    const float yaw = glm::radians(m.yaw);
    return {m.position.x + std::sin(yaw) * metres, 0, m.position.y + std::cos(yaw) * metres};
}

// One half of a patch: the crop, shoots, tufts or ridges its job starts from, with the scale
// tween that watering (growing) and harvesting (cutting) play.
void Half(GameObject* patch, float x, int job, int crop) {
    // Any job that is not ploughing, seeding or watering ends in the last branch and gets ripe
    // plants.
    MeshPtr mesh = job == LN::Ploughing  ? FarmCropModels::Tufts()
                   : job == LN::Seeding  ? FarmCropModels::FurrowHalf()
                   : job == LN::Watering ? FarmCropModels::Seedlings(crop)
                                         : FarmCropModels::Plants(crop);
    GameObject* half = kit::Prop(x < 0 ? "HalfA" : "HalfB", patch, mesh, FarmModels::Painted(), {x, 0, 0});
    half->GetComponent<engine::MeshRenderer>()->coarser = FarmCropModels::CoarserLooks(mesh);
    auto* tween = half->AddComponent<engine::TweenScale>();
    tween->style = engine::TweenStyle::Once;
    // Only watering and harvesting set a range; for the other jobs the tween keeps its default
    // values.
    if (job == LN::Watering) {  // shoots spring up once watered
        tween->from = glm::vec3(0.3f);
        tween->to = glm::vec3(1.0f);
        tween->duration = 1.6f;
        tween->ease = engine::TweenEase::EaseOut;
    } else if (job == LN::Harvesting) {  // the crop falls to stubble
        tween->from = glm::vec3(1.0f);
        // Height alone shrinks, to 8 percent, so a plant 1 m tall ends 8 cm high on the same
        // footprint.
        tween->to = {1.0f, 0.08f, 1.0f};
        tween->duration = 0.9f;
        tween->ease = engine::TweenEase::EaseIn;
    }
    // The tween is off at first, so its starting size is set by hand; without this, shoots would
    // stand full grown until watered and then jump down to 0.3.
    half->transform().SetLocalScale(tween->from);
    tween->SetEnabled(false);
}

// Both looks exist from the start: the worked one on the patch's own renderer, hidden, and the
// unworked one on the two child halves. They can therefore be switched separately.
void Patch(GameObject* level, glm::vec3 at, float scale, int job, int crop) {
    GameObject* patch = kit::Empty("Patch", level, at);
    // Width and depth follow the patch size while heights stay as modelled: a 6 m patch has scale
    // 1.5, yet its crop is no taller.
    patch->transform().SetLocalScale({scale, 1, scale});
    auto* box = patch->AddComponent<engine::BoxCollider>();
    box->isTrigger = true;
    // The size is in the patch's own units, so it grows with the scale. At scale 1 the trigger is
    // 3.9 m wide on a 4 m pitch, which leaves 0.1 m between neighbours.
    box->size = {FarmCropModels::kPatch - 0.1f, 1.2f, FarmCropModels::kPatch - 0.1f};
    box->center = {0, 0.6f, 0};
    patch->AddComponent<PatchTrigger>();
    auto* worked = patch->AddComponent<engine::MeshRenderer>();
    worked->mesh = job == LN::Ploughing  ? FarmCropModels::Furrows()
                   : job == LN::Seeding  ? FarmCropModels::SownBed()
                   : job == LN::Watering ? FarmCropModels::WetSoil()
                                         : FarmCropModels::Stubble(crop);
    worked->coarser = FarmCropModels::CoarserLooks(worked->mesh);
    worked->sharedMaterial = FarmModels::Painted();
    worked->SetEnabled(false);  // the worked look shows once the patch is done
    Half(patch, -1, job, crop);
    Half(patch, 1, job, crop);
}

void FieldLevel(GamePlayParts& parts, GameObject* level, const FieldLayout& field, int job, int crop) {
    auto* manager = level->AddComponent<Manager>();
    manager->SeederMat = FarmCropModels::SownMaterial();
    manager->pBar = parts.pBar;
    manager->sBar = parts.sBar;
    const float scale = field.patchSize / FarmCropModels::kPatch;
    for (int r = 0; r < field.rows; ++r)
        for (int c = 0; c < field.columns; ++c) {
            // Centres the grid on the field's origin: five columns of 4 m lie at -8, -4, 0, 4 and
            // 8, four columns at -6, -2, 2 and 6.
            const glm::vec2 offset((c - (field.columns - 1) * 0.5f) * field.patchSize,
                                   (r - (field.rows - 1) * 0.5f) * field.patchSize);
            Patch(level, {field.origin.x + offset.x, 0, field.origin.y + offset.y}, scale, job, crop);
        }
}

void TransportLevel(GamePlayParts& parts, GameObject* level, const LevelContent& content, int crop) {
    for (const glm::vec2& at : content.bundles) {
        // The yaw comes from the position, so bales look scattered but lie the same way in every
        // run: one at (3, 5) is turned 37 * 8 = 296 degrees.
        GameObject* bundle = kit::Empty("Bundle", level, {at.x, 0, at.y}, {0, 37.0f * (at.x + at.y), 0});
        bundle->tag = "Bundles";
        // The pick-up reaches a good way round the bale, as the attach zone does round an
        // implement: a rig that turns slowly has to pass near it, not run it over.
        auto* box = bundle->AddComponent<engine::BoxCollider>();
        box->isTrigger = true;
        box->size = {8, 2, 8};
        box->center = {0, 1, 0};
        kit::Prop("Look", bundle, FarmCropModels::Bundle(crop), FarmModels::Painted());
    }
    auto* transport = level->AddComponent<TransportManager>();
    // The loads belong to the shared trailer, not to this level, so transport levels built from
    // the same parts refer to the same objects.
    for (GameObject* load : parts.trailerLoads) transport->trailers.emplace_back(load);
}

// The level's machine area: the standing harvester on harvest levels, an empty spot otherwise.
void MachineArea(GamePlayParts& parts, int level, const LevelContent& content) {
    GameObject* area = kit::Empty("MachineArea" + std::to_string(level), parts.ui->machineAreaParent.Get());
    if (LN::JobOf(level) == LN::Harvesting) {
        // Stands 11 m in front of the start and is turned by 180 degrees, so it faces the arriving
        // rig.
        const glm::vec3 at = Ahead(content.start, 11);
        GameObject* harvester = kit::Prop("Harvester", area, FarmModels::Header(), FarmModels::Painted(), at,
                                          {0, content.start.yaw + 180, 0});
        harvester->tag = "Machine";
        auto* box = harvester->AddComponent<engine::BoxCollider>();
        box->size = {3.6f, 1.3f, 1.4f};
        box->center = {0, 0.65f, 0};
        // A generous zone round it where the attach button is offered: 3 m each way.
        GameObject* zone = kit::Empty("AttachZone", harvester);
        zone->tag = EnableRespectiveMachine::kAttachZoneTag;
        auto* reach = zone->AddComponent<engine::BoxCollider>();
        reach->isTrigger = true;
        // Adding 6 to width and depth gives 3 m on either side: 3.6 by 1.4 m becomes 9.6 by 7.4 m.
        reach->size = box->size + glm::vec3(6, 2, 6);
        reach->center = {0, 1.3f, 0};
        // The pad hangs on the area rather than on the harvester, so it does not move along with
        // it. Lifted by half its 0.1 m thickness, it rests on the ground.
        kit::Prop("Pad", area, engine::Mesh::Box({6, 0.1f, 4}), kit::Colour("Concrete", Rgb(176, 172, 164)),
                  at + glm::vec3(0, 0.05f, 0), {0, content.start.yaw, 0});
    } else {
        kit::Empty("Spot", area, Ahead(content.start, 11));
    }
    area->SetActive(false);
}

}  // namespace

void BuildLevelParents(GamePlayParts& parts) {
    parts.ui->LevelsParent = kit::Empty("LevelsParent");
    parts.ui->machineAreaParent = kit::Empty("machineAreaParent");
}

void BuildFarmLevel(GamePlayParts& parts, int level) {
    const LevelContent& content = parts.farm->levels[static_cast<size_t>(level)];
    const int crop = LN::CropGroup(level), job = LN::JobOf(level);
    UIScript& ui = *parts.ui;

    GameObject* object = kit::Empty("Level" + std::to_string(level), ui.LevelsParent.Get());
    // The presence of a field decides the kind of level, not the job number.
    if (content.field)
        FieldLevel(parts, object, *content.field, job, crop);
    else
        TransportLevel(parts, object, content, crop);
    object->SetActive(false);
    MachineArea(parts, level, content);

    // The marker has no parent, so switching the level object off does not switch the marker off.
    GameObject* marker = kit::Empty("POS" + std::to_string(level), nullptr,
                                    {content.start.position.x, 0, content.start.position.y}, {0, content.start.yaw, 0});
    // These four lists get one entry per call and must stay in step: building level 3 before level
    // 2 would put its time limit at index 2.
    ui.POS.emplace_back(marker);
    ui.objTextArray.push_back(content.objective);
    ui.scoreArray.push_back(content.coins);
    parts.clock->timeLimitArray.push_back(content.timeLimit);
}
