#pragma once
#include <functional>
#include <utility>
#include <vector>

namespace sdk {

// A notification of a simulated library: handlers can be added and removed. Deliveries take
// a snapshot on the caller's thread, so the delivery thread never reads the live list.
template <class... Args>
class Signal {
public:
    using Handler = std::function<void(Args...)>;
    // Adds a handler; the id removes it again.
    int Add(Handler h) {
        handlers_.push_back({++next_, std::move(h)});
        return next_;
    }
    void Remove(int id) {
        for (auto it = handlers_.begin(); it != handlers_.end(); ++it)
            if (it->first == id) {
                handlers_.erase(it);
                return;
            }
    }
    void Clear() { handlers_.clear(); }
    size_t Count() const { return handlers_.size(); }
    // The handlers as they are now, bound to the arguments, as one call.
    std::function<void()> Bind(Args... args) const {
        std::vector<Handler> snapshot;
        for (const auto& h : handlers_) snapshot.push_back(h.second);
        return [snapshot = std::move(snapshot), args...] {
            for (const auto& h : snapshot) h(args...);
        };
    }

private:
    std::vector<std::pair<int, Handler>> handlers_;
    int next_ = 0;
};

}  // namespace sdk
