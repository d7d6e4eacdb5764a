/*
 * Settles which vehicle drives the level from stored preferences and the per-vehicle tables.
 * Chosen filters the stored choice by range and ownership, InPlay adds the test for the level's
 * job, and Note builds on both to explain a replacement. The preferences are read afresh on each
 * call, so no result has to be reset between levels.
 */
#include "game/level/LevelVehicle.h"

#include "engine/store/Prefs.h"
#include "game/state/LevelNumbering.h"

namespace {

// The verb for what a job asks of the vehicle, as the objective's note says it.
const char* JobVerb(int job) {
    static const char* const verbs[] = {"plough", "sow", "water", "harvest", "haul"};
    // A job number outside the range gets a general verb instead of an index past the table.
    return job >= 0 && job < LevelNumbering::kLevelsPerCrop ? verbs[job] : "work";
}

}  // namespace

bool LevelVehicle::Owns(int vehicle) const {
    if (vehicle == 0) return true;
    // Vehicles 1 to 3 are priced by their stored keys; a key that reads 0 makes the vehicle free.
    const int price = vehicle <= 3 ? engine::Prefs::GetInt("tractorPrice_0" + std::to_string(vehicle))
                      : static_cast<size_t>(vehicle) < prices.size() ? prices[static_cast<size_t>(vehicle)]
                                                                     : 1;
    // A vehicle from 4 up without an entry in prices gets price 1, so it has to be bought: vehicle
    // 5 then needs "Unlocked5" to hold 5.
    return price == 0 || engine::Prefs::GetInt("Unlocked" + std::to_string(vehicle)) == vehicle;
}

bool LevelVehicle::CanWork(int vehicle, int job) const {
    if (vehicle < 0 || static_cast<size_t>(vehicle) >= jobs.size()) return false;
    return job >= 0 && job < LevelNumbering::kLevelsPerCrop &&
           jobs[static_cast<size_t>(vehicle)][static_cast<size_t>(job)];
}

int LevelVehicle::Chosen() const {
    const int chosen = engine::Prefs::GetInt("ChosenVehicle");
    // A stored 0 also yields -1; InPlay then falls back to vehicle 0, so the result is the same.
    if (chosen <= 0 || static_cast<size_t>(chosen) >= jobs.size() || !Owns(chosen)) return -1;
    return chosen;
}

int LevelVehicle::InPlay(int level) const {
    const int chosen = Chosen();
    return chosen > 0 && CanWork(chosen, LevelNumbering::JobOf(level)) ? chosen : 0;
}

std::string LevelVehicle::Note(int level) const {
    const int chosen = Chosen();
    if (chosen <= 0 || InPlay(level) == chosen || names.empty() || static_cast<size_t>(chosen) >= names.size())
        return {};
    return "Your " + names[static_cast<size_t>(chosen)] + " cannot " + JobVerb(LevelNumbering::JobOf(level)) +
           ", so the " + names.front() + " works this level.";
}
