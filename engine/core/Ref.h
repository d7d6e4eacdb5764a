#pragma once
#include <concepts>
#include <cstddef>
#include <string>
#include <typeinfo>

#include "engine/core/Errors.h"
#include "engine/core/Object.h"

namespace engine {

// A generational handle: reads as null once its target is destroyed. Anything kept
// across frames holds one of these, never a raw pointer.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) {
        if (target) {
            index_ = target->HandleIndex();
            generation_ = target->HandleGeneration();
        }
    }
    template <class U>
    requires std::convertible_to<U*, T*> Ref(const Ref<U>& other) : Ref(other.Get()) {}

    // The target, or null when it is gone.
    T* Get() const { return static_cast<T*>(Object::Resolve(index_, generation_)); }
    // The target; throws NullReferenceError when it is gone.
    T* operator->() const { return Checked(); }
    T& operator*() const { return *Checked(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool IsSet() const { return generation_ != 0; }
    void Reset() { index_ = generation_ = 0; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }

private:
    T* Checked() const {
        T* p = Get();
        if (!p)
            throw NullReferenceError(std::string(IsSet() ? "reference to a destroyed " : "unassigned reference to ") +
                                     TypeName(typeid(T).name()));
        return p;
    }
    uint32_t index_ = 0;
    uint32_t generation_ = 0;
};

}  // namespace engine
