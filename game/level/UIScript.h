#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/state/LevelStars.h"

namespace engine {
class AudioSource;
class Image;
class Text;
}  // namespace engine
class LoadErrorPanel;

// The controller of the "GamePlay" scene: sets the level up, shows its objective, ends it,
// pauses and leaves it, runs the tutorial guides and starts scene loads. One per scene.
class UIScript : public engine::Behaviour {
    TW_COMPONENT(UIScript)
    TW_METHODS

public:
    // The controller of the current "GamePlay" scene; published first thing when created.
    static engine::Ref<UIScript> instance;

    engine::Ref<engine::AudioSource> tictic;                   // the typing tick, taken at start from this object
    float letterPause = 0.05f;                                 // seconds of game time after each typed character
    std::string message;                                       // the objective text being typed, taken at start
    engine::Ref<engine::Text> textComp;                        // the objective text box, taken at start from objText
    engine::Ref<engine::Text> TotalEarning;                    // coin total on the success dialog
    engine::Ref<engine::GameObject> coinSound;                 // activated on success
    engine::Ref<engine::GameObject> btn_pause;                 // the pause button
    engine::Ref<engine::GameObject> objective;                 // the objective panel: text box and OK button
    engine::Ref<engine::GameObject> dia_pause;                 // pause dialog
    engine::Ref<engine::GameObject> dia_success;               // success dialog
    engine::Ref<engine::GameObject> dia_failed;                // fail dialog
    engine::Ref<engine::GameObject> dia_settings;              // sound settings dialog
    engine::Ref<engine::GameObject> dia_note;                  // a note dialog, closed by Note_OK
    engine::Ref<engine::GameObject> btn_okay;                  // the objective's OK button (carries a Button)
    engine::Ref<engine::GameObject> machineAreaParent;         // children: the machine areas, in level order
    engine::Ref<engine::GameObject> LevelsParent;              // children: the level objects, in level order
    engine::Ref<engine::GameObject> rateUsPopup;               // the rating pop-up
    engine::Ref<engine::GameObject> rateGroup;                 // its five star buttons
    std::vector<engine::Ref<engine::GameObject>> stars;        // star images, one per star, in order
    std::vector<engine::Ref<engine::GameObject>> emojis;       // face images, index = rating - 1
    engine::Ref<engine::Text> rateUsResponse;                  // the pop-up's response line
    engine::Ref<engine::Text> objText;                         // the objective text
    engine::Ref<engine::Text> scoreText;                       // the level's coins on the success dialog
    std::vector<engine::Ref<engine::GameObject>> levels;       // filled when created: LevelsParent's children
    std::vector<engine::Ref<engine::GameObject>> machineArea;  // filled when created: machineAreaParent's children
    std::vector<engine::Ref<engine::GameObject>> POS;          // vehicle start markers, index = level
    std::vector<engine::Ref<engine::GameObject>> tractorArr;   // the scene's vehicles, index = vehicle number
    std::vector<engine::Ref<engine::GameObject>> Fields;       // one field object per crop group
    int score = 0;                                             // coins paid for this level, taken at start
    std::vector<std::string> objTextArray;                     // objective text per level
    std::vector<int> scoreArray;                               // coins per level
    engine::Ref<engine::GameObject> loadingScreenBG;           // the loading screen
    engine::Ref<engine::Image> loadingBar;                     // the loading bar (fill amount 0..1)
    engine::Ref<LoadErrorPanel> loadError;                     // on the loading screen: a load that failed
    float t1y = 0;                                             // height vehicles are placed at; 1.278 once created
    engine::Ref<engine::GameObject> Guide1Panel;               // guide 1: children 0..3 are its step pictures
    engine::Ref<engine::GameObject> Guide2Panel;               // guide 2: children 0..3 are its step pictures
    engine::Ref<engine::GameObject> sowingPicture;  // under Guide2Panel: drawn with the sowing hint; may be unset
    int guide1_counter = 0;                         // guide 1's current step
    int guide2_counter = 0;                         // guide 2's current step
    engine::Ref<engine::Text> guide1Text;           // guide 1's text line
    engine::Ref<engine::Text> guide2Text;           // guide 2's text line
    std::vector<std::string> guide1_Arr;            // guide 1's step texts, 0..3
    std::vector<std::string> guide2_Arr;            // guide 2's step texts, 0..3
    LevelStars::Rule starRule;                      // the clock's shares left for two and three stars
    engine::Ref<engine::Text> starsText;            // the stars earned, on the success dialog
    engine::Ref<engine::Text> bestStarsText;        // beside them, the level's best when it is more

    // The rating pop-up's stars, and a face for each.
    static constexpr int kRatingStars = 5;
    // Each guide has this many steps: a text and a picture (a child of its panel) per step.
    static constexpr int kGuideSteps = 4;
    // The fixed texts of the guides.
    static constexpr const char* kGuide1Closing = "You are good to go. Enjoy farming!";
    static constexpr const char* kSowingHint = "Now throw seeds in the field area";

    std::vector<engine::FieldProblem> Missing() const override;
    void Awake() override;  // level set-up: vehicle, level objects, banner
    void Start() override;  // coins, objective, "LevelStart", typing

    // Level set-up and objective.
    void ShowObjective();        // starts the typewriter and shows the objective panel
    engine::Routine TypeText();  // types message into textComp, one character per pause

    // Level result.
    void SuccessFunction();   // the level is won: sound, then the success dialog after 2 s
    void FailFunction();      // the level is lost: sound, then the fail dialog after 1.5 s
    void Dia_Success();       // success dialog: unlock, pay, stars, report, maybe rate
    int StarsEarned() const;  // the stars this win earns from the clock's time left
    void Dia_Failed();        // fail dialog: freeze the game

    // Pause, resume, settings.
    void Btn_Paused();     // pause button
    void PauseFunction();  // freezes time and shows the pause dialog
    void Btn_Resume();     // closes the pause dialog and runs the game again
    void Btn_Settings();   // opens the settings dialog
    void Settings_Back();  // closes the settings dialog

    // The ways out of the level.
    void Btn_MainMenu();      // to the main menu panel
    void Btn_Restart();       // the same level again
    void Btn_Next();          // to the mission selection
    void BtnLevels();         // to the mission selection, time scale as it is
    void VehicleSelection();  // to the vehicle selection, no ad, listener as it is

    // Rating pop-up.
    void ShowRatePopup();  // opens the pop-up over the success dialog unless the game was rated
    void Stars(int num);   // a rating of num stars, 1..5
    void RateUs();         // opens the store page
    void NoThanks();       // closes the pop-up

    // Tutorial guides.
    void BtnOk();         // objective OK: hides it, starts the level clock, may open a guide
    void Guide1_OK();     // next step of guide 1
    void Guide2_OK();     // next step of guide 2
    void disableGuide();  // hides both guide panels
    // Open guide 2 with one text over its own picture, every other picture hidden, so each
    // opening by the seeding steps shows what it says: step `guide2_counter`, or the sowing hint.
    void ShowGuide2Step();
    void ShowSowingHint();
    void Note_OK();  // closes the note dialog

    // Scene loading.
    engine::Routine AsynchronousLoad(std::string scene);  // the load routine behind loadingBar
    void LoadTheLevel(int a);                             // shows the loading screen, loads build number a
    engine::Routine LoadLevelWithRealProgressBar(int a);  // loads build number a, switching when ready

private:
    void StartLoad(const char* scene);  // starts AsynchronousLoad and shows the loading screen
    void ShowGuide2(const std::string& text, engine::GameObject* picture);
};
