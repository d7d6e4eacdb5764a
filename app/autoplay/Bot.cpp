#include "app/autoplay/Bot.h"

#include <algorithm>
#include <cmath>

#include "engine/character/ThirdPersonCharacter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "game/state/LevelNumbering.h"

namespace tillwick::autoplay {

namespace {

// A person's pace, in seconds of real time rather than frames, so the bot looks and clicks at the
// same moments at any frame rate (these are whole numbers of frames at 30, 60 and 120 fps).
constexpr double kClickPause = 1.0 / 6;  // between clicks
constexpr double kLookEvery = 1.0 / 15;  // between readings of the buttons and dialogs: the reaction time
constexpr double kPaceEpsilon = 1e-6;    // frame times summed land a hair short of a moment

std::string Num(int n) { return std::to_string(n); }

}  // namespace

Bot::Bot(WorldView& view, Controls& controls, std::vector<int> levels, int vehicle)
    : view_(view), controls_(controls), levels_(std::move(levels)), wantVehicle_(vehicle) {
    controls_.Connect();
}

std::optional<LevelResult> Bot::TakeResult() {
    auto r = result_;
    result_.reset();
    return r;
}

bool Bot::Press(const char* button) {
    if (engine::Time::RealTime() + kPaceEpsilon < clickReadyAt_ || !looking_) return false;
    const auto point = view_.ButtonPoint(button);
    if (!point) return false;
    controls_.Click(*point);
    clickReadyAt_ = engine::Time::RealTime() + kClickPause;
    return true;
}

void Bot::Think(float dt) {
    controls_.BeginFrame();
    const double now = engine::Time::RealTime();
    // Looks fall on whole multiples of the interval, the same moments at every frame rate.
    const auto slot = static_cast<int64_t>(std::floor((now + kPaceEpsilon) / kLookEvery));
    looking_ = slot != lookSlot_;
    lookSlot_ = slot;
    if (Done()) {
        controls_.Idle();
        return;
    }
    // A full-screen ad covers the game: close it once it lets itself be closed.
    if (looking_) adShown_ = view_.IsShown("TestAdCover");
    if (adShown_) {
        controls_.Idle();
        Say("waiting for the ad to end");
        Press("TestAdClose");
        return;
    }
    if (view_.SceneSerial() == leftScene_) {
        controls_.Idle();
        Say("waiting for the next screen");
        return;
    }
    if (view_.SceneName() == "GamePlay")
        PlayLevel(dt);
    else
        Menus();
}

void Bot::Menus() {
    inLevel_ = false;
    controls_.Idle();
    const int level = CurrentLevel();
    const std::string scene = view_.SceneName();
    if (scene == "Splash") {
        Say("accepting the privacy prompt");
        Press("btn_close");
        return;
    }
    if (scene != "Menu") return;
    Say("choosing level " + Num(level));
    if (chosenLevel_ == level && Press("btn_missionPlay")) return;
    if (Press(("Level" + Num(level)).c_str())) {
        chosenLevel_ = level;
        return;
    }
    if (Press(("Crop" + Num(LevelNumbering::CropGroup(level))).c_str())) return;
    if (Garage()) return;
    if (Press("nextBtn")) return;  // the garage opens on vehicle 0, which is owned
    Press("btn_play");
}

bool Bot::Garage() {
    if (wantVehicle_ <= 0 || !looking_ || !(view_.IsShown("nextBtn") || view_.IsShown("buyBtn"))) return false;
    if (view_.IsShown("cashDialog")) {
        wantVehicle_ = 0;  // the coins do not reach: play with what is owned
        Press("btn_ok");
        return true;
    }
    if (view_.IsShown("buyConfirm")) {
        Say("confirming the purchase");
        Press("btn_buyConfirm");
        return true;
    }
    const std::string card = "Spec" + Num(wantVehicle_);
    if (!view_.IsShown(card)) {
        Say("stepping to vehicle " + Num(wantVehicle_));
        Press("btn_right");
        return true;
    }
    Say("choosing vehicle " + Num(wantVehicle_));
    if (Press("buyBtn")) return true;
    if (Press("nextBtn")) {
        wantVehicle_ = 0;
        return true;
    }
    return true;
}

void Bot::StartLevel() {
    inLevel_ = true;
    ended_ = false;
    chosenLevel_ = -1;
    sight_ = {};
    vehicleSeen_ = -1;
    area_.reset();
    plan_ = {};
    lane_ = 0;
    passes_ = 0;
    pilot_.SetPath({});
    stillFor_ = reverseFor_ = 0;
    touchingFence_ = false;
    guide_ = false;
    clearOfFence_ = 1e9f;
    fenceContacts_ = reversals_ = 0;
    fenceSeconds_ = 0;
    speed_ = 0;
    Look(CurrentLevel());
    if (engine::GameObject* v = Vehicle()) lastPos_ = WorldView::Ground(v->transform().Position());
    lastStep_ = engine::Time::FixedTime();
}

void Bot::Look(int level) {
    Sight s;
    for (int i = 0; i < 8 && !s.vehicle.Get(); ++i) {
        s.vehicle = view_.Shown("tractorArr" + Num(i));
        if (s.vehicle.Get()) vehicleSeen_ = i;
    }
    s.farmer = view_.Shown(engine::ThirdPersonCharacter::kObjectName);
    s.camera = view_.Shown("fCam");
    static const char* const kImplements[] = {"Plougher", "", "Sprayer", "Harvester", ""};
    if (const char* tag = kImplements[LevelNumbering::JobOf(level)]; *tag) {
        const auto shown = view_.AllTagged(tag);
        if (!shown.empty()) s.implement = shown.front();
    }
    s.door = view_.Shown("doorTriggObj");
    s.shop = view_.Shown("ShopTrigger");
    s.sowing = view_.Shown("seedingTrigg");
    if (const auto standing = view_.AllTagged("Machine"); !standing.empty()) s.machine = standing.front();
    for (engine::GameObject* b : view_.AllTagged("Bundles"))
        s.bundles.push_back(WorldView::Ground(b->transform().Position()));
    // Which storage point the arrow shows: the one nearest its pointing direction.
    if (engine::GameObject* arrow = view_.Shown("Arrow")) {
        const glm::vec2 from = WorldView::Ground(arrow->transform().Position());
        const glm::vec2 pointing = WorldView::Heading(*arrow);
        float bestCos = -2;
        for (engine::GameObject* p : view_.AllTagged("StoragePoint")) {
            const glm::vec2 at = WorldView::Ground(p->transform().Position());
            const glm::vec2 d = at - from;
            const float c = glm::length(d) > 1e-3f ? glm::dot(glm::normalize(d), pointing) : 1.0f;
            if (c > bestCos) bestCos = c, s.storage = at;
        }
    }
    if (!area_) area_ = SeeArea(level);
    for (const char* dialog :
         {"dia_success", "dia_failed", "rateUsPopup", "dia_note", "dia_pause", "dia_settings", "objective"})
        s.dialog = s.dialog || view_.IsShown(dialog);
    sight_ = std::move(s);
}

std::optional<FieldArea> Bot::SeeArea(int level) const {
    // The crop's fenced area: where its ground lies, and the gap the fence leaves for the gate.
    engine::GameObject* field = view_.Shown(LevelNumbering::CropAreaName(LevelNumbering::CropGroup(level)));
    auto* box = field ? field->GetComponent<engine::BoxCollider>() : nullptr;
    if (!box) return std::nullopt;
    const glm::vec3 c = field->transform().Position() + box->center;
    const glm::vec2 centre = WorldView::Ground(c), half = glm::vec2(box->size.x, box->size.z) * 0.5f + 1.0f;
    std::vector<std::pair<glm::vec2, glm::vec2>> walls;
    for (engine::GameObject* fence : view_.AllNamed("Fence"))
        if (fence->transform().Parent() == field)
            for (auto* wall : fence->GetComponents<engine::BoxCollider>())
                walls.emplace_back(WorldView::Ground(fence->transform().Position() + wall->center),
                                   glm::vec2(wall->size.x, wall->size.z));
    if (auto seen = FieldArea::FromWalls(centre, half, walls)) return seen;
    // No gap to be seen: the side where the guidance arrow points in.
    engine::GameObject* arrow = view_.Shown("Arrow");
    if (!arrow) return std::nullopt;
    return FieldArea::Seen(centre, half, WorldView::Ground(arrow->transform().Position()), WorldView::Heading(*arrow));
}

void Bot::PlayLevel(float dt) {
    const int level = CurrentLevel();
    if (!inLevel_ || view_.SceneSerial() != levelScene_) {
        levelScene_ = view_.SceneSerial();
        StartLevel();
    }
    dt_ = dt;
    if (looking_) Look(level);
    if (sight_.dialog) {
        controls_.Idle();
        if (!looking_) return;
        if (view_.IsShown("dia_success")) {
            if (!ended_) {
                result_ = LevelResult{level,
                                      true,
                                      view_.TextOf("countdownText").value_or(""),
                                      view_.TextOf("TotalEarning").value_or(""),
                                      vehicleSeen_,
                                      fenceContacts_,
                                      fenceSeconds_,
                                      reversals_};
                ended_ = true;
                tries_ = 0;
            }
            Say("pressing Next");
            if (Press("btn_next")) {
                ++next_;
                inLevel_ = false;
                leftScene_ = levelScene_;
            }
        } else if (view_.IsShown("dia_failed")) {
            if (!ended_) {
                result_ = LevelResult{level,
                                      false,
                                      view_.TextOf("countdownText").value_or(""),
                                      "",
                                      vehicleSeen_,
                                      fenceContacts_,
                                      fenceSeconds_,
                                      reversals_};
                ended_ = true;
                ++tries_;
            }
            if (tries_ >= 2) {
                next_ = levels_.size();  // the later levels stay locked: the campaign ends here
                return;
            }
            Say("trying again");
            if (Press("btn_failRestart")) {
                inLevel_ = false;
                leftScene_ = levelScene_;
            }
        } else if (view_.IsShown("objective")) {
            Say("reading the objective");
            Press("btn_okay");
        } else {
            Say("closing a dialog");
            Press("btn_noThanks") || Press("btn_noteOk") || Press("btn_settingsBack") || Press("btn_resume");
        }
        return;
    }
    if (looking_) guide_ = view_.IsShown("Guide1Panel") || view_.IsShown("Guide2Panel");
    if (guide_) {
        // A guide covers the level and holds the rig: read it, press its OK, and only then drive.
        controls_.Idle();
        stillFor_ = 0;
        if (looking_) Press("btn_guide1Ok") || Press("btn_guide2Ok");
        return;
    }

    // How fast the body in play moves. Bodies move only in the fixed physics steps, so the
    // distance is measured over the steps' game time: over the frame's time, a frame without a
    // step would read as standing and one with two as double speed, and the reading (and so
    // the driving) would depend on the frame rate.
    engine::GameObject* body = sight_.farmer.Get();
    if (!body) body = Vehicle();
    const double stepped = engine::Time::FixedTime();
    if (body && stepped > lastStep_) {
        const glm::vec2 p = WorldView::Ground(body->transform().Position());
        speed_ = glm::dot(p - lastPos_, WorldView::Heading(*body)) / static_cast<float>(stepped - lastStep_);
        lastPos_ = p;
    }
    lastStep_ = stepped;
    CountFenceContacts(dt);
    switch (LevelNumbering::JobOf(level)) {
        case LevelNumbering::Seeding: Seeding(); break;
        case LevelNumbering::Harvesting: Harvest(); break;
        case LevelNumbering::Transport: Transport(); break;
        default: FieldWork(); break;
    }
    Unstick(dt);
}

engine::GameObject* Bot::Vehicle() const { return sight_.vehicle.Get(); }

std::vector<glm::vec2> Bot::OpenPatches() const {
    std::vector<glm::vec2> open;
    for (engine::GameObject* p : view_.AllNamed("Patch"))
        if (!WorldView::LooksWorked(*p)) open.push_back(WorldView::Ground(p->transform().Position()));
    return open;
}

void Bot::NextLane() {
    const auto open = OpenPatches();
    while (++lane_ < plan_.lanes.size()) {
        const auto& covers = plan_.lanes[lane_].covers;
        const bool needed = std::any_of(covers.begin(), covers.end(), [&open](glm::vec2 c) {
            return std::any_of(open.begin(), open.end(), [c](glm::vec2 o) { return glm::length(o - c) < 0.5f; });
        });
        if (needed) {
            pilot_.SetPath(plan_.lanes[lane_].path);
            return;
        }
    }
}

void Bot::FieldWork() {
    engine::GameObject* vehicle = Vehicle();
    engine::GameObject* implement = sight_.implement.Get();
    if (!vehicle || !implement) {
        controls_.Idle();
        return;
    }
    const glm::vec2 at = WorldView::Ground(vehicle->transform().Position());
    if (lane_ >= plan_.lanes.size()) {
        if (!looking_) return;  // a new plan needs a look at the field
        const auto open = OpenPatches();
        if (open.empty()) {
            controls_.Drive(0, 0, 1);
            return;
        }
        const float behind = glm::dot(at - WorldView::Ground(implement->transform().Position()),
                                      WorldView::Heading(*vehicle));
        // Lanes square to the gate's side: the first one starts straight in from the gate.
        const bool outside = area_ && !area_->Contains(at);
        const FieldArea::Gate* gate = area_ ? &area_->GateFor(at, area_->centre) : nullptr;
        const glm::vec2 from = outside ? gate->at + gate->inward * FieldArea::kApproach : at;
        plan_ = FieldPlan::Cover(open, behind, 4.0f, from,
                                 gate ? std::optional<glm::vec2>(gate->inward) : std::nullopt);
        lane_ = 0;
        ++passes_;
        auto& first = plan_.lanes[0].path;
        if (outside) {  // round the fence to the gate, in through it, then on a slant to the first lane
            const glm::vec2 approach = gate->at - gate->inward * FieldArea::kApproach;
            std::vector<glm::vec2> way{at};
            const auto round = area_->AroundFence(at, approach);
            way.insert(way.end(), round.begin(), round.end());
            way.insert(way.end(), {approach, gate->at});
            first.insert(first.begin(), way.begin(), way.end());
        }
        pilot_.SetPath(first);
    }
    Say("working lane " + Num(static_cast<int>(lane_) + 1) + " of " + Num(static_cast<int>(plan_.lanes.size())) +
        ", pass " + Num(passes_));
    DrivePath(3.5f);
    if (pilot_.Arrived()) NextLane();
}

void Bot::Harvest() {
    if (sight_.implement.Get()) {                                    // the header is on the vehicle
        if (looking_ && view_.IsShown("btnDown")) Press("btnDown");  // lower it to cut
        FieldWork();
        return;
    }
    if (Press("btnAttach")) return;
    engine::GameObject* standing = sight_.machine.Get();
    if (!standing) {
        controls_.Idle();
        return;
    }
    Say("driving to the harvester");
    DriveTo(WorldView::Ground(standing->transform().Position()), 1.5f);
}

void Bot::Transport() {
    engine::GameObject* vehicle = Vehicle();
    if (!vehicle) return;
    const glm::vec2 at = WorldView::Ground(vehicle->transform().Position());
    if (!sight_.bundles.empty()) {
        glm::vec2 best = sight_.bundles.front();
        for (const glm::vec2& b : sight_.bundles)
            if (glm::length(b - at) < glm::length(best - at)) best = b;
        Say("loading bundles, " + Num(static_cast<int>(sight_.bundles.size())) + " left");
        DriveTo(best, 3.0f);
        return;
    }
    // Every bundle is loaded: the arrow shows the storage point to drive to.
    if (!sight_.storage) return;
    Say("delivering to the storage point the arrow shows");
    DriveTo(*sight_.storage, 4.0f);
}

void Bot::Seeding() {
    engine::GameObject* farmer = sight_.farmer.Get();
    if (farmer && sight_.door.Get()) {
        if (Press("doorBtn")) return;
        Say("walking to the cart");
        const glm::vec2 target = WorldView::Ground(sight_.door->transform().Position());
        if (pilot_.path().empty() || glm::length(pilot_.path().back() - target) > 1.0f) pilot_.SetPath({target});
        WalkPath();
        return;
    }
    if (farmer) {
        if (lane_ >= plan_.lanes.size()) {
            if (!looking_) return;
            const auto open = OpenPatches();
            if (open.empty()) {
                controls_.Idle();
                return;
            }
            plan_ = FieldPlan::Cover(open, -1.5f, 1.0f, WorldView::Ground(farmer->transform().Position()));
            lane_ = 0;
            ++passes_;
            pilot_.SetPath(plan_.lanes[0].path);
        }
        Say("sowing lane " + Num(static_cast<int>(lane_) + 1) + " of " + Num(static_cast<int>(plan_.lanes.size())));
        WalkPath();
        if (pilot_.Arrived()) NextLane();
        return;
    }
    if (engine::GameObject* shop = sight_.shop.Get()) {
        Say("driving to the seed shop");
        DriveTo(WorldView::Ground(shop->transform().Position()), 3.0f);
        return;
    }
    if (engine::GameObject* sowing = sight_.sowing.Get()) {
        Say("driving to the field");
        DriveTo(WorldView::Ground(sowing->transform().Position()), 3.5f);
        return;
    }
    Say("waiting at the shop");
    controls_.Drive(0, 0, 1);
}

void Bot::DriveTo(glm::vec2 target, float cruise) {
    engine::GameObject* vehicle = Vehicle();
    if (!vehicle) return;
    const glm::vec2 at = WorldView::Ground(vehicle->transform().Position());
    const glm::vec2 heading = WorldView::Heading(*vehicle);
    const bool newTarget = pilot_.path().size() < 2 || glm::length(pilot_.path().back() - target) > 0.5f;
    if (newTarget || pilot_.Arrived() || jammed_) {
        jammed_ = false;  // after backing out of a jam, a fresh line from where the vehicle is
        std::vector<glm::vec2> path{at};
        // A target missed, or close beside the vehicle, lies inside its turning circle: run out
        // straight first and come back at it from a distance.
        const glm::vec2 to = target - at;
        const bool aside = glm::length(to) < 9.0f && std::fabs(Pilot::SteerAngle(heading, to)) > glm::radians(60.0f);
        if ((!newTarget && pilot_.Arrived()) || aside) {
            glm::vec2 runOut = at + heading * 16.0f;
            // Inside the fence the run-out stays well clear of it, so the turn back has room.
            if (area_ && area_->Contains(at)) {
                const glm::vec2 room = glm::max(area_->half - 8.0f, glm::vec2(0));
                runOut = glm::clamp(runOut, area_->centre - room, area_->centre + room);
            }
            path.push_back(runOut);
        }
        if (area_) {
            const auto way = area_->Route(path.back(), target);  // through the gate when the fence is between
            path.insert(path.end(), way.begin(), way.end());
        } else {
            path.push_back(target);
        }
        pilot_.SetPath(path);
    }
    DrivePath(cruise, std::clamp(glm::length(target - at), 4.0f, 8.0f));
}

void Bot::DrivePath(float cruise, float lookAhead) {
    engine::GameObject* vehicle = Vehicle();
    if (!vehicle) return;
    Pilot::Tuning t;
    t.cruise = cruise;
    t.lookAhead = lookAhead;
    pilot_.SetTuning(t);
    const GroundPose pose{WorldView::Ground(vehicle->transform().Position()), WorldView::Heading(*vehicle)};
    DriveCommand c = pilot_.Steer(pose, speed_);
    if (reverseFor_ > 0) {
        controls_.Drive(-c.steer, 0, 1);  // backs out, wheels the other way
        return;
    }
    if (c.throttle > 0 && std::fabs(speed_) < 0.3f)
        stillFor_ += dt_;
    else
        stillFor_ = 0;
    controls_.Drive(c.steer, c.throttle, c.brake);
}

void Bot::WalkPath() {
    Pilot::Tuning walking;
    walking.lookAhead = 1.5f;
    walking.arrive = 0.8f;
    pilot_.SetTuning(walking);
    engine::GameObject* farmer = sight_.farmer.Get();
    engine::GameObject* camera = sight_.camera.Get();
    if (!farmer) return;
    const glm::vec2 at = WorldView::Ground(farmer->transform().Position());
    const auto aim = pilot_.Aim(at);
    if (!aim) {
        controls_.Walk({0, 0});
        return;
    }
    const glm::vec2 to = *aim - at;
    glm::vec2 dir = glm::length(to) > 1e-3f ? glm::normalize(to) : glm::vec2(0);
    // Walked into something (the parked cart): step aside for a moment, then carry on.
    if (sidestepFor_ > 0) {
        sidestepFor_ -= dt_;
        dir = glm::vec2(-dir.y, dir.x) * sidestepSide_;
    } else if (std::fabs(speed_) < 0.2f) {
        stillFor_ += dt_;
        if (stillFor_ > 1.0f) {
            stillFor_ = 0;
            sidestepFor_ = 1.2f;
            sidestepSide_ = -sidestepSide_;
        }
    } else {
        stillFor_ = 0;
    }
    const glm::vec2 forward = camera ? WorldView::Heading(*camera) : glm::vec2(0, 1);
    const glm::vec2 right(forward.y, -forward.x);
    controls_.Walk({glm::dot(dir, right), glm::dot(dir, forward)});
}

void Bot::CountFenceContacts(float dt) {
    // The rig (the vehicle's body carries its implements) or the farmer, whichever is in play.
    bool touching = false;
    for (engine::GameObject* body : {sight_.farmer.Get(), Vehicle()})
        touching = touching || (body && view_.Touches(*body, "Fence"));
    // A touch that follows the last within half a second is the same contact, grazing on.
    constexpr float kSameContact = 0.5f;
    if (touching) {
        if (!touchingFence_ && clearOfFence_ >= kSameContact) ++fenceContacts_;
        fenceSeconds_ += dt;
        clearOfFence_ = 0;
    } else {
        clearOfFence_ += dt;
    }
    touchingFence_ = touching;
}

void Bot::Unstick(float dt) {
    if (reverseFor_ > 0) {
        reverseFor_ -= dt;
        return;
    }
    if (stillFor_ > 2.5f) {
        stillFor_ = 0;
        reverseFor_ = 2.0f;
        jammed_ = true;
        ++reversals_;
    }
}

}  // namespace tillwick::autoplay
