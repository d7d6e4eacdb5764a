#pragma once
#include <functional>
#include <utility>

#include "game/ads/AdCallbackQueue.h"

namespace Orvane::Adpater {

// Wraps an adapter's handler so that a library's notification, from whatever thread it
// arrives on, runs the handler on the main thread at the next drain.
template <class T, class... Args>
std::function<void(Args...)> OnMainThread(T* adapter, void (T::*handler)(Args...)) {
    return [adapter, handler](Args... args) {
        AdCallbackQueue::Post([adapter, handler, args...] { (adapter->*handler)(args...); });
    };
}

}  // namespace Orvane::Adpater
