#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}  // namespace engine

// The level's time limit: counts down in game time once the objective is dismissed, shows the
// time left, and loses the level through UIScript.FailFunction when it runs out. A won level
// stops it for good, so a win in the last moments can never turn into a loss. It stands still
// while the objective, a guide or any dialog is open (reading is not playing), and while a
// guide is open it holds the vehicles and the farmer still. One per scene.
class LevelClock : public engine::Behaviour {
    TW_COMPONENT(LevelClock)

public:
    // The clock of the current "GamePlay" scene; published when created.
    static engine::Ref<LevelClock> instance;

    std::vector<float> timeLimitArray;        // seconds of game time per level; 0 means none
    engine::Ref<engine::Text> countdownText;  // shows the time left during play
    float timeLeft = 0;                       // seconds left on the clock

    void Awake() override;      // publishes the clock
    void Start() override;      // sets the level's limit; the clock waits for the objective's OK
    void Update() override;     // counts down, and calls FailFunction once when time is out
    void OnDisable() override;  // lets the vehicles and the farmer go

    // Starts counting (the objective's OK); does nothing without a limit or once decided.
    void StartCounting();
    // The level is won: the clock stops and the fail path can no longer start.
    void LevelWon();
    bool IsLevelWon() const { return state_ == State::Won; }
    // The level's limit in seconds as set at start; 0 for none.
    float TimeLimit() const { return limit_; }
    bool RanOut() const { return state_ == State::RanOut; }
    // Whether the objective, a guide page or a dialog of the scene's UIScript is open.
    static bool ReadingPanelOpen();
    // Whether a guide page is open.
    static bool GuideOpen();
    // Whether the current scene's level has been won (false in a scene without a clock).
    static bool WonInThisScene();

private:
    enum class State { Waiting, Counting, Won, RanOut };
    float LevelTimeLimit(int level) const;  // seconds, 0 for none; bad entries are logged
    void ShowTimeLeft();
    void HoldMovers(bool held);  // sets every vehicle's and character's inputHeld
    State state_ = State::Waiting;
    float limit_ = 0;
    double remaining_ = 0;  // seconds of play left, summed in double so whole limits land exactly
    bool moversHeld_ = false;
};
