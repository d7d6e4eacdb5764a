#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/core/Component.h"

// Which vehicle plays the level, beside the level controller: the one chosen in the garage
// (stored as "ChosenVehicle") when it is owned and can work the level's job, else vehicle 0,
// which works every job. A store without a choice plays vehicle 0, as before there was one.
class LevelVehicle : public engine::Behaviour {
    TW_COMPONENT(LevelVehicle)

public:
    std::vector<std::string> names;         // per vehicle number, as the garage shows them
    std::vector<int> prices;                // per vehicle number; 1 to 3 are priced by their stored keys
    std::vector<std::array<bool, 5>> jobs;  // per vehicle number: the jobs (by job number) it can work

    // The vehicle number for the level.
    int InPlay(int level) const;
    // When the chosen vehicle is owned but cannot work this level's job: a line telling which
    // vehicle drives instead. Empty otherwise.
    std::string Note(int level) const;

private:
    int Chosen() const;            // the stored choice when it names an owned vehicle, else -1
    bool Owns(int vehicle) const;  // the garage's rule: free, or bought ("Unlocked"+N holds N)
    bool CanWork(int vehicle, int job) const;
};
