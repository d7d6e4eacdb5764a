#pragma once
#include <map>
#include <string>
#include <string_view>

namespace sdk {

// The ad kinds a simulated network serves.
enum class Kind { Interstitial, Rewarded, Banner, Native };

// How a simulated network misbehaves for one ad kind.
enum class Fault {
    None,
    NoFill,        // every load fails with "No fill"
    LoadError,     // every load fails with the configured message
    NeverAnswers,  // a load is never answered
    ShowFails,     // a show is refused
    VideoSkipped,  // the viewer closes the ad halfway through its countdown
    DeliverTwice,  // every notification arrives twice
};

// One network's behaviour for one ad kind.
struct KindBehaviour {
    double fillRate = 1.0;     // chance that a load is filled (drawn from the seeded random source)
    int latencyFrames = 20;    // frames between a request and its answer
    Fault fault = Fault::None;
    std::string errorMessage = "Internal error";  // the load error's message
    float seconds = 5.0f;      // countdown of a full-screen ad
};

// Per network ("admob", "zorvik", "audience") and ad kind, how the simulated libraries behave.
class TestAds {
public:
    // The behaviour of a network's kind (the defaults when not configured).
    const KindBehaviour& Get(std::string_view network, Kind kind) const;
    KindBehaviour& Set(std::string_view network, Kind kind);
    // Reads the JSON form; on failure returns false, leaves this unchanged and names the field in `error`.
    bool Parse(std::string_view json, std::string& error);
    // Reads a file; false (with the file and field named in `error`) when it is missing or malformed.
    bool Load(const std::string& path, std::string& error);

    static const char* KindName(Kind kind);
    static const char* FaultName(Fault fault);

private:
    std::map<std::string, std::map<Kind, KindBehaviour>, std::less<>> networks_;
    KindBehaviour defaults_;
};

}  // namespace sdk
