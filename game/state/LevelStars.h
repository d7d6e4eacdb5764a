#pragma once
#include <string>

// Stars for a won level: one for the win, two and three for finishing with a share of the
// level's clock left. The best of every level is kept under "Stars" + the level number.
namespace LevelStars {

constexpr int kMost = 3;
constexpr const char* kKeyPrefix = "Stars";

// The shares of the clock (0..1) that must be left at the win for two and for three stars.
struct Rule {
    float twoStars = 0.2f;
    float threeStars = 0.4f;
};

// The stars a win earns with that much time left of the limit (seconds). A level without a
// limit gives nothing to beat and earns all three.
int Earned(float timeLeft, float timeLimit, const Rule& rule);
// The stored key of a level's best: "Stars7".
std::string Key(int level);
// A stored value as a star count: anything outside 0..3 (a store edited by hand) counts as
// the nearest end, so a damaged value never shows more than three stars or fewer than none.
int FromStored(int stored);
// The better of the stored best and a new result: a replay never takes stars away.
int Better(int storedBest, int earned);
// "★★☆": the stars earned, then the ones still to earn.
std::string Row(int stars);

}  // namespace LevelStars
