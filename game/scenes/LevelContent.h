#pragma once
#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "game/state/LevelNumbering.h"
#include "game/state/LevelStars.h"

// The farm's content data: per crop its places, per level its objective, coins, time limit,
// start marker and field or bundles. Loaded and checked as a whole before any object is built.

// A place on the ground: x and z in metres, and which way it faces (degrees about +Y).
struct GroundMarker {
    glm::vec2 position{0};
    float yaw = 0;
};

// The patches of one level's field: rows × columns of square patches.
struct FieldLayout {
    glm::vec2 origin{0};  // centre of the field
    int rows = 0;
    int columns = 0;
    float patchSize = 0;  // metres
    int PatchCount() const { return rows * columns; }
};

struct CropContent {
    std::string name;
    glm::vec2 areaCentre{0};
    glm::vec2 areaSize{0};
    GroundMarker storagePoint;
    GroundMarker shop;
    GroundMarker seedingFarmer;   // where the farmer starts on the seeding level
    GroundMarker fieldFarmer;     // where he stands when sowing begins
    GroundMarker seedingTrigger;  // where sowing begins
};

struct LevelContent {
    std::string objective;
    int coins = 0;
    float timeLimit = 0;  // seconds of game time; 0: none
    GroundMarker start;
    std::optional<FieldLayout> field;  // jobs 0 to 3
    std::vector<glm::vec2> bundles;    // transport levels
};

// How a vehicle looks: the ox team (which shows the tractor look on harvest and transport
// levels) or a tractor, in its paint with a trim colour. Every vehicle drives at one size, so the
// garage shows them at that size too.
struct VehicleLook {
    enum class Kind { Oxen, Tractor };
    Kind kind = Kind::Tractor;
    glm::vec4 paint{1};
    glm::vec4 trim{1};
};

// One vehicle of the garage and of play, index = vehicle number.
struct VehicleContent {
    std::string name;
    VehicleLook look;
    float topSpeed = 0;  // km/h
    int gears = 1;
    int price = 0;  // coins; vehicles 1 to 3 are priced by their stored keys, this is their first-run value
    std::array<bool, 5> jobs{};  // by job number: whether it can work that job
    // The ox team only: its tractor look on harvest and transport levels drives with these.
    float tractorTopSpeed = 0;
    int tractorGears = 0;

    bool CanWork(int job) const {
        return job >= 0 && job < LevelNumbering::kLevelsPerCrop && jobs[static_cast<size_t>(job)];
    }
};

struct FarmContent {
    std::array<CropContent, LevelNumbering::kCropCount> crops;
    std::array<LevelContent, LevelNumbering::kLevelCount> levels;
    std::vector<VehicleContent> vehicles;  // vehicle 0 works every job and costs nothing
    int loadPieces = 0;                    // pieces in each trailer load set: the most bundles a level may have
    std::vector<std::string> guide1;       // ploughing guide texts, one per picture
    std::vector<std::string> guide2;       // seeding guide texts
    LevelStars::Rule stars;                // the clock's shares left for two and three stars
};

// The farm, or the one error that names the file, the level and the field.
struct FarmContentResult {
    std::optional<FarmContent> content;
    std::string error;
};

// Parses and checks the content text; `fileName` is only used in error messages.
FarmContentResult ParseFarmContent(std::string_view text, std::string_view fileName);
// Reads assets/data/farm.json.
FarmContentResult LoadFarmContent(const std::filesystem::path& file);
