#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "engine/anim/AnimatorSystem.h"
#include "engine/core/Paths.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/store/Prefs.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Text.h"
#include "game/level/UIScript.h"
#include "game/scenes/GamePlayScene.h"
#include "game/state/General.h"
#include "game/state/LevelNumbering.h"
#include "game/vehicles/SeedingLevels.h"
#include "support/EngineTest.h"
#include "tests/game/scenes/ShippedGamePlayTest.h"

namespace {

using engine::GameObject;
namespace LN = LevelNumbering;

// The shipped "GamePlay" scene on a headless engine, with an empty store.
class LevelGuidesTest : public twtest::ShippedGamePlayTest {
public:
    static UIScript& ui() { return *UIScript::instance; }

    // The names of everything shown under an object, itself excluded.
    static std::set<std::string> Shown(const GameObject& root) {
        std::set<std::string> names;
        std::function<void(const GameObject&)> visit = [&](const GameObject& o) {
            for (const GameObject* c : o.transform().Children())
                if (c->activeSelf()) {
                    names.insert(c->name);
                    visit(*c);
                }
        };
        visit(root);
        return names;
    }
    // Every text shown under an object.
    static std::string TextsUnder(const GameObject& root) {
        std::string all;
        std::function<void(const GameObject&)> visit = [&](const GameObject& o) {
            if (!o.activeSelf()) return;
            if (const auto* t = o.GetComponent<engine::Text>()) all += t->text + "\n";
            for (const GameObject* c : o.transform().Children()) visit(*c);
        };
        visit(root);
        return all;
    }
};

// Used last: a key, the pad, a finger on the field (on no control).
enum class Use { Key, Pad, Finger };

void UseDevice(Use use) {
    switch (use) {
        case Use::Key:
            engine::Input::SimulateKey(SDLK_LSHIFT, true);
            engine::Input::SimulateKey(SDLK_LSHIFT, false);
            break;
        case Use::Pad:
            engine::Input::SimulatePadConnected(true);
            engine::Input::SimulatePadButton(engine::PadButton::DPadDown, true);
            engine::Input::SimulatePadButton(engine::PadButton::DPadDown, false);
            break;
        case Use::Finger:
            engine::Input::SimulateTouch(7, {640, 560}, true);
            engine::Input::SimulateTouch(7, {640, 560}, false);
            break;
    }
}

const char* Name(Use use) { return use == Use::Key ? "keyboard" : use == Use::Pad ? "pad" : "touch"; }

// A guide page already open draws its controls again for the device the player turns to: key
// caps only after a key, the pad's buttons after the pad, the on-screen controls after a touch.
TEST_F(LevelGuidesTest, GuidePicturesShowTheControlsOfTheDeviceInUse) {
    struct Page {
        int level;
        int step;
        std::set<std::string> keys, pad, touch;  // what each device's drawing must show
    };
    const Page pages[] = {
        {0, 0, {"KeyW", "KeyS"}, {"PadButtonRT", "PadButtonLT"}, {"race", "brakes"}},
        {0, 1, {"KeyA", "KeyD"}, {"PadButtonleft stick"}, {"steerLeft", "steerRight"}},
        {1, 0, {"KeyW", "KeyA", "KeyS", "KeyD"}, {"PadButtonleft stick"}, {"WalkStickBase", "WalkStickKnob"}},
        {1, 2, {"KeyE"}, {"PadButtonY"}, {"doorBtn"}},
    };
    for (const Page& page : pages) {
        Load(page.level);
        const bool ploughing = LN::JobOf(page.level) == LN::Ploughing;
        GameObject& panel = Obj(ploughing ? "Guide1Panel" : "Guide2Panel");
        ui().BtnOk();
        int& counter = ploughing ? ui().guide1_counter : ui().guide2_counter;
        while (counter < page.step) ploughing ? ui().Guide1_OK() : ui().Guide2_OK();
        GameObject& picture = *panel.transform().Children().at(static_cast<size_t>(page.step));
        // The door of the cart reopens guide 2 at its later pages, with their picture.
        panel.SetActive(true);
        picture.SetActive(true);
        for (const Use use : {Use::Finger, Use::Key, Use::Pad, Use::Finger}) {
            UseDevice(use);
            Frames(1, 0.02);
            const std::string where = "level " + std::to_string(page.level) + " step " + std::to_string(page.step) +
                                      " after " + Name(use);
            const std::set<std::string> shown = Shown(picture);
            const std::set<std::string>& wanted = use == Use::Key ? page.keys : use == Use::Pad ? page.pad : page.touch;
            for (const std::string& name : wanted) EXPECT_TRUE(shown.count(name)) << where << ": no " << name;
            for (const std::set<std::string>* other : {&page.keys, &page.pad, &page.touch})
                if (other != &wanted)
                    for (const std::string& name : *other)
                        if (!wanted.count(name)) {
                            EXPECT_FALSE(shown.count(name)) << where << ": " << name << " shown";
                        }
            if (use == Use::Finger) {
                for (const std::string& name : shown)
                    EXPECT_NE(name.rfind("Key", 0), 0u) << where << ": a key cap " << name;
                const std::string texts = TextsUnder(panel);
                for (const char* key : {"(W)", "(Enter)", "(A)", "{"})
                    EXPECT_EQ(texts.find(key), std::string::npos) << where << ": " << texts;
            }
        }
    }
}

// What a level says and draws is what it has: an implement to hitch only where one stands
// waiting, the trailer, the seed cart, the oxen or a tractor only where they are on the
// vehicle in play, and each guide picture drawing the vehicle that drives.
TEST_F(LevelGuidesTest, ObjectivesAndGuidesSayWhatTheLevelHas) {
    struct Fact {
        const char* words;  // a regular expression, matched on lower case at word starts
        const char* what;
        std::function<bool()> holds;
    };
    int vehicle = 0;
    GameObject* rig = nullptr;
    const auto on = [&](const char* part) {
        const GameObject* p = rig ? rig->transform().Find(part) : nullptr;
        return p && p->activeInHierarchy();
    };
    const auto standing = [&] {
        for (const GameObject* o :
             ui().machineArea.at(static_cast<size_t>(General::CurrentLevel))->transform().Children())
            if (o->tag == "Machine" && o->activeInHierarchy()) return true;
        return false;
    };
    const Fact facts[] = {
        {"hitch|attach|hook", "an implement waiting to be attached", standing},
        {"trailer", "a trailer on the vehicle", [&] { return on("Machines1"); }},
        {"cart", "the seed cart", [&] { return vehicle == 0 && on("cart(Clone)"); }},
        {"oxen|ox\\b", "the ox team", [&] { return vehicle == 0 && on("a1"); }},
        {"tractor", "a tractor", [&] { return vehicle != 0 || on("tractor_body/Cab"); }},
        {"plough", "the plough", [&] { return vehicle == 0 && on("plougher"); }},
        {"spray", "the sprayer", [&] { return vehicle == 0 && on("sprayer"); }},
        {"harvester", "a harvester", [&] { return standing() || on("Machines0"); }},
        {"sow|seed", "the on-foot sowing", [&] { return LN::JobOf(General::CurrentLevel) == LN::Seeding; }},
    };
    // Harvest and transport levels once more with a bought tractor chosen in the garage.
    struct Run {
        int level;
        bool tractor;
    };
    std::vector<Run> runs;
    for (int level = 0; level < LN::kLevelCount; ++level) {
        runs.push_back({level, false});
        if (LN::JobOf(level) >= LN::Harvesting) runs.push_back({level, true});
    }
    for (const Run& run : runs) {
        engine::Prefs::SetInt("ChosenVehicle", run.tractor ? 1 : 0);
        engine::Prefs::SetInt("Unlocked1", run.tractor ? 1 : 0);
        Load(run.level);
        vehicle = engine::Prefs::GetInt("SelectedVehicle");
        ASSERT_EQ(vehicle, run.tractor ? 1 : 0) << "level " << run.level;
        rig = ui().tractorArr.at(static_cast<size_t>(vehicle))->transform().Find("Rig");
        ASSERT_NE(rig, nullptr);
        const int job = LN::JobOf(run.level);
        std::vector<std::pair<std::string, std::string>> texts = {{"objective", ui().objTextArray.at(run.level)}};
        const std::vector<std::string>* guide = job == LN::Ploughing ? &ui().guide1_Arr
                                                : job == LN::Seeding ? &ui().guide2_Arr
                                                                     : nullptr;
        if (guide)
            for (size_t i = 0; i < guide->size(); ++i)
                texts.emplace_back("guide step " + std::to_string(i), (*guide)[i]);
        for (auto& [where, text] : texts) {
            text = std::regex_replace(text, std::regex("\\{[^}]*\\}"), "");  // {attach} names an action, not a thing
            for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            for (const Fact& fact : facts)
                if (std::regex_search(text, std::regex(std::string("\\b(") + fact.words + ")"))) {
                    EXPECT_TRUE(fact.holds())
                        << "level " << run.level << (run.tractor ? " with a tractor" : "") << ", " << where << " \""
                        << text << "\" speaks of " << fact.what << ", which the level does not have";
                }
        }
        if (guide) {
            // The guide's pictures draw the vehicle that drives, and no other.
            std::set<std::string> drawn;
            for (const GameObject* step :
                 Obj(job == LN::Ploughing ? "Guide1Panel" : "Guide2Panel").transform().Children()) {
                std::function<void(const GameObject&)> visit = [&](const GameObject& o) {
                    drawn.insert(o.name);
                    for (const GameObject* c : o.transform().Children()) visit(*c);
                };
                visit(*step);
            }
            EXPECT_EQ(drawn.count("OxTeam") > 0, on("a1")) << "level " << run.level;
            EXPECT_EQ(drawn.count("OxCart") > 0, on("cart(Clone)")) << "level " << run.level;
            EXPECT_EQ(drawn.count("Tractor"), 0u) << "level " << run.level;
        }
    }
}

// Each time the seeding guide opens (after the objective, at the cart's door, when the seed is
// loaded at the shop, when sowing begins) it shows one picture, and the one of what it says.
TEST_F(LevelGuidesTest, EveryOpeningOfTheSeedingGuideShowsThePictureOfItsWords) {
    Load(LN::Wheat * LN::kLevelsPerCrop + LN::Seeding);
    GameObject& panel = Obj("Guide2Panel");
    std::vector<const GameObject*> pictures;
    for (int i = 0; i < 4; ++i) pictures.push_back(&panel.transform().GetChild(i));
    ASSERT_NE(ui().sowingPicture.Get(), nullptr);
    pictures.push_back(ui().sowingPicture.Get());
    const auto expectShowing = [&](size_t picture, const std::string& words, const char* when) {
        SCOPED_TRACE(when);
        ASSERT_TRUE(panel.activeSelf());
        // The words up to the first control's name, which is written for the device in use.
        const std::string shown = ui().guide2Text->text, plain = words.substr(0, words.find('{'));
        EXPECT_EQ(shown.substr(0, plain.size()), plain) << shown;
        for (size_t i = 0; i < pictures.size(); ++i) EXPECT_EQ(pictures[i]->activeSelf(), i == picture) << i;
        EXPECT_FALSE(Shown(*pictures[picture]).empty()) << "a picture with something drawn";
    };
    const auto put = [&](GameObject& o, glm::vec3 at) {
        engine::Physics::Teleport(o, at, engine::Transform::EulerToQuat({0, 0, 0}));
        Steps(2);
    };
    const auto& guide = ui().guide2_Arr;
    ui().BtnOk();
    Steps(1);
    expectShowing(0, guide[0], "after the objective");
    ui().Guide2_OK();
    expectShowing(1, guide[1], "its second page");
    ui().Guide2_OK();
    ASSERT_FALSE(panel.activeSelf());
    SeedingLevels& seeding = *SeedingLevels::instance;
    put(*seeding.farmer, seeding.doorTriggObj->transform().Position());
    expectShowing(2, guide[2], "at the cart's door");
    ui().Guide2_OK();
    seeding.DoorFunction();
    Steps(1);
    put(Vehicle(), seeding.shop->transform().Find("ShopTrigger")->transform().Position() + glm::vec3(0, 1.38f, 0));
    Steps(static_cast<int>(3.2 / kStep));
    expectShowing(3, guide[3], "with the seed loaded at the shop");
    ui().Guide2_OK();
    ASSERT_FALSE(panel.activeSelf());
    put(Vehicle(), seeding.seedingTrigg->transform().Position() + glm::vec3(0, 1.38f, 0));
    expectShowing(4, UIScript::kSowingHint, "when sowing begins");
}

}  // namespace
