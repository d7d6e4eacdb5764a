#include "app/autoplay/Bot.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/character/ThirdPersonCharacter.h"
#include "engine/core/GameObject.h"

namespace tillwick::autoplay {

namespace {

constexpr int kClickPause = 10;  // frames between clicks

std::string Num(int n) { return std::to_string(n); }

}  // namespace

Bot::Bot(WorldView& view, Controls& controls, std::vector<int> levels)
    : view_(view), controls_(controls), levels_(std::move(levels)) {
    controls_.Connect();
}

std::optional<LevelResult> Bot::TakeResult() {
    auto r = result_;
    result_.reset();
    return r;
}

bool Bot::Press(const char* button) {
    if (cooldown_ > 0) return false;
    const auto point = view_.ButtonPoint(button);
    if (!point) return false;
    controls_.Click(*point);
    cooldown_ = kClickPause;
    return true;
}

void Bot::Think(float dt) {
    controls_.BeginFrame();
    if (cooldown_ > 0) --cooldown_;
    if (Done()) {
        controls_.Idle();
        return;
    }
    // A full-screen ad covers the game: close it once it lets itself be closed.
    if (view_.IsShown("TestAdCover")) {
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
    if (Press(("Crop" + Num(level / 5)).c_str())) return;
    if (Press("nextBtn")) return;  // the garage opens on vehicle 0, which is owned
    Press("btn_play");
}

void Bot::StartLevel() {
    inLevel_ = true;
    ended_ = false;
    chosenLevel_ = -1;
    step_ = Step::Start;
    plan_ = {};
    lane_ = 0;
    passes_ = 0;
    pilot_.SetPath({});
    stillFor_ = reverseFor_ = 0;
    speed_ = 0;
    clock_ = 0;
    if (engine::GameObject* v = Vehicle()) lastPos_ = WorldView::Ground(v->transform().Position());
}

void Bot::PlayLevel(float dt) {
    const int level = CurrentLevel();
    if (!inLevel_ || view_.SceneSerial() != levelScene_) {
        levelScene_ = view_.SceneSerial();
        StartLevel();
    }
    clock_ += dt;
    dt_ = dt;
    if (view_.IsShown("dia_success")) {
        controls_.Idle();
        if (!ended_) {
            result_ = LevelResult{level, true, view_.TextOf("countdownText").value_or(""),
                                  view_.TextOf("TotalEarning").value_or("")};
            ended_ = true;
            tries_ = 0;
        }
        Say("pressing Next");
        if (Press("btn_next")) {
            ++next_;
            inLevel_ = false;
            leftScene_ = levelScene_;
        }
        return;
    }
    if (view_.IsShown("dia_failed")) {
        controls_.Idle();
        if (!ended_) {
            result_ = LevelResult{level, false, view_.TextOf("countdownText").value_or(""), ""};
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
        return;
    }
    for (const char* dialog : {"rateUsPopup", "dia_note", "dia_pause", "dia_settings"})
        if (view_.IsShown(dialog)) {
            controls_.Idle();
            Say(std::string("closing ") + dialog);
            Press("btn_noThanks") || Press("btn_noteOk") || Press("btn_settingsBack") || Press("btn_resume");
            return;
        }
    if (view_.IsShown("objective")) {
        controls_.Idle();
        Say("reading the objective");
        Press("btn_okay");
        return;
    }
    if (view_.IsShown("Guide1Panel")) Press("btn_guide1Ok");
    if (view_.IsShown("Guide2Panel")) Press("btn_guide2Ok");

    // How fast the body in play moves, as seen from one frame to the next.
    engine::GameObject* body = view_.Shown(engine::ThirdPersonCharacter::kObjectName);
    if (!body) body = Vehicle();
    if (body && dt > 0) {
        const glm::vec2 p = WorldView::Ground(body->transform().Position());
        speed_ = glm::dot(p - lastPos_, WorldView::Heading(*body)) / dt;
        lastPos_ = p;
    }
    switch (level % 5) {
        case 0: FieldWork("Plougher"); break;
        case 1: Seeding(); break;
        case 2: FieldWork("Sprayer"); break;
        case 3: Harvest(); break;
        default: Transport(); break;
    }
    Unstick(dt);
}

engine::GameObject* Bot::Vehicle() const {
    for (int i = 0; i < 4; ++i)
        if (engine::GameObject* v = view_.Shown("tractorArr" + Num(i))) return v;
    return nullptr;
}

engine::GameObject* Bot::Implement(const char* tag) const {
    const auto shown = view_.AllTagged(tag);
    return shown.empty() ? nullptr : shown.front();
}

std::vector<glm::vec2> Bot::OpenPatches() const {
    std::vector<glm::vec2> open;
    for (engine::GameObject* p : view_.AllNamed("Patch"))
        if (!WorldView::LooksWorked(*p)) open.push_back(WorldView::Ground(p->transform().Position()));
    return open;
}

void Bot::NextLane() {
    while (++lane_ < plan_.lanes.size()) {
        const auto open = OpenPatches();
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

void Bot::FieldWork(const char* implementTag) {
    engine::GameObject* vehicle = Vehicle();
    engine::GameObject* implement = Implement(implementTag);
    if (!vehicle || !implement) {
        controls_.Idle();
        return;
    }
    const glm::vec2 at = WorldView::Ground(vehicle->transform().Position());
    if (lane_ >= plan_.lanes.size()) {
        const auto open = OpenPatches();
        if (open.empty()) {
            controls_.Drive(0, 0, 1);
            return;
        }
        const float behind = glm::dot(at - WorldView::Ground(implement->transform().Position()), WorldView::Heading(*vehicle));
        plan_ = FieldPlan::Cover(open, behind, 9.0f, at);
        lane_ = 0;
        ++passes_;
        pilot_.SetPath(plan_.lanes[0].path);
    }
    Say("working lane " + Num(static_cast<int>(lane_) + 1) + " of " + Num(static_cast<int>(plan_.lanes.size())) +
        ", pass " + Num(passes_));
    DrivePath(3.5f);
    if (pilot_.Arrived()) NextLane();
}

void Bot::Harvest() {
    engine::GameObject* mounted = Implement("Harvester");
    if (mounted) {
        if (view_.IsShown("btnDown")) Press("btnDown");  // lower the header to cut
        FieldWork("Harvester");
        return;
    }
    if (Press("btnAttach")) return;
    const auto standing = view_.AllTagged("Machine");
    if (standing.empty()) {
        controls_.Idle();
        return;
    }
    Say("driving to the harvester");
    DriveTo(WorldView::Ground(standing.front()->transform().Position()), 1.5f);
}

void Bot::Transport() {
    engine::GameObject* vehicle = Vehicle();
    if (!vehicle) return;
    const glm::vec2 at = WorldView::Ground(vehicle->transform().Position());
    const auto bundles = view_.AllTagged("Bundles");
    if (!bundles.empty()) {
        glm::vec2 best{0};
        float bestD = std::numeric_limits<float>::max();
        for (engine::GameObject* b : bundles) {
            const glm::vec2 p = WorldView::Ground(b->transform().Position());
            if (glm::length(p - at) < bestD) bestD = glm::length(p - at), best = p;
        }
        Say("loading bundles, " + Num(static_cast<int>(bundles.size())) + " left");
        DriveTo(best, 3.0f);
        return;
    }
    // Every bundle is loaded: the arrow shows the storage point to drive to.
    engine::GameObject* arrow = view_.Shown("Arrow");
    const auto points = view_.AllTagged("StoragePoint");
    if (!arrow || points.empty()) return;
    const glm::vec2 from = WorldView::Ground(arrow->transform().Position());
    const glm::vec2 pointing = WorldView::Heading(*arrow);
    glm::vec2 target = WorldView::Ground(points.front()->transform().Position());
    float bestCos = -2;
    for (engine::GameObject* p : points) {
        const glm::vec2 d = WorldView::Ground(p->transform().Position()) - from;
        const float c = glm::length(d) > 1e-3f ? glm::dot(glm::normalize(d), pointing) : 1.0f;
        if (c > bestCos) bestCos = c, target = WorldView::Ground(p->transform().Position());
    }
    Say("delivering to the storage point the arrow shows");
    DriveTo(target, 4.0f);
}

void Bot::Seeding() {
    engine::GameObject* farmer = view_.Shown(engine::ThirdPersonCharacter::kObjectName);
    if (farmer && view_.IsShown("doorTriggObj")) {
        if (Press("doorBtn")) return;
        Say("walking to the cart");
        engine::GameObject* door = view_.Shown("doorTriggObj");
        const glm::vec2 target = WorldView::Ground(door->transform().Position());
        if (pilot_.path().empty() || glm::length(pilot_.path().back() - target) > 1.0f) pilot_.SetPath({target});
        WalkPath();
        return;
    }
    if (farmer) {
        if (lane_ >= plan_.lanes.size()) {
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
    if (engine::GameObject* shop = view_.Shown("ShopTrigger")) {
        Say("driving to the seed shop");
        DriveTo(WorldView::Ground(shop->transform().Position()), 3.0f);
        return;
    }
    if (engine::GameObject* sowing = view_.Shown("seedingTrigg")) {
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
    // A straight run from here through the target; one that misses it comes round and tries again.
    if (pilot_.path().size() != 2 || glm::length(pilot_.path().back() - target) > 0.5f || pilot_.Arrived()) {
        const glm::vec2 at = WorldView::Ground(vehicle->transform().Position());
        pilot_.SetPath({at, target});
    }
    DrivePath(cruise);
}

void Bot::DrivePath(float cruise) {
    engine::GameObject* vehicle = Vehicle();
    if (!vehicle) return;
    Pilot::Tuning t;
    t.cruise = cruise;
    pilot_.SetTuning(t);
    const GroundPose pose{WorldView::Ground(vehicle->transform().Position()), WorldView::Heading(*vehicle)};
    DriveCommand c = pilot_.Steer(pose, speed_);
    if (reverseFor_ > 0) {
        controls_.Drive(-c.steer, 0, 1);  // backs out, wheels the other way
        return;
    }
    if (c.throttle > 0 && std::fabs(speed_) < 0.3f) stillFor_ += dt_; else stillFor_ = 0;
    controls_.Drive(c.steer, c.throttle, c.brake);
}

void Bot::WalkPath() {
    Pilot::Tuning walking;
    walking.lookAhead = 1.5f;
    walking.arrive = 0.8f;
    pilot_.SetTuning(walking);
    engine::GameObject* farmer = view_.Shown(engine::ThirdPersonCharacter::kObjectName);
    engine::GameObject* camera = view_.Shown("fCam");
    if (!farmer) return;
    const glm::vec2 at = WorldView::Ground(farmer->transform().Position());
    const auto aim = pilot_.Aim(at);
    if (!aim) {
        controls_.Walk({0, 0});
        return;
    }
    const glm::vec2 to = *aim - at;
    const glm::vec2 dir = glm::length(to) > 1e-3f ? glm::normalize(to) : glm::vec2(0);
    const glm::vec2 forward = camera ? WorldView::Heading(*camera) : glm::vec2(0, 1);
    const glm::vec2 right(forward.y, -forward.x);
    controls_.Walk({glm::dot(dir, right), glm::dot(dir, forward)});
}

void Bot::Unstick(float dt) {
    if (reverseFor_ > 0) {
        reverseFor_ -= dt;
        return;
    }
    if (stillFor_ > 2.5f) {
        stillFor_ = 0;
        reverseFor_ = 1.5f;
    }
}

}  // namespace tillwick::autoplay
