#pragma once
#include <string>
#include <vector>

#include "support/EngineTest.h"

namespace engine {
class AudioSource;
class GameObject;
class Image;
class Text;
}  // namespace engine
class Garrage;
class Main_Menu;
class MissionSelection;

namespace menutest {

// A headless engine with input, an in-memory store, no network unless asked, and the objects
// every menu finds by name: "ClickSound", "Canvas" and "AudioSource".
class MenuTest : public twtest::EngineTest {
public:
    engine::RuntimeBuilder Needs() const override { return engine::RuntimeBuilder().WithInput(); }
    void SetUp() override;

    // The objects every menu scene has (the fixture's own scene builders call it too).
    static void MakeCommonObjects();
    // Whether the click sound was played since the last call.
    bool Clicked();
    // Presses the back key for one frame.
    void BackKey();
    // Ad requests that passed the guard, as "ShowBanner 0", "HideBanner".
    std::vector<std::string> adCalls;
    // Goes online and creates a mediation facade.
    void WithAds();

    // Small stand-ins for the "Menu" scene's panels, fields wired as the scene builder does.
    static Main_Menu* MakeMainMenu(engine::GameObject* garagePanel);
    static Garrage* MakeGarage(engine::GameObject* menuPanel, engine::GameObject* missionPanel);
    // 25 level buttons (children: 0 highlight .. 5 lock) in five crop panels, locked looks.
    static MissionSelection* MakeMissions(engine::GameObject* garagePanel);

    engine::GameObject& Obj(const std::string& path) const;
    engine::Image& ImageOf(const std::string& path) const;
    const std::string& TextOf(const std::string& path) const;
};

}  // namespace menutest
