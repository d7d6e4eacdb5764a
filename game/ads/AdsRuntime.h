#pragma once
#include <functional>
#include <optional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Subsystem.h"

// The mediation's part of each frame, registered by the published facade: it collects the
// networks' notifications onto the main thread before any game code runs, advances the
// simulated libraries one frame, and pauses game time and sound, and keeps the back key from
// the game, while a full-screen ad covers it.
class AdsRuntime : public engine::Subsystem {
public:
    engine::FramePhase Phase() const override { return engine::FramePhase::Mediation; }
    static AdsRuntime& Get();
    // Registers with the running engine, loads the test-ads behaviour (once per process) and
    // puts the test-ad overlay under the facade's object.
    static void Attach(engine::GameObject& facadeObject);
    static void Detach();
    // Uses this test-ads file instead of the shipped resource (--test-ads FILE); empty: the resource.
    static void SetTestAdsFile(std::string path);
    // Loads the test-ads file (or the shipped resource) into the simulated networks now, so that
    // attaching keeps it; false, with the file and the field at fault in `error`, when it is
    // missing or broken (the networks keep their defaults).
    static bool LoadTestAds(std::string& error);
    // What the simulated networks behave by: the --test-ads file, or "the shipped test ads".
    static std::string TestAdsSource();
    // Keeps the simulated networks' behaviour as it is set now instead of loading a test-ads
    // file when the facade attaches (tests that configure the networks in code).
    static void KeepCurrentTestAds();
    // Forgets the libraries' state and the queued notifications (a new process; tests).
    static void ResetProcessState();

    // One frame of the mediation: deliver, drain, advance, pause or resume the game.
    void Step(double realSeconds);
    // Whether a full-screen ad has paused the game.
    bool GamePaused() const { return paused_; }

    void PollInput() override;
    // Holds the pause against the game: a scene loaded behind the ad may set its own time scale
    // or resume sound; that value is kept for later and the hold goes on.
    void EndOfFrame() override;

private:
    void Pause(bool cover);

    bool configured_ = false;
    bool paused_ = false;
    float keptTimeScale_ = 1.0f;
    bool keptAudioPause_ = false;
};
