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

// In which order a rewarded video's reward and its close are notified.
enum class Order { RewardFirst, CloseFirst, Varies };

// One network's behaviour for one ad kind.
struct KindBehaviour {
    double fillRate = 1.0;   // chance that a load is filled (drawn from the seeded random source)
    int latencyFrames = 20;  // frames between a request and its answer
    Fault fault = Fault::None;
    std::string errorMessage = "Internal error";  // the load error's message
    float seconds = 5.0f;                         // countdown of a full-screen ad
    float closeAfter = 0.0f;                      // seconds before a full-screen ad's close button shows
    // A loaded full-screen ad is good for this many frames (an hour at 60 fps, as real networks
    // keep them); 0: it never expires.
    int expireFrames = 60 * 60 * 60;
    Order order = Order::RewardFirst;  // reward and close of a rewarded video (Varies: drawn per show)
    // The network's own rate limit: more than paceRequests loads within paceWindowFrames, and
    // every load answers "No fill" for paceBlockFrames. 0 requests: no limit.
    int paceRequests = 0;
    int paceWindowFrames = 60 * 60;
    int paceBlockFrames = 60 * 60;
};

// How a network's library starts: it takes a while and may fail.
struct InitBehaviour {
    int frames = 0;         // frames until initialisation ends (0: at once)
    double failRate = 0.0;  // chance that it fails (drawn only when above 0)
    std::string errorMessage = "Initialization failed";
};

// Per network ("admob", "zorvik", "audience") and ad kind, how the simulated libraries behave.
class TestAds {
public:
    // The behaviour of a network's kind (the defaults when not configured).
    const KindBehaviour& Get(std::string_view network, Kind kind) const;
    KindBehaviour& Set(std::string_view network, Kind kind);
    // How a network's library initialises (the defaults when not configured).
    const InitBehaviour& Init(std::string_view network) const;
    InitBehaviour& SetInit(std::string_view network);
    // Reads the JSON form; on failure returns false, leaves this unchanged and names the field in `error`.
    bool Parse(std::string_view json, std::string& error);
    // Reads a file; false (with the file and field named in `error`) when it is missing or malformed.
    bool Load(const std::string& path, std::string& error);

    static const char* KindName(Kind kind);
    static const char* FaultName(Fault fault);
    static const char* OrderName(Order order);

private:
    std::map<std::string, std::map<Kind, KindBehaviour>, std::less<>> networks_;
    std::map<std::string, InitBehaviour, std::less<>> inits_;
    KindBehaviour defaults_;
    InitBehaviour initDefaults_;
};

}  // namespace sdk
