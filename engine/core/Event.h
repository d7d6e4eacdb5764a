#pragma once
#include <deque>
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

// A multicast notification: subscribers are called in the order they subscribed.
// Subscribers bound to a component are skipped once it is gone.
template <class... Args>
class Event {
public:
    using Token = unsigned;

    Token Add(std::function<void(Args...)> fn) { return Insert({++next_, {}, nullptr, std::move(fn)}); }

    template <class T>
    Token Add(T* target, void (T::*method)(Args...)) {
        Ref<T> ref(target);
        return Insert({++next_, Ref<Object>(target), MethodKey(method), [ref, method](Args... args) {
                           if (T* t = ref.Get()) (t->*method)(args...);
                       }});
    }

    void Remove(Token token) {
        for (auto it = subs_.begin(); it != subs_.end(); ++it)
            if (it->token == token) {
                subs_.erase(it);
                return;
            }
    }
    // Removes the most recent subscription of that object and operation.
    template <class T>
    void Remove(T* target, void (T::*method)(Args...)) {
        for (auto it = subs_.rbegin(); it != subs_.rend(); ++it)
            if (it->target.Get() == target && it->key == MethodKey(method)) {
                subs_.erase(std::next(it).base());
                return;
            }
    }

    void Invoke(Args... args) {
        auto snapshot = subs_;  // a subscriber may change the list
        for (auto& s : snapshot) {
            if (s.target.IsSet() && !s.target) continue;
            s.fn(args...);
        }
    }
    void Clear() { subs_.clear(); }
    size_t Count() const { return subs_.size(); }

private:
    struct Sub {
        Token token;
        Ref<Object> target;
        const void* key;
        std::function<void(Args...)> fn;
    };
    template <class M>
    static const void* MethodKey(M method) {
        // A stable key per member function pointer for removal.
        static std::deque<M> keys;  // a deque never moves its elements
        for (const auto& k : keys)
            if (k == method) return &k;
        keys.push_back(method);
        return &keys.back();
    }
    Token Insert(Sub s) {
        subs_.push_back(std::move(s));
        return subs_.back().token;
    }
    std::vector<Sub> subs_;
    Token next_ = 0;
};

}  // namespace engine
