#include "sdk/common/Runtime.h"

#include <algorithm>
#include <system_error>

#include "engine/core/Random.h"

namespace sdk {

Runtime& Runtime::Get() {
    static Runtime runtime;
    return runtime;
}

Runtime::~Runtime() { Shutdown(); }

double Runtime::Draw() const {
    // Value() is inclusive of 1; a fill rate of 1 must always fill, 0 never.
    return std::min(static_cast<double>(engine::Random::Global().Value()), 0.999999);
}

void Runtime::After(int frames, std::function<void()> work) {
    work_.push_back({frame_ + 1 + static_cast<uint64_t>(std::max(0, frames)), seq_++, std::move(work)});
}

void Runtime::Deliver(std::function<void()> notification) {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    const bool threads = false;
#else
    const bool threads = threaded_;
#endif
    if (!threads) {
        notification();
        return;
    }
    bool queued = false;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!thread_.joinable()) {
            stop_ = false;
            try {
                thread_ = std::thread([this] { Worker(); });
            } catch (const std::system_error&) {
                threaded_ = false;  // no thread to be had: deliver on the caller's thread from now on
            }
        }
        if (thread_.joinable()) {
            mail_.push_back(std::move(notification));
            ++posted_;
            queued = true;
        }
    }
    if (queued)
        wake_.notify_one();
    else
        notification();
}

void Runtime::Worker() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stop_ || !mail_.empty(); });
        if (mail_.empty()) return;  // stopping with nothing left
        auto fn = std::move(mail_.front());
        mail_.pop_front();
        lock.unlock();
        fn();
        lock.lock();
        ++delivered_;
        idle_.notify_all();
    }
}

void Runtime::Sync() {
    std::unique_lock<std::mutex> lock(mutex_);
    idle_.wait(lock, [this] { return delivered_ == posted_ || !thread_.joinable(); });
}

void Runtime::Tick(double realSeconds) {
    ++frame_;
    // Work may add work; only what is due now runs, in the order it was asked for.
    std::vector<Work> due;
    for (auto it = work_.begin(); it != work_.end();)
        if (it->due <= frame_) {
            due.push_back(std::move(*it));
            it = work_.erase(it);
        } else {
            ++it;
        }
    std::sort(due.begin(), due.end(), [](const Work& a, const Work& b) { return a.due != b.due ? a.due < b.due : a.seq < b.seq; });
    for (auto& w : due) w.fn();
    screen_.Tick(realSeconds);
}

void Runtime::SetThreaded(bool threaded) {
    if (!threaded) Shutdown();
    threaded_ = threaded;
}

void Runtime::Shutdown() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        mail_.clear();
        stop_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
    {
        std::lock_guard<std::mutex> lock(mutex_);
        delivered_ = posted_;
    }
    idle_.notify_all();
    work_.clear();
}

void Runtime::Reset() {
    Shutdown();
    for (auto& forget : resets_) forget();
    config_ = TestAds{};
    screen_ = Screen{};
    frame_ = 0;
    threaded_ = true;
}

void Runtime::OnReset(std::function<void()> forget) { resets_.push_back(std::move(forget)); }

}  // namespace sdk
