/*
 * Starts levels in the GamePlay scene and checks what stands there once set-up is done: level
 * objects, vehicle, score, objective text, banner request and start event. Most tests shape the
 * scene through the configure hook, which gets the UIScript when Play builds the scene, so it must
 * be assigned before Play and stays in force until replaced. The objective is typed by a timed
 * routine, which the typewriter tests step frame by frame. The last test breaks the UIScript's
 * fields and reads the faults from the log.
 */
#include <glm/gtc/quaternion.hpp>

#include "GamePlayFixture.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/services/Analytics.h"
#include "engine/store/Prefs.h"
#include "game/level/LevelVehicle.h"

namespace leveltest {
namespace {

// Looks at direct children and at their own active flag, so the count does not depend on whether
// the parent itself is shown.
int ActiveChildren(const engine::GameObject& parent) {
    int n = 0;
    for (const auto* child : parent.transform().Children()) n += child->activeSelf() ? 1 : 0;
    return n;
}

TEST_F(GamePlayTest, SetUpTurnsTheSceneIntoTheLevelBeingPlayed) {
    struct Case {
        int level;
        int fieldHidden;
    };
    // The field to hide follows from the level divided by five, rounded down: 7 gives 1, 17 gives
    // 3 and 24 gives 4. The first and last level cover both ends.
    for (const Case c : {Case{0, 0}, Case{7, 1}, Case{17, 3}, Case{24, 4}}) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        engine::AudioListener::SetPause(true);  // as a paused or failed level leaves it
        Play(c.level);
        EXPECT_FALSE(engine::AudioListener::IsPaused()) << "the level's start unpauses the sound";
        const std::string n = std::to_string(c.level);
        EXPECT_TRUE(Active("Level" + n));
        EXPECT_TRUE(Active("MachineArea" + n));
        EXPECT_EQ(ActiveChildren(Obj("LevelsParent")), 1);
        EXPECT_EQ(ActiveChildren(Obj("machineAreaParent")), 1);
        for (int f = 0; f < 5; ++f) EXPECT_EQ(Active("Field" + std::to_string(f)), f != c.fieldHidden) << "field " << f;

        const auto& tractor = Obj("Tractor0").transform();
        const auto& marker = Obj("POS" + n).transform();
        EXPECT_TRUE(Obj("Tractor0").activeSelf());
        EXPECT_FLOAT_EQ(tractor.LocalPosition().x, marker.LocalPosition().x);
        // The marker gives x, z and the rotation, while the height is a fixed 1.278 whatever the
        // marker's own height.
        EXPECT_FLOAT_EQ(tractor.LocalPosition().y, 1.278f);
        EXPECT_FLOAT_EQ(tractor.LocalPosition().z, marker.LocalPosition().z);
        // A quaternion and its negative describe the same rotation, so the dot product may be 1 or
        // -1; the absolute value accepts both.
        EXPECT_NEAR(std::abs(glm::dot(tractor.Rotation(), marker.Rotation())), 1.0f, 1e-5f);

        EXPECT_EQ(ui().score, 100 * (c.level + 1));
        EXPECT_TRUE(engine::Analytics::HasEvent("LevelStart", {{"level", n}}));
        // The static instance must follow each newly built scene; one left from the previous pass
        // would point at the old UIScript.
        EXPECT_EQ(UIScript::instance.Get(), Obj("UI").GetComponent<UIScript>());
        EXPECT_FLOAT_EQ(ui().t1y, 1.278f);
        EXPECT_TRUE(Active("objective"));
        EXPECT_FALSE(Active("loadingScreenBG"));
    }
    // Events add up over the four passes, so a total of four means one LevelStart each and nothing
    // else.
    EXPECT_EQ(engine::Analytics::Events().size(), 4u);
}

TEST_F(GamePlayTest, TheLevelIsAlwaysPlayedWithVehicleZero) {
    // This test adds no LevelVehicle, and without that component the stored 2 is overwritten with
    // 0 before the vehicle is placed.
    engine::Prefs::SetInt("SelectedVehicle", 2);
    Play(3);
    EXPECT_EQ(engine::Prefs::GetInt("SelectedVehicle"), 0);
    EXPECT_TRUE(Active("Tractor0"));
    EXPECT_FALSE(Active("Tractor2"));
}

// The garage's choice ("ChosenVehicle") plays where it is owned and can work the job; otherwise
// vehicle 0 drives, and the objective says so when an owned choice could not.
TEST_F(GamePlayTest, TheGaragesChoicePlaysWhereItIsOwnedAndCanWork) {
    // keys holds the price and unlock entries written before the level starts, and inPlay is the
    // vehicle that must end up driving.
    struct Case {
        const char* name;
        int chosen;
        int level;
        std::vector<std::pair<const char*, int>> keys;
        int inPlay;
        const char* note;  // empty: none
    };
    // In these rows the level modulo five picks the entry in a vehicle's jobs: 3 and 24 give
    // entries 3 and 4, which vehicle 1 has, while 10 and 6 give 0 and 1, which it lacks. A vehicle
    // that is not owned falls back silently, as does a number outside the list. A stored price of
    // 0 makes vehicle 2 owned although the component lists 13000.
    const std::vector<Case> cases = {
        {"bought, harvesting", 1, 3, {{"tractorPrice_01", 8000}, {"Unlocked1", 1}}, 1, ""},
        {"bought, transport", 1, 24, {{"tractorPrice_01", 8000}, {"Unlocked1", 1}}, 1, ""},
        {"bought, ploughing",
         1,
         10,
         {{"tractorPrice_01", 8000}, {"Unlocked1", 1}},
         0,
         "Your Blue 75 cannot plough, so the Ox team works this level."},
        {"bought, seeding", 1, 6, {{"tractorPrice_01", 8000}, {"Unlocked1", 1}}, 0, "cannot sow"},
        {"not bought", 2, 3, {{"tractorPrice_02", 13000}}, 0, ""},
        {"free by its price key", 2, 3, {{"tractorPrice_02", 0}}, 2, ""},
        {"no such vehicle", 7, 3, {}, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Unlocked1 from an earlier row would otherwise still count as a purchase in the next.
        engine::Prefs::DeleteAll();
        configure = [](UIScript& ui) {
            auto* choice = ui.gameObject().AddComponent<LevelVehicle>();
            choice->names = {"Ox team", "Blue 75", "Green 110"};
            choice->prices = {0, 8000, 13000};
            choice->jobs = {
                {true, true, true, true, true}, {false, false, false, true, true}, {false, false, false, true, true}};
        };
        engine::Prefs::SetInt("ChosenVehicle", c.chosen);
        for (const auto& [key, value] : c.keys) engine::Prefs::SetInt(key, value);
        Play(c.level);
        // SelectedVehicle carries the outcome for this level and ChosenVehicle the player's wish;
        // a fallback changes the first and must leave the second alone.
        EXPECT_EQ(engine::Prefs::GetInt("SelectedVehicle"), c.inPlay);
        for (int v = 0; v < 3; ++v) EXPECT_EQ(Active("Tractor" + std::to_string(v)), v == c.inPlay) << v;
        EXPECT_EQ(engine::Prefs::GetInt("ChosenVehicle"), c.chosen) << "the choice is kept for the next level";
        const std::string objective = "Objective " + std::to_string(c.level);
        if (*c.note)
            EXPECT_NE(ui().message.find(objective + "\n"), std::string::npos) << ui().message;
        else
            EXPECT_EQ(ui().message, objective);
        // A substring search, so a row may give a whole sentence or just a telling part such as
        // "cannot sow".
        EXPECT_NE(ui().message.find(c.note), std::string::npos) << ui().message;
    }
}

// facade says whether the fixture installs its ad recorder, and online whether the network is up.
struct BannerCase {
    bool facade;
    bool online;
    std::vector<std::string> calls;
};
// Listed tests name the case, not its bytes (a vector's bytes differ between runs).
void PrintTo(const BannerCase& c, std::ostream* os) {
    *os << (c.facade ? "facade" : "no facade") << (c.online ? ", online" : ", offline");
}
class BannerTest : public GamePlayTest, public ::testing::WithParamInterface<BannerCase> {};

// Both conditions must hold: with the recorder but offline, or online without the recorder, no ad
// call may be made.
TEST_P(BannerTest, BannerIsAskedForOnlyUnderTheAdGuard) {
    if (GetParam().facade) WithAds(GetParam().online);
    SetOnline(GetParam().online);
    Play(0);
    EXPECT_EQ(adCalls, GetParam().calls);
}
INSTANTIATE_TEST_SUITE_P(Guard, BannerTest,
                         ::testing::Values(BannerCase{true, true, {"HideBanner", "ShowBanner 1"}},
                                           BannerCase{true, false, {}}, BannerCase{false, true, {}}),
                         [](const auto& info) {
                             // GoogleTest accepts letters, digits and underscores in these names,
                             // so the commas and spaces of PrintTo cannot be reused.
                             return std::string(info.param.facade ? "Facade" : "NoFacade") +
                                    (info.param.online ? "Online" : "Offline");
                         });

TEST_F(GamePlayTest, TypewriterTypesOneCharacterPerPauseThenFreesTheOkButton) {
    const std::string forty = "0123456789abcdefghij0123456789ABCDEFGHIJ";
    // Each level reads its own entry of objTextArray, so the index has to match the level passed
    // to Play.
    configure = [&](UIScript& ui) { ui.objTextArray[0] = forty; };
    Play(0);
    EXPECT_EQ(TextOf("objText"), "0");  // the first one at once
    EXPECT_TRUE(Sound("UI").isPlaying());
    EXPECT_EQ(ui().message, forty);
    // The first character came with Play, so 38 frames bring the text to 39 characters. The sound
    // is stopped before each frame because a tick still ringing from the previous character would
    // hide a missing one.
    for (int typed = 2; typed <= 39; ++typed) {
        StopSounds();
        Frames(1, kFrame);
        EXPECT_TRUE(Sound("UI").isPlaying()) << "the tick plays for character " << typed;
    }
    EXPECT_EQ(TextOf("objText"), forty.substr(0, 39));
    Frames(1, kFrame);
    EXPECT_EQ(TextOf("objText"), forty);
    // A pause follows the last character too, so the button is freed one frame after the text is
    // complete.
    EXPECT_FALSE(OkInteractable());  // still in the last pause
    Frames(1, kFrame);
    EXPECT_TRUE(OkInteractable());
}

TEST_F(GamePlayTest, TypewriterNeverShowsHalfACharacter) {
    // The three characters take one, two and four bytes in UTF-8. Typing by bytes would need seven
    // steps and show broken text in between; typing by characters needs three.
    configure = [](UIScript& ui) { ui.objTextArray[0] = "A\xC3\xB1\xF0\x9F\x8C\xBE"; };  // A, n-tilde, a sheaf
    Play(0);
    std::vector<std::string> seen{TextOf("objText")};
    for (int i = 0; i < 3; ++i) {
        Frames(1, kFrame);
        seen.push_back(TextOf("objText"));
    }
    EXPECT_EQ(seen,
              (std::vector<std::string>{"A", "A\xC3\xB1", "A\xC3\xB1\xF0\x9F\x8C\xBE", "A\xC3\xB1\xF0\x9F\x8C\xBE"}));
    EXPECT_TRUE(OkInteractable());
}

TEST_F(GamePlayTest, TypewriterEdgeCases) {
    // An empty objective frees the button at once.
    configure = [](UIScript& ui) { ui.objTextArray[0] = ""; };
    Play(0);
    EXPECT_TRUE(OkInteractable());

    // A pause of 0 still spreads the characters over frames.
    configure = [](UIScript& ui) {
        ui.objTextArray[1] = "abc";
        ui.letterPause = 0;
    };
    Play(1);
    EXPECT_EQ(TextOf("objText"), "a");
    // One millisecond is enough, because with no pause it is the frame and not the elapsed time
    // that releases the next character.
    Frames(1, 0.001);
    EXPECT_EQ(TextOf("objText"), "ab");
    EXPECT_FALSE(OkInteractable());

    // The first of these frames types the c, the second ends the wait after it and frees the
    // button.
    Frames(2, 0.001);
    EXPECT_EQ(TextOf("objText"), "abc");
    EXPECT_TRUE(OkInteractable());

    // The text keeps time at any frame rate: with a pause shorter than a frame, each frame types
    // every character due by then, so after 0.5 s of game time the 17 due (at 0, 0.03 .. 0.48 s)
    // are typed at 30, 60 and 120 frames a second alike.
    for (const double fps : {30.0, 60.0, 120.0}) {
        SCOPED_TRACE(std::to_string(fps) + " frames a second");
        configure = [](UIScript& ui) {
            ui.objTextArray[3] = std::string(60, 'x');
            ui.letterPause = 0.03f;
        };
        Play(3);
        // Half a second is 15, 30 or 60 frames; adding 0.5 before the cast rounds to the nearest
        // count. The next character would be due at 0.51 s, and the 60-letter text cannot run out
        // first.
        Frames(static_cast<int>(0.5 * fps + 0.5), 1.0 / fps);
        EXPECT_EQ(TextOf("objText").size(), 17u);
    }

    // Typing stands still while the game is paused.
    configure = [](UIScript& ui) { ui.objTextArray[2] = "abc"; };
    Play(2);
    engine::Time::SetTimeScale(0);
    Frames(10, kFrame);
    EXPECT_EQ(TextOf("objText"), "a");
    engine::Time::SetTimeScale(1);
    // One frame each for b and c. The button stays locked because the pause after c has not
    // passed.
    Frames(2, kFrame);
    EXPECT_EQ(TextOf("objText"), "abc");
    EXPECT_FALSE(OkInteractable());
}

// A short or unset field of the level's controller is named once, when the scene is built,
// and the half-set controller does not run: it places no vehicle and shows no level.
TEST_F(GamePlayTest, BrokenSceneContentIsNamedOnceAndTheHalfSetControllerDoesNotRun) {
    // Gathers every error logged since the test began, so the counts grow from pass to pass: one,
    // then three, then still three.
    const auto faults = [this] {
        std::vector<std::string> out;
        for (const engine::LogEntry& e : log_->Lines())
            if (e.level == engine::LogLevel::Error) out.push_back(e.text);
        return out;
    };
    // Level 7 reads entry 7 and so needs 8 entries; three are too few.
    configure = [](UIScript& ui) { ui.scoreArray.resize(3); };
    Play(7);
    Run(1);
    EXPECT_EQ(faults(),
              std::vector<std::string>{"configuration fault: 'UI' UIScript.scoreArray has 3 entries, 8 are needed"});
    EXPECT_FALSE(Active("Tractor0"));
    EXPECT_FALSE(Obj("Level7").activeSelf());

    configure = [](UIScript& ui) {
        ui.dia_note = nullptr;
        // Level 0 stands its vehicle at POS0, yet the missing POS[4] is reported as well: the
        // check covers entries that this level does not use.
        ui.POS[4] = nullptr;
    };
    Play(0);
    Run(1);
    const std::vector<std::string> both{"configuration fault: 'UI' UIScript.dia_note is not set",
                                        "configuration fault: 'UI' UIScript.POS[4] is not set"};
    const std::vector<std::string> all = faults();
    // Stops the test on a wrong count, since skipping the first element below needs a list that is
    // not empty.
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(all.begin() + 1, all.end()), both);
    EXPECT_FALSE(Active("Tractor0"));

    configure = nullptr;  // the same scene, whole, sets the level up
    Play(0);
    EXPECT_TRUE(Active("Tractor0"));
    EXPECT_EQ(faults().size(), 3u);
}

}  // namespace
}  // namespace leveltest
