#pragma once
#include <string>

// What a level number means: five crop groups of five jobs each.
namespace LevelNumbering {

constexpr int kCropCount = 5;
constexpr int kLevelsPerCrop = 5;
constexpr int kLevelCount = kCropCount * kLevelsPerCrop;
constexpr int kLastLevel = kLevelCount - 1;

enum Crop { Wheat = 0, Sunflower = 1, Corn = 2, Rice = 3, Cotton = 4 };
enum Job { Ploughing = 0, Seeding = 1, Watering = 2, Harvesting = 3, Transport = 4 };

// Crop group = L / 5.
constexpr int CropGroup(int level) { return level / kLevelsPerCrop; }
// Job = L % 5.
constexpr int JobOf(int level) { return level % kLevelsPerCrop; }
constexpr bool IsValidLevel(int level) { return level >= 0 && level < kLevelCount; }

// The name of the crop area object of a crop group ("WheatAREA" ...), empty when out of range.
const char* CropAreaName(int cropGroup);
// The implement tag whose passes count on a job's patches ("Plougher" ...); empty for transport.
const char* ImplementTag(int job);
// Readable names for logs and the HUD.
const char* CropName(int cropGroup);
const char* JobName(int job);

}  // namespace LevelNumbering
