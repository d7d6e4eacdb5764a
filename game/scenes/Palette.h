#pragma once
#include <glm/glm.hpp>

// The colours every screen of the game is drawn in.
namespace palette {

constexpr glm::vec4 Rgb(int r, int g, int b, float a = 1) { return {r / 255.0f, g / 255.0f, b / 255.0f, a}; }

// Backgrounds.
constexpr glm::vec4 kMeadow = Rgb(92, 143, 77);  // splash, main menu, mission selection
constexpr glm::vec4 kSky = Rgb(140, 189, 230);   // the garage behind its vehicles
constexpr glm::vec4 kField = Rgb(92, 140, 69);
constexpr glm::vec4 kStand = Rgb(153, 140, 115);
constexpr glm::vec4 kLoading = Rgb(51, 77, 41);
// Cards, dialogs and the shade that keeps presses off what lies behind a dialog.
constexpr glm::vec4 kPanel = Rgb(33, 51, 31, 0.92f);
constexpr glm::vec4 kCard = Rgb(56, 41, 23, 0.97f);
constexpr glm::vec4 kShade = Rgb(0, 0, 0, 0.55f);
constexpr glm::vec4 kLightShade = Rgb(0, 0, 0, 0.35f);
constexpr glm::vec4 kTrack = Rgb(0, 0, 0, 0.6f);
constexpr glm::vec4 kHudButton = Rgb(0, 0, 0, 0.55f);
constexpr glm::vec4 kClear = Rgb(255, 255, 255, 0);
constexpr glm::vec4 kWhite = Rgb(255, 255, 255);
// Buttons, by what they do: go on, look, stop, leave, work.
constexpr glm::vec4 kGreen = Rgb(64, 150, 58);
constexpr glm::vec4 kBlue = Rgb(40, 112, 186);
constexpr glm::vec4 kRed = Rgb(196, 60, 46);
constexpr glm::vec4 kGrey = Rgb(100, 100, 100);
constexpr glm::vec4 kGold = Rgb(240, 192, 46);
constexpr glm::vec4 kBrown = Rgb(120, 84, 40);
constexpr glm::vec4 kStar = Rgb(80, 60, 30);
// Marks over buttons.
constexpr glm::vec4 kHighlight = Rgb(255, 230, 77, 0.45f);
constexpr glm::vec4 kLockBadge = Rgb(26, 26, 26, 0.8f);
// Text.
constexpr glm::vec4 kText = Rgb(250, 245, 224);
constexpr glm::vec4 kInk = Rgb(30, 30, 30);
constexpr glm::vec4 kKeyCap = Rgb(245, 245, 240);
// Guide pictures.
constexpr glm::vec4 kPictureSky = Rgb(120, 170, 210);
constexpr glm::vec4 kSoil = Rgb(196, 160, 110);
constexpr glm::vec4 kFurrow = Rgb(110, 72, 40);
constexpr glm::vec4 kSown = Rgb(90, 60, 36);

}  // namespace palette
