#pragma once
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "sdk/common/Screen.h"
#include "sdk/common/TestAds.h"

namespace sdk {

// What the simulated client libraries share: their clock (one tick per game frame, so
// latencies are whole frames and runs repeat), the thread they deliver notifications from,
// the test-ads behaviour and the screen they draw on.
//
// All decisions (fill draws, latencies) are taken on the caller's thread inside Tick, from
// the game's seeded random source; only the notifications travel on the delivery thread.
// Where threads are unavailable (the browser) notifications wait in a queue and go out at the
// next Sync, which the game calls at the start of the next frame: never inside the call that
// asked for them, as on a thread. SetThreaded(false) runs them at once on the calling thread.
class Runtime {
public:
    static Runtime& Get();
    ~Runtime();

    // The behaviour per network and ad kind.
    TestAds& Config() { return config_; }
    const KindBehaviour& Behaviour(const char* network, Kind kind) const { return config_.Get(network, kind); }
    // A uniform draw in [0, 1) from the game's seeded random source.
    double Draw() const;

    // Runs the work on the caller's thread `frames` ticks from now (0: at the next tick).
    void After(int frames, std::function<void()> work);
    // Hands a notification to the delivery thread.
    void Deliver(std::function<void()> notification);
    // Advances one frame of that many real seconds: runs due work, counts down full-screen ads.
    void Tick(double realSeconds);
    // Waits until every notification handed over so far has been delivered.
    void Sync();

    // Where a network's library stands in its start-up.
    enum class InitState { NotStarted, Initialising, Ready, Failed };
    InitState Initialisation(const std::string& network) const;
    // Starts the network's initialisation unless it is under way or done; `done` runs (on the
    // caller's thread, inside a tick, or at once when the network takes no time) with whether
    // it succeeded and the error. A failed initialisation can be started again.
    void Initialise(const std::string& network, std::function<void(bool ok, const std::string& error)> done = {});
    // Runs the work once the network's initialisation has ended; at once when none is under way.
    void AfterInitialisation(const std::string& network, std::function<void()> work);
    // Counts a load request against the network's rate limit; false when it is over the limit
    // (too many requests lately, or still blocked from the last time).
    bool AdmitRequest(const std::string& network, Kind kind);

    // How notifications travel: a thread of their own, at once on the caller's thread, or
    // queued on the caller's thread until the next Sync (a later frame).
    enum class Delivery { Thread, Inline, NextFrame };
    void SetDelivery(Delivery delivery);
    Delivery delivery() const { return delivery_; }
    // Thread (true) or Inline (false).
    void SetThreaded(bool threaded) { SetDelivery(threaded ? Delivery::Thread : Delivery::Inline); }
    bool Threaded() const { return delivery_ == Delivery::Thread; }
    uint64_t Frame() const { return frame_; }
    // Pending work items (requests not yet answered).
    size_t Pending() const { return work_.size(); }

    // The simulated screen: full-screen ads and banners.
    Screen& screen() { return screen_; }

    // Joins the delivery thread and drops undelivered notifications and pending work.
    void Shutdown();
    // Shutdown, then forgets the configuration, the screen and every library's state.
    void Reset();
    // Every simulated library registers how to forget its state.
    void OnReset(std::function<void()> forget);

private:
    Runtime() = default;
    void Worker();

    struct Work {
        uint64_t due;
        uint64_t seq;
        std::function<void()> fn;
    };
    TestAds config_;
    Screen screen_;
    std::vector<Work> work_;
    uint64_t frame_ = 0;
    uint64_t seq_ = 0;
    std::vector<std::function<void()>> resets_;
    struct Start {
        InitState state = InitState::NotStarted;
        std::vector<std::function<void(bool, const std::string&)>> done;
        std::vector<std::function<void()>> waiting;
    };
    std::map<std::string, Start> starts_;
    struct Pace {
        std::deque<uint64_t> requests;  // frames of the recent requests
        uint64_t blockedUntil = 0;
    };
    std::map<std::pair<std::string, Kind>, Pace> paces_;

    static constexpr Delivery kDefaultDelivery =
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
        Delivery::NextFrame;
#else
        Delivery::Thread;
#endif
    Delivery delivery_ = kDefaultDelivery;
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<std::function<void()>> mail_;
    uint64_t posted_ = 0;
    uint64_t delivered_ = 0;
    bool stop_ = false;
};

}  // namespace sdk
