/*
 * Runs the level's countdown as a small state machine: Waiting until StartCounting, then Counting,
 * and in the end Won or RanOut. Start picks the limit for the current level, Update subtracts
 * frame time and reports a loss to UIScript, and UIScript in turn calls StartCounting and
 * LevelWon. The two classes find each other through their static instance references and check
 * them before use. Update also keeps the movers' input held for as long as a guide is open.
 */
#include "game/level/LevelClock.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/character/ThirdPersonCharacter.h"
#include "engine/core/ConfigurationFault.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "engine/vehicle/VehicleController.h"
#include "game/level/UIScript.h"
#include "game/state/General.h"

engine::Ref<LevelClock> LevelClock::instance;

namespace {

// Frame times summed in floats land a hair short of a whole limit.
constexpr double kTimeEpsilon = 1e-6;

// "m:ss", whole seconds rounded up so the clock reads 0:00 only when time is out.
std::string ClockText(double seconds) {
    // 59.2 s becomes 60 and reads "1:00". The epsilon keeps a sum less than a millionth above 59
    // from showing a second too many, and a negative time is treated as 0.
    const long whole = static_cast<long>(std::ceil(std::max(0.0, seconds) - kTimeEpsilon));
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%ld:%02ld", whole / 60, whole % 60);
    return buffer;
}

bool Shown(const engine::Ref<engine::GameObject>& panel) {
    const engine::GameObject* o = panel.Get();
    return o && o->activeInHierarchy();
}

}  // namespace

void LevelClock::Awake() { instance = this; }

void LevelClock::Start() {
    limit_ = LevelTimeLimit(General::CurrentLevel);
    timeLeft = limit_;
    // A time of 0 means the level has no limit, so the clock's text object is hidden rather than
    // left at 0:00.
    if (engine::Text* clock = countdownText.Get()) clock->gameObject().SetActive(timeLeft > 0);
    ShowTimeLeft();
}

float LevelClock::LevelTimeLimit(int level) const {
    if (timeLimitArray.empty()) return 0;  // a scene without limits
    if (level < 0 || static_cast<size_t>(level) >= timeLimitArray.size()) {
        engine::Log::Error(engine::ConfigurationFault::Describe(
            *this, "timeLimitArray",
            "has " + std::to_string(timeLimitArray.size()) + " entries, " + std::to_string(level + 1) +
                " are needed; the level is played without a time limit"));
        return 0;
    }
    const float limit = timeLimitArray[static_cast<size_t>(level)];
    // Written as a negation so that NaN, for which the comparison is false, is rejected along with
    // negative values.
    if (!(limit >= 0)) {
        engine::Log::Error(
            engine::ConfigurationFault::Describe(*this, "timeLimitArray[" + std::to_string(level) + "]",
                                                 "is not a time; the level is played without a time limit"));
        return 0;
    }
    return limit;
}

void LevelClock::StartCounting() {
    if (state_ != State::Waiting || timeLeft <= 0) return;
    remaining_ = timeLeft;
    state_ = State::Counting;
}

void LevelClock::LevelWon() {
    if (state_ == State::RanOut) return;  // the fail path has begun; it is not undone
    state_ = State::Won;
}

bool LevelClock::WonInThisScene() {
    const LevelClock* clock = instance.Get();
    return clock && clock->IsLevelWon();
}

bool LevelClock::GuideOpen() {
    const UIScript* ui = UIScript::instance.Get();
    return ui && (Shown(ui->Guide1Panel) || Shown(ui->Guide2Panel));
}

bool LevelClock::ReadingPanelOpen() {
    const UIScript* ui = UIScript::instance.Get();
    if (!ui) return false;
    for (const auto* panel : {&ui->objective, &ui->dia_pause, &ui->dia_settings, &ui->dia_success, &ui->dia_failed,
                              &ui->dia_note, &ui->rateUsPopup})
        if (Shown(*panel)) return true;
    return GuideOpen();
}

void LevelClock::HoldMovers(bool held) {
    moversHeld_ = held;
    // Only on a change: the scene is walked a handful of times a level, never every frame.
    for (const auto& object : gameObject().scene().Objects()) {
        for (auto* vehicle : object->GetComponents<engine::VehicleController>()) vehicle->inputHeld = held;
        for (auto* farmer : object->GetComponents<engine::ThirdPersonCharacter>()) farmer->inputHeld = held;
    }
}

void LevelClock::OnDisable() {
    // Update is what releases the movers, so a clock disabled while a guide is open would
    // otherwise leave them held.
    if (moversHeld_) HoldMovers(false);
}

void LevelClock::Update() {
    // Comes before the state check, so the movers are held and released even on a level without a
    // limit, where counting does not start.
    if (const bool guide = GuideOpen(); guide != moversHeld_) HoldMovers(guide);
    if (state_ != State::Counting || ReadingPanelOpen()) return;
    remaining_ -= engine::Time::DeltaTime();
    // remaining_ may fall below zero on the last frame; timeLeft, which the star rating reads,
    // stops at 0.
    timeLeft = static_cast<float>(std::max(0.0, remaining_));
    ShowTimeLeft();
    if (remaining_ > kTimeEpsilon) return;
    // The state changes before the call, so FailFunction is reached once and a LevelWon arriving
    // afterwards is refused.
    state_ = State::RanOut;
    if (UIScript* ui = UIScript::instance.Get()) ui->FailFunction();
}

void LevelClock::ShowTimeLeft() {
    if (engine::Text* clock = countdownText.Get()) clock->text = ClockText(timeLeft);
}
