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
constexpr glm::vec4 kCompass = Rgb(0, 0, 0, 0.45f);           // the compass's ring
constexpr glm::vec4 kFaintTrack = Rgb(255, 255, 255, 0.18f);  // under a progress bar on a dark panel
constexpr glm::vec4 kLoadingFill = Rgb(255, 255, 255, 0.8f);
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
// The placeholder pictures of the promotion icons, two colours each.
constexpr glm::vec4 kPromotionRed = Rgb(217, 77, 64);
constexpr glm::vec4 kPromotionGold = Rgb(242, 191, 77);
constexpr glm::vec4 kPromotionBlue = Rgb(38, 115, 179);
constexpr glm::vec4 kPromotionFrost = Rgb(217, 230, 242);
constexpr glm::vec4 kPromotionGreen = Rgb(89, 166, 77);
constexpr glm::vec4 kPromotionStraw = Rgb(230, 217, 102);
// Guide pictures.
constexpr glm::vec4 kPictureSky = Rgb(120, 170, 210);
constexpr glm::vec4 kSoil = Rgb(196, 160, 110);
constexpr glm::vec4 kFurrow = Rgb(110, 72, 40);
constexpr glm::vec4 kSown = Rgb(90, 60, 36);
constexpr glm::vec4 kPadCap = Rgb(44, 46, 52);              // a gamepad's button or stick
constexpr glm::vec4 kPadLetter = Rgb(240, 192, 46);         // its name on it
constexpr glm::vec4 kStickBase = Rgb(0, 0, 0, 0.3f);        // the walking stick where the thumb lands
constexpr glm::vec4 kStickKnob = Rgb(250, 245, 224, 0.8f);  // and under the thumb
constexpr glm::vec4 kGlass = Rgb(0, 0, 0, 0.35f);           // the steering buttons over the field
// Pixel drawings (the loading screen's bull and farmer, the guides' ox cart).
constexpr glm::vec4 kHide = Rgb(140, 86, 44);
constexpr glm::vec4 kDarkHide = Rgb(92, 56, 30);
constexpr glm::vec4 kHorn = Rgb(240, 236, 220);
constexpr glm::vec4 kHoof = Rgb(30, 26, 24);
constexpr glm::vec4 kMuzzle = Rgb(232, 150, 150);
constexpr glm::vec4 kSkin = Rgb(240, 196, 150);
constexpr glm::vec4 kStrawHat = Rgb(236, 200, 90);
constexpr glm::vec4 kShirt = Rgb(60, 120, 200);
constexpr glm::vec4 kJeans = Rgb(50, 70, 120);
constexpr glm::vec4 kGrass = Rgb(90, 160, 60);
constexpr glm::vec4 kCartWood = Rgb(150, 105, 60);
constexpr glm::vec4 kCartPlank = Rgb(110, 74, 40);

}  // namespace palette
