/*
 * Builds the on-screen controls of the game and records them in the parts and in one GamePlayTouch
 * component, which collects the controls and the rectangles to mirror. BuildGamePlayControls must
 * come first because it makes that component, and inside it driving comes before walking: the
 * driving part sets the list of controls and the walking part appends to it. BuildHandednessChoice
 * then binds its button to the same component. FinishGamePlayControls runs last, over the finished
 * canvas, and gives a hint component to the texts that carry a placeholder in braces.
 */
#include "game/scenes/GamePlayControls.h"

#include <functional>
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/HintText.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TouchButton.h"
#include "engine/ui/TouchStick.h"
#include "game/controls/GameControls.h"
#include "game/controls/GamePlayKeys.h"
#include "game/controls/GamePlayTouch.h"
#include "game/level/UIScript.h"
#include "game/scenes/GamePlayParts.h"
#include "game/scenes/Palette.h"
#include "game/scenes/SceneKit.h"
#include "game/vehicles/BtnsController.h"

namespace {

using engine::GameObject;
using kit::Hidden;
using kit::kMinTouch;

using kit::kBottom;
using kit::kBottomLeft;
using kit::kBottomRight;
using kit::kCentre;

// Where the action buttons sit: above the pedals, beside the right thumb.
constexpr glm::vec2 kActionAt{-170, -300};
// A place of its own, 110 units above the attach button, so the lower and raise buttons can be on
// screen together with attach or detach.
constexpr glm::vec2 kImplementAt{-170, -410};
constexpr glm::vec2 kActionSize{240, kMinTouch + 8};

// Adds the object's rectangle to the list to mirror; an object without one is passed over. Callers
// give the outer object, since captions and inner buttons are its children and move along with it.
void Track(GamePlayParts& parts, GameObject* o) {
    if (auto* r = o->GetComponent<engine::RectTransform>()) parts.touch->mirrored.emplace_back(r);
}

// A button held like a finger on a key: while held it pushes `value` into its action.
engine::TouchButton* SteerButton(const std::string& name, GameObject* parent, const std::string& caption, glm::vec2 at,
                                 float value) {
    GameObject* o = kit::Panel(name, parent, kBottomLeft, {150, 150}, palette::kGlass, at);
    // The panel is a plain image and not a button, so it is made a target for touches here.
    o->GetComponent<engine::Image>()->raycastTarget = true;
    auto* button = o->AddComponent<engine::TouchButton>();
    button->action = controls::kSteer;
    // Steering is the x axis of the action: -1 for left, 1 for right.
    button->value = {value, 0};
    button->slideGroup = 1;  // a thumb rolls from one to the other
    kit::Label("Text", o, caption, 56, kCentre, {150, 150})->bold = true;
    return button;
}

void BuildDriving(GamePlayParts& parts, GameObject* canvas) {
    GameObject* drive = kit::Fill("drive_canvas", canvas);
    // The two centres are 170 apart and the buttons 150 wide, which leaves a gap of 20 for the
    // thumb to roll over.
    auto* left = SteerButton("steerLeft", drive, "\xE2\x97\x80", {100, -110}, -1);
    auto* right = SteerButton("steerRight", drive, "\xE2\x96\xB6", {270, -110}, 1);
    // The pedals hold like fingers, and the drive and brake keys hold them too, so the rig's
    // animals walk with the keyboard as well. A thumb sliding off lets go.
    parts.race = kit::MakeButton("race", drive, "\xE2\x96\xB2\nGO\n{(drive)}", kBottomRight, {130, 170}, {-95, -110},
                                 palette::kGreen, 26);
    // The hold action ties the button to the same action as the key, so its state follows either
    // one.
    parts.race->holdAction = controls::kDrive;
    parts.race->releaseWhenLeft = true;
    // The line break after the arrow is needed: a hex escape swallows any hex digits that follow
    // it, and the B of BRAKE is one.
    parts.brakes = kit::MakeButton("brakes", drive, "\xE2\x96\xBC\nBRAKE\n{(brake)}", kBottomRight, {130, 130},
                                   {-245, -90}, palette::kRed, 24);
    parts.brakes->holdAction = controls::kBrake;
    parts.brakes->releaseWhenLeft = true;
    engine::Text* hint = kit::Label("SteerHint", drive, "Steer: {steer} \xC2\xB7 Handbrake: {handbrake}", 22, kBottom,
                                    {420, 40}, {0, -40});
    for (GameObject* o : {&left->gameObject(), &right->gameObject(), &parts.race->gameObject(),
                          &parts.brakes->gameObject(), &hint->gameObject()})
        Track(parts, o);
    // Sets the whole list, so anything added earlier would be lost; BuildStick appends its stick
    // after this.
    parts.touch->controls = {left, right, parts.race, parts.brakes};
    parts.driveCanvas = drive;
}

void BuildMachineControls(GamePlayParts& parts, GameObject* canvas) {
    // Attach and detach lie on the same spot and both start hidden, so whoever shows one has to
    // hide the other.
    auto* attach = kit::MakeButton("btnAttach", canvas, "Attach  {(attach)}", kBottomRight, kActionSize, kActionAt,
                                   palette::kBlue, 28);
    auto* detach = kit::MakeButton("btnDetach", canvas, "Detach", kBottomRight, kActionSize, kActionAt, palette::kGrey,
                                   28);
    parts.btnAttach = Hidden(&attach->gameObject());
    parts.btnDetach = Hidden(&detach->gameObject());

    // One box holds both implement buttons, so hiding or mirroring the box takes care of the pair,
    // and the box alone is tracked below.
    GameObject* panel = kit::Box("BtnsPanel", canvas, kBottomRight, kActionSize, kImplementAt);
    auto* controller = panel->AddComponent<BtnsController>();
    auto* down = kit::MakeButton("btnDown", panel, "Lower  {(lowerRaise)}", kCentre, kActionSize, {0, 0},
                                 palette::kBrown, 28);
    auto* up = kit::MakeButton("btnUp", panel, "Raise  {(lowerRaise)}", kCentre, kActionSize, {0, 0}, palette::kBrown,
                               28);
    // Lowering puts the blade to work: the chaff flies only while it is down.
    down->onClick.Add(controller, &BtnsController::MachineUpDown);
    // Both buttons call the same method, and a single one is visible at the start: Lower, as the
    // implement begins raised.
    up->onClick.Add(controller, &BtnsController::MachineUpDown);
    controller->btnDown = &down->gameObject();
    controller->btnUp = Hidden(&up->gameObject());
    parts.btns = controller;
    parts.btnsPanel = Hidden(panel);
    for (GameObject* o : {parts.btnAttach, parts.btnDetach, panel}) Track(parts, o);
}

// The walking stick's zone: the lower left of the screen, where a thumb rests.
void BuildStick(GamePlayParts& parts, GameObject* onFoot) {
    GameObject* zone = GameObject::Create("walkStick", onFoot);
    // The pivot {0, 1} is the zone's own lower left corner. With no offset it sits on the corner
    // of the canvas, and the 480 by 380 zone reaches right and up from there.
    kit::Rect(zone, kBottomLeft, {480, 380}, {0, 0}, {0, 1});
    auto* stick = zone->AddComponent<engine::TouchStick>();
    stick->action = controls::kWalk;
    stick->radius = 90;
    stick->deadZone = 0.15f;
    GameObject* base = kit::Panel("walkStickBase", zone, {0, 0}, {200, 200}, palette::kStickBase);
    GameObject* knob = kit::Panel("walkStickKnob", zone, {0, 0}, {96, 96}, palette::kStickKnob);
    // The stick gets both rectangles to move; they are children of the zone and are not tracked
    // for mirroring themselves.
    stick->base = base->GetComponent<engine::RectTransform>();
    stick->knob = knob->GetComponent<engine::RectTransform>();
    base->transform().SetLocalScale(glm::vec3(0));  // shown where the thumb lands
    knob->transform().SetLocalScale(glm::vec3(0));
    Track(parts, zone);
    parts.touch->controls.emplace_back(stick);
}

void BuildOnFoot(GamePlayParts& parts, GameObject* canvas) {
    GameObject* onFoot = kit::Fill("cf2", canvas);
    BuildStick(parts, onFoot);
    engine::Text* hint = kit::Label("WalkHint", onFoot, "Walk: {walk} \xC2\xB7 Turn the camera: {orbit}", 24, kBottom,
                                    {560, 44}, {0, -40});
    Track(parts, &hint->gameObject());
    // Scale 0 hides the group while its objects stay active.
    onFoot->transform().SetLocalScale(glm::vec3(0));  // shown by scale while the farmer walks
    parts.onFootControls = onFoot;
    // Placed on the canvas and not in the on-foot group, so the group's scale does not affect it;
    // it is hidden and shown by itself.
    auto* board = kit::MakeButton("doorBtn", canvas, "Board the cart  {(attach)}", kBottomRight, {340, kMinTouch + 8},
                                  {-220, -300}, palette::kBlue, 28);
    parts.doorBtn = Hidden(&board->gameObject());
    Track(parts, parts.doorBtn);
}

// Visits an object first and then its children, depth first. It does not ask whether an object is
// active, so the visitor also gets the texts of controls that start hidden.
void EachText(GameObject* root, const std::function<void(engine::Text&)>& visit) {
    if (auto* t = root->GetComponent<engine::Text>()) visit(*t);
    for (GameObject* child : root->transform().Children()) EachText(child, visit);
}

}  // namespace

void BuildGamePlayControls(GamePlayParts& parts, GameObject* canvas) {
    parts.touch = canvas->AddComponent<GamePlayTouch>();
    BuildDriving(parts, canvas);
    BuildMachineControls(parts, canvas);
    BuildOnFoot(parts, canvas);
}

void BuildHandednessChoice(GamePlayParts& parts, GameObject* card, float y) {
    // The button's own caption stays empty; the label is made separately below because
    // GamePlayTouch needs a pointer to it to change the wording. The starting text says
    // right-handed, which matches the layout as built.
    auto* choice = kit::MakeButton("btn_hands", card, "", kCentre, {420, kMinTouch}, {0, y}, palette::kBrown, 26);
    choice->onClick.Add(parts.touch, &GamePlayTouch::SwapHands);
    parts.touch->handednessText = kit::Label("Text", &choice->gameObject(), "Controls: right-handed", 26, kCentre,
                                             {420, kMinTouch});
}

void FinishGamePlayControls(GamePlayParts& parts) {
    // A canvas without the keys component leaves the touch controls without its list.
    if (auto* keys = parts.canvas->GetComponent<GamePlayKeys>()) parts.touch->keys = keys;
    // Either guide text may be missing. A null pointer equals no text's address, so the comparison
    // below then simply finds no guide.
    const auto* guide1 = parts.ui ? parts.ui->guide1Text.Get() : nullptr;
    const auto* guide2 = parts.ui ? parts.ui->guide2Text.Get() : nullptr;
    EachText(parts.canvas, [&](engine::Text& t) {
        // The guides' lines are filled in later, from the content's step texts.
        const bool guide = &t == guide1 || &t == guide2;
        // "Attach  {(attach)}" gets a hint, "Detach" does not. The test reads the text as it is
        // now, which is why lines filled in later have to be named explicitly. A second run would
        // add a second hint component.
        if (guide || t.text.find('{') != std::string::npos) t.gameObject().AddComponent<engine::HintText>();
    });
}
