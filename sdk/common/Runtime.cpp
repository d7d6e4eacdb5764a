/*
 * Runs the clock, the start-ups, the rate limits and the notification delivery that the simulated
 * ad libraries share. Tick advances the frame and runs due work on the caller's thread; that work
 * calls Deliver, which runs a notification at once, queues it for Sync or passes it to the worker
 * thread. The mutex guards the mail queue, its counters and the stop flag, while frames, work and
 * start-ups are left to the calling thread.
 */
#include "sdk/common/Runtime.h"

#include <algorithm>
#include <system_error>

#include "engine/core/Random.h"

namespace sdk {

Runtime& Runtime::Get() {
    static Runtime runtime;
    return runtime;
}

// A std::thread destroyed while still joinable ends the program, so the worker has to be joined
// first.
Runtime::~Runtime() { Shutdown(); }

double Runtime::Draw() const {
    // Value() is inclusive of 1; a fill rate of 1 must always fill, 0 never.
    return std::min(static_cast<double>(engine::Random::Global().Value()), 0.999999);
}

void Runtime::After(int frames, std::function<void()> work) {
    // The added 1 keeps work out of the current tick: at frame 10, a delay of 0 is due at 11 and a
    // delay of 3 at 14. Negative delays count as 0.
    work_.push_back({frame_ + 1 + static_cast<uint64_t>(std::max(0, frames)), seq_++, std::move(work)});
}

void Runtime::Deliver(std::function<void()> notification) {
    if (delivery_ == Delivery::Inline) {
        notification();
        return;
    }
    if (delivery_ == Delivery::NextFrame) {
        std::lock_guard<std::mutex> lock(mutex_);
        mail_.push_back(std::move(notification));
        ++posted_;
        return;
    }
    bool queued = false;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // The worker is started by the first notification that needs it, also after a Shutdown,
        // which is why stop_ is cleared here.
        if (!thread_.joinable()) {
            stop_ = false;
            try {
                thread_ = std::thread([this] { Worker(); });
            } catch (const std::system_error&) {
                delivery_ = Delivery::NextFrame;  // no thread to be had: queue on the caller's thread from now on
            }
        }
        if (thread_.joinable()) {
            mail_.push_back(std::move(notification));
            ++posted_;
            queued = true;
        }
    }
    // Done after the lock is released, because the fallback call locks the same mutex again.
    if (queued)
        wake_.notify_one();
    else
        Deliver(std::move(notification));  // queued for the next frame now that no thread can be had
}

void Runtime::Worker() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stop_ || !mail_.empty(); });
        if (mail_.empty()) return;  // stopping with nothing left
        auto fn = std::move(mail_.front());
        mail_.pop_front();
        // The notification runs unlocked so that it can itself call Deliver. It counts as
        // delivered only after returning, so Sync also waits for a callback in progress.
        lock.unlock();
        fn();
        lock.lock();
        ++delivered_;
        idle_.notify_all();
    }
}

void Runtime::Sync() {
    if (delivery_ == Delivery::NextFrame && !thread_.joinable()) {
        // What was queued before this call goes out now; what those notifications ask for waits.
        std::deque<std::function<void()>> due;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            // Swapping the queue out lets the notifications run without the lock, and new ones
            // land in the emptied queue for the next Sync.
            due.swap(mail_);
        }
        for (auto& fn : due) {
            fn();
            std::lock_guard<std::mutex> lock(mutex_);
            ++delivered_;
        }
        return;
    }
    std::unique_lock<std::mutex> lock(mutex_);
    // With three posted and two delivered this waits for the third. It must not be called from a
    // notification on the worker, which would be waiting for itself to finish.
    idle_.wait(lock, [this] { return delivered_ == posted_ || !thread_.joinable(); });
}

void Runtime::Tick(double realSeconds) {
    ++frame_;
    // Work may add work; only what is due now runs, in the order it was asked for.
    std::vector<Work> due;
    // Due items are moved out before any of them runs, since work that calls After would otherwise
    // change work_ during the loop.
    for (auto it = work_.begin(); it != work_.end();)
        if (it->due <= frame_) {
            due.push_back(std::move(*it));
            it = work_.erase(it);
        } else {
            ++it;
        }
    std::sort(due.begin(), due.end(),
              [](const Work& a, const Work& b) { return a.due != b.due ? a.due < b.due : a.seq < b.seq; });
    for (auto& w : due) w.fn();
    screen_.Tick(realSeconds);
}

Runtime::InitState Runtime::Initialisation(const std::string& network) const {
    const auto it = starts_.find(network);
    return it == starts_.end() ? InitState::NotStarted : it->second.state;
}

void Runtime::Initialise(const std::string& network, std::function<void(bool, const std::string&)> done) {
    Start& start = starts_[network];
    if (start.state == InitState::Ready) {
        if (done) done(true, {});
        return;
    }
    if (done) start.done.push_back(std::move(done));
    // A start already under way is joined, not repeated: the callback has been added to its list
    // above.
    if (start.state == InitState::Initialising) return;
    start.state = InitState::Initialising;
    auto finish = [this, network] {
        const InitBehaviour& b = config_.Init(network);
        // A draw is taken only when failures are configured, so networks that cannot fail leave
        // the random sequence alone.
        const bool ok = !(b.failRate > 0 && Draw() < b.failRate);
        Start& s = starts_[network];
        s.state = ok ? InitState::Ready : InitState::Failed;
        // Both lists are moved out first, because a callback may call Initialise again after a
        // failure and add to them.
        auto done = std::move(s.done);
        auto waiting = std::move(s.waiting);
        s.done.clear();
        s.waiting.clear();
        // The done callbacks run before the waiting work, so a library has recorded the result by
        // the time its held-back loads go on.
        for (auto& d : done) d(ok, ok ? std::string() : b.errorMessage);
        for (auto& w : waiting) w();
    };
    const int frames = config_.Init(network).frames;
    if (frames <= 0)
        finish();
    else
        After(frames - 1, std::move(finish));
}

void Runtime::AfterInitialisation(const std::string& network, std::function<void()> work) {
    auto it = starts_.find(network);
    if (it == starts_.end() || it->second.state != InitState::Initialising) {
        work();
        return;
    }
    it->second.waiting.push_back(std::move(work));
}

bool Runtime::AdmitRequest(const std::string& network, Kind kind) {
    const KindBehaviour& b = config_.Get(network, kind);
    if (b.paceRequests <= 0) return true;
    Pace& p = paces_[{network, kind}];
    // Requests made during a block are refused without being recorded, so they do not prolong it.
    if (frame_ < p.blockedUntil) return false;
    while (!p.requests.empty() && p.requests.front() + static_cast<uint64_t>(b.paceWindowFrames) <= frame_)
        p.requests.pop_front();
    p.requests.push_back(frame_);
    // With a limit of 3 in 60 frames, requests at 0, 10 and 20 pass and one at 30 is refused. A
    // block of 100 frames then lasts until 130, when counting starts from nothing.
    if (static_cast<int>(p.requests.size()) <= b.paceRequests) return true;
    p.requests.clear();
    p.blockedUntil = frame_ + static_cast<uint64_t>(b.paceBlockFrames);
    return false;
}

void Runtime::SetDelivery(Delivery delivery) {
    // Leaving or avoiding the thread mode stops the worker first, and this also drops queued
    // notifications and pending work.
    if (delivery != Delivery::Thread) Shutdown();
    delivery_ = delivery;
}

void Runtime::Shutdown() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        mail_.clear();
        stop_ = true;
    }
    wake_.notify_all();
    // Joined without holding the mutex, which the worker needs in order to finish. A notification
    // already running is allowed to complete.
    if (thread_.joinable()) thread_.join();
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Dropped notifications are written off as delivered, or a later Sync would wait for them
        // forever.
        delivered_ = posted_;
    }
    idle_.notify_all();
    work_.clear();
    // Start-ups that were waiting on dropped work can begin again.
    for (auto& [name, start] : starts_)
        if (start.state == InitState::Initialising) start = Start{};
}

void Runtime::Reset() {
    // The worker must be stopped before the handlers clear library state that a notification could
    // still be using.
    Shutdown();
    for (auto& forget : resets_) forget();
    config_ = TestAds{};
    screen_ = Screen{};
    starts_.clear();
    paces_.clear();
    frame_ = 0;
    delivery_ = kDefaultDelivery;
}

void Runtime::OnReset(std::function<void()> forget) { resets_.push_back(std::move(forget)); }

}  // namespace sdk
