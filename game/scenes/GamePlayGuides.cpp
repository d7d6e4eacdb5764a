/*
 * Draws the guides' step pictures, the loading figures and the line of control hints in code,
 * without image files. GuidePicture makes a panel and hands it to the routine of its guide, which
 * composes it from small helpers for caps, buttons, vehicles and fields. Where controls differ by
 * device, ByDevice makes three groups of which one is shown, and the key names come from the
 * action table, so the pictures follow the bindings. The figures are painted from rows of letters
 * and kept in a cache for the life of the program.
 */
#include "game/scenes/GamePlayGuides.h"

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/input/Actions.h"
#include "engine/render/Texture.h"
#include "engine/ui/DeviceVariants.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/controls/GameControls.h"
#include "game/scenes/Palette.h"
#include "game/scenes/SceneKit.h"
#include "game/state/LevelNumbering.h"

namespace {

using engine::GameObject;
using engine::InputDevice;
using kit::kCentre;

// ---- pixel drawings ----

std::shared_ptr<engine::Texture> Paint(const std::vector<std::string>& rows, const std::string& name) {
    // One letter per colour. A character without an entry, such as the dot, is left as the buffer
    // began: zero in all four channels, so transparent.
    static const std::map<char, glm::vec4> kPalette = {
        {'b', palette::kHide},   {'d', palette::kDarkHide}, {'w', palette::kHorn},     {'k', palette::kHoof},
        {'p', palette::kMuzzle}, {'s', palette::kSkin},     {'h', palette::kStrawHat}, {'c', palette::kShirt},
        {'j', palette::kJeans},  {'g', palette::kGrass},    {'o', palette::kCartWood}, {'l', palette::kCartPlank},
    };
    const int h = static_cast<int>(rows.size());
    // The first row sets the width, so there must be at least one row and no row may be shorter
    // than it.
    const int w = static_cast<int>(rows.front().size());
    std::vector<uint8_t> rgba(static_cast<size_t>(w * h * 4), 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const auto it = kPalette.find(rows[static_cast<size_t>(y)][static_cast<size_t>(x)]);
            if (it == kPalette.end()) continue;
            // Rows are stored one after another, four bytes a pixel: in a drawing 12 wide, column
            // 3 of row 2 starts at (2 * 12 + 3) * 4 = 108.
            uint8_t* px = &rgba[static_cast<size_t>((y * w + x) * 4)];
            // Adding 0.5 rounds to the nearest byte, so 0.5 becomes 128. Palette values must lie
            // between 0 and 1.
            for (int i = 0; i < 4; ++i) px[i] = static_cast<uint8_t>(it->second[i] * 255.0f + 0.5f);
        }
    auto texture = std::make_shared<engine::Texture>(w, h, std::move(rgba), name);
    texture->linearFilter = false;  // crisp pixels when scaled up
    texture->repeat = false;
    return texture;
}

// The ox is 24 by 12 pixels and faces left. Look 1 has the legs upright and any other look has
// them apart; head and body are shared and both sizes match, so changing looks moves nothing but
// the legs.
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

// The farmer is 12 by 14 pixels in either look. Here the arms differ as well as the legs, so the
// shared part ends at the shoulders.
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

// The seed cart as the seeding levels show it: one ox in front, facing left, the cart behind.
std::vector<std::string> OxCartRows() {
    static const std::vector<std::string> cart = {
        "................", "................", "................", "..llllllllllll..",
        "..oooooooooooo..", "llooooooooooooo.", "..oooooooooooo..", "..llllllllllll..",
        "......kkkk......", ".....kk..kk.....", ".....kk..kk.....", "......kkkk......",
    };
    std::vector<std::string> rows = BullRows(1);
    // Joins ox and cart row by row, 24 + 16 = 40 pixels wide. Both need the same number of rows,
    // 12; an ox with more would read past the end of the cart.
    for (size_t i = 0; i < rows.size(); ++i) rows[i] += cart[i];
    return rows;
}

engine::Sprite Drawing(const std::string& name) {
    // Made once and shared: the loading screen and the guides are built on every level load.
    static std::map<std::string, std::shared_ptr<engine::Texture>> cache;
    // A reference into the map, so the assignments below fill the cache itself. A name that none
    // of the tests knows leaves the entry null, and the sprite comes back without a texture.
    std::shared_ptr<engine::Texture>& texture = cache[name];
    if (!texture) {
        if (name == "bull1" || name == "bull2") texture = Paint(BullRows(name == "bull2" ? 2 : 1), name);
        if (name == "farmer1" || name == "farmer2") texture = Paint(FarmerRows(name == "farmer2" ? 2 : 1), name);
        if (name == "oxcart") texture = Paint(OxCartRows(), name);
    }
    engine::Sprite sprite;
    sprite.texture = texture;
    sprite.name = name;
    return sprite;
}

// ---- the guide pictures ----

void Sign(GameObject* picture, const std::string& text, glm::vec2 at, int size, glm::vec4 colour = palette::kWhite,
          float width = 260) {
    kit::Label("Sign", picture, text, size, kCentre, {width, size + 20.0f}, at, engine::TextAnchor::MiddleCenter,
               colour);
}

// The names a device gives an action, one per direction ("W", "A/D" as A and D), from the table.
std::vector<std::string> NamesOf(const char* action, InputDevice device) {
    const std::string all = engine::Actions::Describe(action, device);
    std::vector<std::string> names;
    size_t from = 0;
    // For "A/D" the first turn finds the slash at 1, stores "A" and moves to 2; the second finds
    // none, stores the rest, "D", and stops. An empty description gives an empty list, which the
    // callers have to expect.
    while (from <= all.size() && !all.empty()) {
        const size_t slash = all.find('/', from);
        names.push_back(all.substr(from, slash == std::string::npos ? std::string::npos : slash - from));
        if (slash == std::string::npos) break;
        from = slash + 1;
    }
    return names;
}

// A keyboard key cap, or a gamepad's button or stick, with its name.
void Cap(GameObject* picture, const std::string& name, glm::vec2 at, InputDevice device) {
    const bool key = device == InputDevice::Keyboard;
    // Grows with the name but stays at least square: "W" needs 46 and gets 64, "Space" gets 134.
    // The length is in bytes, so an arrow of three bytes counts as three letters.
    const float width = std::max(64.0f, 22.0f * static_cast<float>(name.size()) + 24);
    GameObject* cap = kit::Panel(key ? "Key" + name : "PadButton" + name, picture, kCentre, {width, 64},
                                 key ? palette::kKeyCap : palette::kPadCap, at);
    // Names longer than three bytes get the smaller letters, to fit the 22 units a letter allowed
    // above.
    kit::Label("Letter", cap, name, name.size() > 3 ? 22 : 32, kCentre, {width, 64}, {0, 0},
               engine::TextAnchor::MiddleCenter, key ? palette::kInk : palette::kPadLetter)
        ->bold = true;
}

// The first name a device gives an action, drawn as its cap.
void CapOf(GameObject* picture, const char* action, glm::vec2 at, InputDevice device) {
    const std::vector<std::string> names = NamesOf(action, device);
    // An action without a name on this device draws nothing.
    if (!names.empty()) Cap(picture, names.front(), at, device);
}

// An on-screen control as the HUD draws it.
void Control(GameObject* picture, const std::string& name, const std::string& caption, glm::vec2 at, glm::vec2 size,
             glm::vec4 colour, int fontSize = 20) {
    // Just a panel and a caption, with no button behind it, so touching the picture does nothing.
    GameObject* pad = kit::Panel(name, picture, kCentre, size, colour, at);
    kit::Label("Caption", pad, caption, fontSize, kCentre, size)->bold = true;
}

// The walking stick: its ring where the thumb lands and the knob pushed up under the thumb.
void Stick(GameObject* picture, glm::vec2 at) {
    // Ring and knob are characters, not images. The y axis points down, so the knob's -24 pushes
    // it up, as for walking ahead.
    kit::Label("WalkStickBase", picture, "\xE2\x97\xAF", 84, kCentre, {150, 180}, at, engine::TextAnchor::MiddleCenter,
               palette::kStickKnob);
    kit::Label("WalkStickKnob", picture, "\xE2\x97\x8F", 48, kCentre, {70, 70}, at + glm::vec2(0, -24),
               engine::TextAnchor::MiddleCenter, palette::kStickKnob);
}

// The three ways to show the same controls; DeviceVariants shows the one for the device in use.
struct Variants {
    GameObject* keys;
    GameObject* pad;
    GameObject* touch;
    // Anything other than pad and touch falls back to the keys.
    GameObject* Of(InputDevice d) const { return d == InputDevice::Pad ? pad : d == InputDevice::Touch ? touch : keys; }
};

Variants ByDevice(GameObject* picture) {
    picture->AddComponent<engine::DeviceVariants>();
    auto group = [&](InputDevice d) {
        // Each group is centred and as large as the picture, so the same coordinates mean the same
        // spot in a group and on the picture itself. The names come from DeviceVariants, which
        // keeps the groups and the component in step.
        return kit::Box(std::string(engine::DeviceVariants::ChildName(d)), picture, kCentre, {520, 200});
    };
    // The order must match the fields of Variants, as they are filled by position.
    return {group(InputDevice::Keyboard), group(InputDevice::Pad), group(InputDevice::Touch)};
}

// The ox team that ploughs and waters: the only vehicle that works those jobs.
void OxTeam(GameObject* picture, glm::vec2 at, int size) {
    kit::Label("OxTeam", picture, "\xF0\x9F\x90\x82", size, kCentre, {size + 30.0f, size + 20.0f}, at);
}

void OxCart(GameObject* picture, glm::vec2 at) {
    GameObject* o = kit::Box("OxCart", picture, kCentre, {120, 36}, at);  // 40 by 12 pixels, three times over
    // The box is exactly three times the drawing, so each pixel becomes a square of equal size.
    o->AddComponent<engine::Image>()->sprite = Drawing("oxcart");
}

void Farmer(GameObject* picture, glm::vec2 at) {
    // Four times the drawing's size each way, so these pixels stay square too.
    GameObject* o = kit::Box("Farmer", picture, kCentre, {48, 56}, at);  // 12 by 14 pixels
    o->AddComponent<engine::Image>()->sprite = Drawing("farmer1");
}

// A sketch of the field: patches in rows, the left ones worked.
void Field(GameObject* picture, glm::vec2 at, glm::vec4 worked, glm::vec4 unworked) {
    // Patches of 34 on a step of 38 leave gaps of 4, and the offsets -76 and -38 centre the block
    // on the given point. Two columns are worked, three in the middle row, so 7 of 15 patches: the
    // uneven edge reads as work under way.
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 5; ++c)
            kit::Panel("Patch", picture, kCentre, {34, 34}, c < 2 + (r == 1 ? 1 : 0) ? worked : unworked,
                       {at.x - 76 + 38.0f * c, at.y - 38 + 38.0f * r});
}

// The flag where the cart stops by the field: a white pole with a gold pennant.
void Flag(GameObject* picture, glm::vec2 at) {
    kit::Panel("FlagPole", picture, kCentre, {6, 90}, palette::kWhite, at);
    // The pennant is 34 wide and centred 20 to the right, so it begins 3 units from the centre, at
    // the edge of the 6-wide pole. Its top is 3 below the pole's.
    kit::Panel("Pennant", picture, kCentre, {34, 20}, palette::kGold, {at.x + 20, at.y - 32});
}

void Bar(GameObject* picture, glm::vec2 at, float fill) {
    kit::Panel("Track", picture, kCentre, {220, 22}, palette::kTrack, at);
    // Panels are placed by their centre, so a shorter fill has to shift left to keep its left end
    // on the track's. At 0.6 it is 132 wide and moves by 44: 44 + 66 = 110, half the track.
    kit::Panel("Fill", picture, kCentre, {220 * fill, 22}, palette::kGreen, {at.x - 110 * (1 - fill), at.y});
}

using palette::kFurrow;
using palette::kSoil;
using palette::kSown;

// Fills the picture for one step of the first guide, counted from 0; a step past the listed cases
// gets the last picture. What goes on p itself shows on every device, what goes on a group of v on
// its own device.
void GuideOne(GameObject* p, int step) {
    switch (step) {
        case 0: {  // drive and brake
            const Variants v = ByDevice(p);
            // Keys and pad have caps in the same places, so one loop serves both; the touch
            // buttons differ in shape and are drawn apart.
            for (const InputDevice d : {InputDevice::Keyboard, InputDevice::Pad}) {
                CapOf(v.Of(d), controls::kDrive, {-195, -40}, d);
                CapOf(v.Of(d), controls::kBrake, {-195, 34}, d);
            }
            Control(v.touch, "race", "\xE2\x96\xB2 GO", {-195, -40}, {100, 64}, palette::kGreen);
            Control(v.touch, "brakes", "\xE2\x96\xBC BRAKE", {-195, 34}, {100, 64}, palette::kRed, 18);
            Sign(p, "drive", {-30, -40}, 24, palette::kWhite, 200);
            Sign(p, "brake / back", {-30, 34}, 24, palette::kWhite, 200);
            OxTeam(p, {175, 0}, 56);
            break;
        }
        case 1: {  // steer
            const Variants v = ByDevice(p);
            const std::vector<std::string> keys = NamesOf(controls::kSteer, InputDevice::Keyboard);
            // Needs a name for each side, left first as the table lists them. With fewer than two,
            // no caps are drawn and the arrows beside them remain.
            if (keys.size() >= 2) {
                Cap(v.keys, keys[0], {-110, 0}, InputDevice::Keyboard);
                Cap(v.keys, keys[1], {110, 0}, InputDevice::Keyboard);
            }
            // One cap at the bottom, as a stick covers both directions under a single name.
            CapOf(v.pad, controls::kSteer, {0, 66}, InputDevice::Pad);
            Control(v.touch, "steerLeft", "\xE2\x97\x80", {-110, 0}, {80, 80}, palette::kGlass, 36);
            Control(v.touch, "steerRight", "\xE2\x96\xB6", {110, 0}, {80, 80}, palette::kGlass, 36);
            // The buttons on the screen are arrows themselves; keys and the stick get them beside.
            for (GameObject* g : {v.keys, v.pad}) {
                Sign(g, "\xE2\x97\x80", {-195, 0}, 40, palette::kWhite, 60);
                Sign(g, "\xE2\x96\xB6", {195, 0}, 40, palette::kWhite, 60);
            }
            OxTeam(p, {0, -10}, 56);
            break;
        }
        case 2:  // follow the arrow to the field
            Sign(p, "\xE2\xAC\x86", {-120, -30}, 70, palette::kGold, 120);
            OxTeam(p, {-120, 55}, 40);
            Field(p, {110, 0}, kFurrow, kSoil);
            break;
        default:  // work every patch while the bar fills
            Field(p, {0, -20}, kFurrow, kSoil);
            Bar(p, {0, 70}, 0.6f);
            break;
    }
}

// The second guide's counterpart of GuideOne, with the same rules for steps and device groups.
void GuideTwo(GameObject* p, int step) {
    switch (step) {
        case 0: {  // walk to the cart
            const Variants v = ByDevice(p);
            const std::vector<std::string> keys = NamesOf(controls::kWalk, InputDevice::Keyboard);
            // The places follow the order in which the table names the walking keys, so the two
            // must be changed together.
            const glm::vec2 at[] = {{-130, -40}, {-200, 32}, {-130, 32}, {-60, 32}};  // ahead, left, behind, right
            // Stops at the shorter of the two lists: missing names leave places empty, and names
            // past the fourth are not drawn.
            for (size_t i = 0; i < keys.size() && i < std::size(at); ++i)
                Cap(v.keys, keys[i], at[i], InputDevice::Keyboard);
            CapOf(v.pad, controls::kWalk, {-130, 0}, InputDevice::Pad);
            Stick(v.touch, {-130, 0});
            Farmer(p, {45, -10});
            Sign(p, "\xE2\x9E\xA1", {105, -10}, 40, palette::kWhite, 60);
            OxCart(p, {195, -10});
            break;
        }
        case 1:  // the arrow shows the way
            Sign(p, "\xE2\xAC\x86", {0, -20}, 80, palette::kGold, 120);
            Sign(p, "cart  \xE2\x86\x92  shop  \xE2\x86\x92  field", {0, 70}, 24, palette::kWhite, 400);
            break;
        case 2: {  // board at the door
            const Variants v = ByDevice(p);
            // The touch variant shows the captioned button instead, which takes more room and so
            // sits a little further right.
            for (const InputDevice d : {InputDevice::Keyboard, InputDevice::Pad})
                CapOf(v.Of(d), controls::kAttach, {-120, 0}, d);
            Control(v.touch, "doorBtn", "Board the cart", {-100, 0}, {190, 64}, palette::kBlue);
            OxCart(p, {150, 0});
            break;
        }
        case 3:  // the seed is loaded: on to the flag by the field
            OxCart(p, {-170, 10});
            Sign(p, "\xE2\x9E\xA1", {-70, 10}, 40, palette::kWhite, 60);
            Flag(p, {10, 0});
            // Furrow in both colours, since the field is ploughed but nothing is sown yet; the
            // next picture has sown patches on the left.
            Field(p, {150, 0}, kFurrow, kFurrow);
            break;
        default:  // kSowingStep: sow the field on foot
            Field(p, {-60, 0}, kSown, kFurrow);
            Farmer(p, {130, -10});
            Sign(p, "\xE2\x9C\xA8", {75, -45}, 32, palette::kWhite, 60);
            break;
    }
}

}  // namespace

// Any guide number other than 1 counts as the second guide. The panel's 520 by 200 is also the
// size of the device groups, and the drawing coordinates count from its centre.
GameObject* GuidePicture(GameObject* panel, int guide, int step) {
    GameObject* picture = kit::Panel("Step" + std::to_string(step), panel, {0, 0}, {520, 200}, palette::kPictureSky,
                                     {280, 115});
    if (guide == 1)
        GuideOne(picture, step);
    else
        GuideTwo(picture, step);
    return picture;
}

// Builds the line that tells which controls a job uses. The names in braces are left as they are:
// a text on the canvas that contains them gets a hint component from FinishGamePlayControls.
std::string JobControlsHint(int job) {
    const std::string dot = " \xC2\xB7 ";
    const std::string drive = "Drive: {drive}/{brake}" + dot + "Steer: {steer}";
    // Carries its own leading separator, so it can follow any of the lines below.
    const std::string pause = dot + "Pause: {pause}";
    switch (job) {
        // Seeding begins on foot, so walking and boarding come before driving.
        case LevelNumbering::Seeding: return "Walk: {walk}" + dot + "Board the cart: {attach}" + dot + drive + pause;
        case LevelNumbering::Harvesting:
            return drive + dot + "Attach: {attach}" + dot + "Lower/raise: {lowerRaise}" + pause;
        case LevelNumbering::Transport: return drive + dot + "Handbrake: {handbrake}" + pause;
        default: return drive + pause;  // the plough and the sprayer are on from the start
    }
}

// Gives the picture of a loading figure. Any look but 2 counts as the first, and an unknown figure
// gives an empty sprite before the cache is touched, so no useless entry is stored.
engine::Sprite LoadingSprite(std::string_view figure, int look) {
    if (figure != "bull" && figure != "farmer") return {};
    return Drawing(std::string(figure) + (look == 2 ? "2" : "1"));
}
