#include "game/ads/AdCallbackQueue.h"

#include <exception>
#include <mutex>
#include <string>

#include <vector>
#include "engine/core/Log.h"

namespace {
struct Queue {
    std::mutex mutex;
    std::vector<std::function<void()>> items;
};
Queue& Q() {
    static Queue q;
    return q;
}
}  // namespace

void AdCallbackQueue::Post(std::function<void()> handler) {
    std::lock_guard<std::mutex> lock(Q().mutex);
    Q().items.push_back(std::move(handler));
}

size_t AdCallbackQueue::Drain() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard<std::mutex> lock(Q().mutex);
        batch.swap(Q().items);
    }
    // Handlers posted while these run (a library answering at once) wait for the next drain.
    for (auto& h : batch) {
        try {
            h();
        } catch (const std::exception& e) {
            // One broken handler (a configuration fault in a widget) never stops the others.
            engine::Log::Error(std::string("ad notification handler failed: ") + e.what());
        }
    }
    return batch.size();
}

void AdCallbackQueue::Clear() {
    std::lock_guard<std::mutex> lock(Q().mutex);
    Q().items.clear();
}

size_t AdCallbackQueue::Size() {
    std::lock_guard<std::mutex> lock(Q().mutex);
    return Q().items.size();
}
