/*
 * Looks up names for crop groups and jobs in fixed tables whose order must follow the Crop and Job
 * enums. Level 7, for instance, is group 1 and job 2: "SunflowerAREA" and "Sprayer".
 */
#include "game/state/LevelNumbering.h"

namespace LevelNumbering {

const char* CropAreaName(int cropGroup) {
    static const char* const names[] = {"WheatAREA", "SunflowerAREA", "CornAREA", "RiceAREA", "CottonAREA"};
    return cropGroup >= 0 && cropGroup < 5 ? names[cropGroup] : "";
}

const char* ImplementTag(int job) {
    static const char* const tags[] = {"Plougher", "Seeder", "Sprayer", "Harvester", ""};
    // Transport and an invalid job both give "", so the result cannot tell them apart.
    return job >= 0 && job < 5 ? tags[job] : "";
}

const char* CropName(int cropGroup) {
    static const char* const names[] = {"wheat", "sunflower", "corn", "rice", "cotton"};
    return cropGroup >= 0 && cropGroup < 5 ? names[cropGroup] : "";
}

const char* JobName(int job) {
    static const char* const names[] = {"ploughing", "seeding", "watering", "harvesting", "transport"};
    return job >= 0 && job < 5 ? names[job] : "";
}

}  // namespace LevelNumbering
