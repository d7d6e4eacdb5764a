#include "game/scenes/GamePlayGuides.h"

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/scenes/Palette.h"
#include "game/scenes/SceneKit.h"

namespace {

using engine::GameObject;
using kit::Rgb;

constexpr glm::vec2 kCentre{0.5f, 0.5f};

// A keyboard key cap with its letter.
void Key(GameObject* picture, const std::string& letter, glm::vec2 at, float width = 64) {
    GameObject* cap = kit::Panel("Key" + letter, picture, kCentre, {width, 64}, palette::kKeyCap, at);
    kit::Label("Letter", cap, letter, 32, kCentre, {width, 64}, {0, 0}, engine::TextAnchor::MiddleCenter, palette::kInk)
        ->bold = true;
}

void Sign(GameObject* picture, const std::string& text, glm::vec2 at, int size, glm::vec4 colour = palette::kWhite) {
    kit::Label("Sign", picture, text, size, kCentre, {260, size + 20.0f}, at, engine::TextAnchor::MiddleCenter, colour);
}

// A small on-screen button as the HUD shows it.
void Pad(GameObject* picture, const std::string& caption, glm::vec2 at, glm::vec2 size, glm::vec4 colour) {
    GameObject* pad = kit::Panel("Pad", picture, kCentre, size, colour, at);
    kit::Label("Caption", pad, caption, 20, kCentre, size)->bold = true;
}

// A sketch of the field: patches in rows, the left ones worked.
void Field(GameObject* picture, glm::vec2 at, glm::vec4 worked, glm::vec4 unworked) {
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 5; ++c)
            kit::Panel("Patch", picture, kCentre, {34, 34}, c < 2 + (r == 1 ? 1 : 0) ? worked : unworked,
                       {at.x - 76 + 38.0f * c, at.y - 38 + 38.0f * r});
}

void Bar(GameObject* picture, glm::vec2 at, float fill) {
    kit::Panel("Track", picture, kCentre, {220, 22}, palette::kTrack, at);
    kit::Panel("Fill", picture, kCentre, {220 * fill, 22}, palette::kGreen, {at.x - 110 * (1 - fill), at.y});
}

using palette::kFurrow;
using palette::kSoil;
using palette::kSown;

void GuideOne(GameObject* p, int step) {
    switch (step) {
        case 0:  // drive and brake
            Key(p, "W", {-170, -40});
            Key(p, "S", {-170, 34});
            Sign(p, "drive", {-60, -40}, 24);
            Sign(p, "brake / back", {-40, 34}, 24);
            Pad(p, "BRAKE", {120, 20}, {90, 74}, palette::kRed);
            Pad(p, "GO", {210, -20}, {74, 96}, palette::kGreen);
            break;
        case 1:  // steer
            Key(p, "A", {-110, 0});
            Key(p, "D", {110, 0});
            Sign(p, "\xE2\x97\x80", {-190, 0}, 40);
            Sign(p, "\xE2\x96\xB6", {190, 0}, 40);
            Sign(p, "\xF0\x9F\x9A\x9C", {0, 0}, 56);
            Sign(p, "or the left stick", {0, 70}, 22);
            break;
        case 2:  // follow the arrow to the field
            Sign(p, "\xE2\xAC\x86", {-120, -10}, 70, palette::kGold);
            Sign(p, "\xF0\x9F\x90\x82", {-120, 60}, 40);
            Field(p, {110, 0}, kFurrow, kSoil);
            break;
        default:  // work every patch while the bar fills
            Field(p, {0, -20}, kFurrow, kSoil);
            Bar(p, {0, 70}, 0.6f);
            break;
    }
}

void GuideTwo(GameObject* p, int step) {
    switch (step) {
        case 0:  // walk to the cart
            Key(p, "W", {-130, -40});
            Key(p, "A", {-200, 32});
            Key(p, "S", {-130, 32});
            Key(p, "D", {-60, 32});
            Sign(p, "\xF0\x9F\xA7\x91\xE2\x80\x8D\xF0\x9F\x8C\xBE", {90, -10}, 56);
            Sign(p, "\xE2\x9E\xA1", {170, -10}, 40);
            Sign(p, "\xF0\x9F\x9B\x92", {230, -10}, 48);
            break;
        case 1:  // the arrow shows the way
            Sign(p, "\xE2\xAC\x86", {0, -20}, 80, palette::kGold);
            Sign(p, "cart  \xE2\x86\x92  shop  \xE2\x86\x92  field", {0, 70}, 24);
            break;
        case 2:  // board at the door
            Key(p, "E", {-120, 0});
            Sign(p, "or", {-40, 0}, 24);
            Pad(p, "Board the cart", {110, 0}, {190, 64}, palette::kBlue);
            break;
        default:  // sow the field on foot
            Field(p, {-60, 0}, kSown, kFurrow);
            Sign(p, "\xF0\x9F\xA7\x91\xE2\x80\x8D\xF0\x9F\x8C\xBE", {130, -10}, 56);
            Sign(p, "\xE2\x9C\xA8", {70, -40}, 32);
            break;
    }
}

// ---- pixel drawings for the loading screen ----

std::shared_ptr<engine::Texture> Paint(const std::vector<std::string>& rows, const std::string& name) {
    static const std::map<char, glm::vec4> kPalette = {
        {'b', Rgb(140, 86, 44)},   {'d', Rgb(92, 56, 30)},    {'w', Rgb(240, 236, 220)}, {'k', Rgb(30, 26, 24)},
        {'p', Rgb(232, 150, 150)}, {'s', Rgb(240, 196, 150)}, {'h', Rgb(236, 200, 90)},  {'c', Rgb(60, 120, 200)},
        {'j', Rgb(50, 70, 120)},   {'g', Rgb(90, 160, 60)},
    };
    const int h = static_cast<int>(rows.size());
    const int w = static_cast<int>(rows.front().size());
    std::vector<uint8_t> rgba(static_cast<size_t>(w * h * 4), 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const auto it = kPalette.find(rows[static_cast<size_t>(y)][static_cast<size_t>(x)]);
            if (it == kPalette.end()) continue;
            uint8_t* px = &rgba[static_cast<size_t>((y * w + x) * 4)];
            for (int i = 0; i < 4; ++i) px[i] = static_cast<uint8_t>(it->second[i] * 255.0f + 0.5f);
        }
    auto texture = std::make_shared<engine::Texture>(w, h, std::move(rgba), name);
    texture->linearFilter = false;  // crisp pixels when scaled up
    texture->repeat = false;
    return texture;
}

std::vector<std::string> BullRows(int look) {
    std::vector<std::string> rows = {
        "........................", "..w...w.................", "..wdddw.................",
        "...dkdd..bbbbbbbbbbbb...", "...ddddbbbbbbbbbbbbbbb..", "...pdddbbbbbbbbbbbbbbbb.",
        "....ddbbbbbbbbbbbbbbbbd.", "......bbbbbbbbbbbbbbbb.d", "......bbbbbbbbbbbbbbbb..",
    };
    if (look == 1) {
        rows.insert(rows.end(), {".......bb..bb...bb..bb..", ".......bb..bb...bb..bb..", ".......kk..kk...kk..kk.."});
    } else {
        rows.insert(rows.end(), {"......bb...bb..bb...bb..", ".....bb.....bbbb.....bb.", ".....kk.....kkkk.....kk."});
    }
    return rows;
}

std::vector<std::string> FarmerRows(int look) {
    std::vector<std::string> rows = {
        "....hhhh....", "..hhhhhhhh..", "....ssss....", "....sksk....", "....ssss....", "...cccccc...",
    };
    if (look == 1) {
        rows.insert(rows.end(), {"..cccccccc..", ".s.cccccc.s.", ".s.cccccc.s.", "...cccccc...", "...jjjjjj...",
                                 "...jj..jj...", "...jj..jj...", "...kk..kk..."});
    } else {
        rows.insert(rows.end(), {"..cccccccc.s", ".s.cccccc.s.", "...cccccc...", "...cccccc...", "...jjjjjj...",
                                 "..jj....jj..", ".jj......jj.", ".kk......kk."});
    }
    return rows;
}

}  // namespace

GameObject* GuidePicture(GameObject* panel, int guide, int step) {
    GameObject* picture = kit::Panel("Step" + std::to_string(step), panel, {0, 0}, {520, 200}, palette::kPictureSky,
                                     {280, 115});
    if (guide == 1)
        GuideOne(picture, step);
    else
        GuideTwo(picture, step);
    return picture;
}

engine::Sprite LoadingSprite(std::string_view figure, int look) {
    // Made once and shared: the loading screen is built on every level load.
    static std::array<std::shared_ptr<engine::Texture>, 4> cache;
    const bool bull = figure == "bull";
    if (!bull && figure != "farmer") return {};
    const size_t slot = (bull ? 0 : 2) + (look == 2 ? 1 : 0);
    if (!cache[slot])
        cache[slot] = Paint(bull ? BullRows(look == 2 ? 2 : 1) : FarmerRows(look == 2 ? 2 : 1),
                            std::string(figure) + std::to_string(look == 2 ? 2 : 1));
    engine::Sprite sprite;
    sprite.texture = cache[slot];
    sprite.name = std::string(figure) + std::to_string(look == 2 ? 2 : 1);
    return sprite;
}
