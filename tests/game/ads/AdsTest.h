#pragma once
#include <memory>
#include <string>
#include <vector>

#include "game/ads/AdSequence.h"
#include "game/ads/OrvaneAdsMediation.h"
#include "sdk/common/Runtime.h"
#include "support/EngineTest.h"

namespace adstest {

// A headless engine with the mediation's process state fresh, the simulated libraries
// single-threaded (deterministic), the internet reachable and settings made in code.
class AdsTest : public twtest::EngineTest {
public:
    void SetUp() override;

    // Settings with `entries` screens, log level Full, on-demand initialisation, no interstitial
    // pacing, every list empty.
    static std::unique_ptr<AdSequence> Settings(int entries = 2);
    // Installs the settings as the loaded ones and returns them.
    AdSequence& Use(std::unique_ptr<AdSequence> settings);
    // A facade object (the first becomes Instance).
    OrvaneAdsMediation* MakeFacade(const std::string& name = "OrvaneAdsMediation");
    // A facade, initialised and with its first ads requested.
    OrvaneAdsMediation* Initialized();
    // Frames of 1/60 s.
    void Run(int frames) { Frames(frames); }
    sdk::Runtime& Sdk() { return sdk::Runtime::Get(); }
    // The behaviour of one simulated network's ad kind.
    sdk::KindBehaviour& Network(const char* network, sdk::Kind kind) { return Sdk().Config().Set(network, kind); }
    // Lines of the log at a level, in order.
    std::vector<std::string> Lines(engine::LogLevel level) const;
    bool Logged(const std::string& text) const;
    int CountLogged(const std::string& text) const;
};

// Stand-in adapters registered under the real class names: each records what it was asked
// into the shared trace ("ready 0", "show 0", "load 20 0 3", "hide 20", ...).
struct Fakes {
    static std::vector<std::string>& Trace();
    // Which keys report an ad ready.
    static std::vector<int>& Ready();
    // Replaces every adapter class of the build with a stand-in.
    static void Install();
};

}  // namespace adstest
