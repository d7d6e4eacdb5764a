#include "game/ads/AdsRuntime.h"
#include "game/ads/BannerArea.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/services/Application.h"
#include "engine/services/Resources.h"
#include "game/ads/AdCallbackQueue.h"
#include "game/ads/AudioHold.h"
#include "game/ads/TestAdOverlay.h"
#include "sdk/common/Runtime.h"

namespace {
struct Settings {
    std::optional<std::string> testAdsFile;
};
Settings& Conf() {
    static Settings s;
    return s;
}
}  // namespace

AdsRuntime& AdsRuntime::Get() {
    static AdsRuntime runtime;
    return runtime;
}

void AdsRuntime::Attach(engine::GameObject& facadeObject) {
    AdsRuntime& r = Get();
    if (!r.configured_) {
        std::string error;
        if (!LoadTestAds(error))
            engine::Log::Error("test ads: " + error + "; the simulated networks use their defaults");
    }
    // Nobody presses a close button in a headless run: ads close when their countdown ends.
    sdk::Runtime::Get().screen().SetAutoClose(engine::Engine::Get().Headless());
    engine::Engine::Get().AddSubsystem(&r);
    TestAdOverlay::CreateUnder(facadeObject);
}

void AdsRuntime::Detach() {
    AdsRuntime& r = Get();
    if (r.paused_) r.Pause(false);
    if (auto* e = engine::Engine::Instance()) e->RemoveSubsystem(&r);
    // The libraries' delivery thread ends with the facade that drove it.
    sdk::Runtime::Get().Shutdown();
    AdCallbackQueue::Clear();
}

void AdsRuntime::SetTestAdsFile(std::string path) {
    if (path.empty())
        Conf().testAdsFile.reset();
    else
        Conf().testAdsFile = std::move(path);
}

void AdsRuntime::KeepCurrentTestAds() { Get().configured_ = true; }

void AdsRuntime::ResetProcessState() {
    AdsRuntime& r = Get();
    if (r.paused_) r.Pause(false);
    if (auto* e = engine::Engine::Instance()) e->RemoveSubsystem(&r);
    sdk::Runtime::Get().Reset();
    AdCallbackQueue::Clear();
    r.configured_ = false;
}

bool AdsRuntime::LoadTestAds(std::string& error) {
    Get().configured_ = true;
    sdk::TestAds& config = sdk::Runtime::Get().Config();
    if (Conf().testAdsFile) return config.Load(*Conf().testAdsFile, error);
    const std::string path = engine::Resources::PathFor("test-ads").string();
    const auto text = engine::Resources::LoadText("test-ads");
    if (!text) {
        error = path + ": cannot be read";
        return false;
    }
    std::string why;
    if (!config.Parse(*text, why)) {
        error = path + ": " + why;
        return false;
    }
    return true;
}

std::string AdsRuntime::TestAdsSource() { return Conf().testAdsFile ? *Conf().testAdsFile : "the shipped test ads"; }

void AdsRuntime::PollInput() {
    // While a full-screen ad covers the game the back key is the ad's: it closes the ad once its
    // close button shows, and never reaches the screen behind.
    if (engine::Input::BackKeyDown() && sdk::Runtime::Get().screen().Back()) engine::Input::ConsumeBackKey();
    Step(engine::Time::UnscaledDeltaTime());
}

void AdsRuntime::Step(double realSeconds) {
    sdk::Runtime& sdk = sdk::Runtime::Get();
    sdk.screen().SetSize(engine::Application::ScreenWidth(), engine::Application::ScreenHeight());
    sdk.Sync();                // everything the libraries delivered last frame is now queued
    AdCallbackQueue::Drain();  // adapters handle it on the main thread
    sdk.Tick(realSeconds);     // requests that are due are answered (delivered next frame)
    BannerArea::Reserve();     // the layout keeps clear of the banners up now
    const bool covered = sdk.screen().Showing() != nullptr;
    if (covered != paused_) Pause(covered);
}

void AdsRuntime::EndOfFrame() {
    if (!paused_) return;
    if (engine::Time::TimeScale() != 0.0f) {
        keptTimeScale_ = engine::Time::TimeScale();
        engine::Time::SetTimeScale(0.0f);
    }
    if (!AudioHold::IsPaused()) {
        keptAudioPause_ = false;
        AudioHold::SetPaused(true);
    }
}

void AdsRuntime::Pause(bool cover) {
    // The game's own time scale and sound pause are kept and given back untouched.
    if (cover) {
        keptTimeScale_ = engine::Time::TimeScale();
        engine::Time::SetTimeScale(0.0f);
        keptAudioPause_ = AudioHold::IsPaused();
        AudioHold::SetPaused(true);
    } else {
        engine::Time::SetTimeScale(keptTimeScale_);
        AudioHold::SetPaused(keptAudioPause_);
    }
    paused_ = cover;
}
