#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/autoplay/Controls.h"
#include "app/autoplay/FieldArea.h"
#include "app/autoplay/FieldPlan.h"
#include "app/autoplay/Pilot.h"
#include "app/autoplay/WorldView.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

namespace tillwick::autoplay {

// A level the bot has finished, as it saw it end.
struct LevelResult {
    int level = 0;
    bool won = false;
    std::string clock;        // the HUD's clock when it ended
    std::string coins;        // the coin total the success dialog shows
    int vehicle = -1;         // the vehicle number that played it (tractorArr N), -1 when none was seen
    int fenceContacts = 0;    // times the rig or the farmer came to touch a fence
    double fenceSeconds = 0;  // game seconds spent touching one
    int reversals = 0;        // times the bot backed out of a jam
};

// Plays levels as a person would: it looks at the screen through a WorldView (which screen is
// up, which buttons show, where the vehicle, the farmer, the patches and the bundles are) and
// acts only through Controls (clicks on buttons, keys, the gamepad's sticks and triggers).
// Think runs once before every frame.
class Bot {
public:
    // `vehicle`: the garage vehicle to buy (when the coins allow) and choose; 0 plays as it comes.
    Bot(WorldView& view, Controls& controls, std::vector<int> levels, int vehicle = 0);

    // Looks and acts for the coming frame; dt is the game time the last frame advanced.
    void Think(float dt);
    // The level that ended since the last call, if one did.
    std::optional<LevelResult> TakeResult();
    // Every level was played (won, or lost twice).
    bool Done() const { return next_ >= levels_.size(); }
    // Done, and the screen the last Next asked for is up (nothing is left loading).
    bool Settled() const { return Done() && view_.SceneSerial() != leftScene_; }
    // The level being played or chosen now, -1 when done.
    int CurrentLevel() const { return Done() ? -1 : levels_[next_]; }
    // Whether the level is in play (the bot is past the menus and the objective).
    bool InLevel() const { return inLevel_; }
    // What the bot is doing, for traces.
    const std::string& Doing() const { return doing_; }

private:
    // What the bot last saw of the level (read every few frames, as a person glances).
    struct Sight {
        engine::Ref<engine::GameObject> vehicle, farmer, camera, implement, door, shop, sowing, machine;
        std::vector<glm::vec2> bundles;
        std::optional<glm::vec2> storage;  // the storage point the arrow shows
        bool dialog = false;               // a dialog or the objective covers the level
    };
    void Look(int level);
    std::optional<FieldArea> SeeArea(int level) const;

    bool Press(const char* button);
    void Menus();
    bool Garage();  // steps to, buys and chooses the wanted vehicle; false when there is nothing to do
    void PlayLevel(float dt);
    void StartLevel();
    void FieldWork();
    void Harvest();
    void Transport();
    void Seeding();
    void DriveTo(glm::vec2 target, float cruise);
    // Follows the pilot's path; the look-ahead shortens near a target so the aim closes on it.
    void DrivePath(float cruise, float lookAhead = 8.0f);
    void WalkPath();
    void NextLane();
    void Unstick(float dt);
    // Counts the moments the body in play comes to touch a fence, and the time it touches one.
    void CountFenceContacts(float dt);
    engine::GameObject* Vehicle() const;
    std::vector<glm::vec2> OpenPatches() const;
    void Say(std::string what) { doing_ = std::move(what); }

    WorldView& view_;
    Controls& controls_;
    std::vector<int> levels_;
    int wantVehicle_ = 0;   // the garage vehicle still to be chosen, 0 once chosen or given up
    int vehicleSeen_ = -1;  // the vehicle number in play at the last look
    size_t next_ = 0;
    int tries_ = 0;
    std::optional<LevelResult> result_;
    std::string doing_;

    double clickReadyAt_ =
        0;  // real time before which the bot does not click again, as a person waits to see what happened
    int64_t lookSlot_ = -1;  // the look interval (counted from real time 0) of the last look
    bool looking_ = false;   // whether the bot reads the screen's buttons and dialogs this frame
    bool adShown_ = false;   // a full-screen ad covered the game at the last look
    int chosenLevel_ = -1;   // the level button pressed in the mission selection
    bool inLevel_ = false;
    bool ended_ = false;  // the level's result dialog has been seen
    Sight sight_;
    std::optional<FieldArea> area_;  // the level's fenced crop area and its gate, once seen
    Pilot pilot_;
    FieldPlan plan_;
    size_t lane_ = 0;
    int passes_ = 0;
    glm::vec2 lastPos_{0};
    float stillFor_ = 0;          // game seconds the body has hardly moved while it should
    float reverseFor_ = 0;        // game seconds left of backing out of a jam
    bool guide_ = false;          // a guide panel was up at the last look
    bool touchingFence_ = false;  // the body in play touched a fence at the last look
    float clearOfFence_ = 1e9f;   // game seconds since it last touched one
    int fenceContacts_ = 0;       // in this level, counted as the level's result reports them
    double fenceSeconds_ = 0;
    int reversals_ = 0;
    bool jammed_ = false;      // backed out of a jam: the next drive starts a fresh line
    float sidestepFor_ = 0;    // game seconds left of the farmer stepping round an obstacle
    float sidestepSide_ = 1;   // which way he steps this time
    float speed_ = 0;          // m/s forwards of the body in play, as seen over the last physics step
    double lastStep_ = 0;      // game time of the physics step lastPos_ was seen after
    float dt_ = 0;             // game seconds of the last frame
    uint64_t levelScene_ = 0;  // the GamePlay scene the level runs in
    uint64_t leftScene_ = 0;   // a scene the bot has asked to leave, still up while the next loads
};

}  // namespace tillwick::autoplay
