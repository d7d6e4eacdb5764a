#pragma once
#include <functional>
#include <string>
#include <vector>

#include "game/level/UIScript.h"
#include "support/EngineTest.h"

namespace engine {
class AudioSource;
class Text;
}  // namespace engine

namespace leveltest {

// A headless engine with a build list of "Splash", "Menu" and a minimal "GamePlay" scene:
// 25 level objects and machine areas, 25 start markers, three vehicles, five fields, the
// dialogs, guides, rating pop-up, texts and sounds, each object named after its field.
class GamePlayTest : public twtest::EngineTest {
public:
    static constexpr double kFrame = 0.05;

    void SetUp() override;

    // Changes the scene's UIScript before it wakes (content such as texts or time limits).
    std::function<void(UIScript&)> configure;

    // Loads "GamePlay" for the level and runs the frame that switches to it.
    void Play(int level);
    UIScript& ui() const;
    // An object of the active scene by name, inactive ones included; fails the test when missing.
    engine::GameObject& Obj(const std::string& name) const;
    bool Active(const std::string& name) const { return Obj(name).activeSelf(); }
    std::string TextOf(const std::string& name) const;
    engine::AudioSource& Sound(const std::string& name) const;
    // Forgets that the scene's sounds were played.
    void StopSounds() const;
    bool OkInteractable() const;
    // Runs frames of kFrame until that much game or real time has gone by.
    void Run(double seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5), kFrame); }
    // Runs frames until the active scene has that name (at most 20); false when it never comes.
    bool RunUntilScene(const std::string& name);
    std::string ActiveSceneName() const;

    // Puts a mediation facade in the kept scene and decides whether the internet is reachable;
    // the requests that pass the ad guard are recorded in adCalls as "ShowBanner 1".
    void WithAds(bool online);
    // Whether the ad guard sees the internet as reachable (offline unless told).
    void SetOnline(bool online);
    std::vector<std::string> adCalls;
};

}  // namespace leveltest
