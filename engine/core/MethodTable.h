#pragma once
#include <initializer_list>
#include <optional>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

class Component;

// One operation that can be called by name (delayed calls, button bindings, animation
// events, QA scripts). Operations take no argument or one int.
struct MethodEntry {
    std::string_view name;
    void (*call)(Component& target, int argument);
    bool takesInt;
};

// The invokable operations of one behaviour class.
class MethodTable {
public:
    MethodTable() = default;
    MethodTable(std::initializer_list<MethodEntry> entries, const MethodTable* base = nullptr)
        : entries_(entries), base_(base) {}
    // The entry of that name here or in the base class's table, or null.
    const MethodEntry* Find(std::string_view name) const {
        for (const auto& e : entries_)
            if (e.name == name) return &e;
        return base_ ? base_->Find(name) : nullptr;
    }
    const std::vector<MethodEntry>& Entries() const { return entries_; }

private:
    std::vector<MethodEntry> entries_;
    const MethodTable* base_ = nullptr;
};

namespace detail {
template <class F>
struct MemberTraits;
template <class C, class R>
struct MemberTraits<R (C::*)()> {
    using Class = C;
    static constexpr bool takesInt = false;
};
template <class C, class R>
struct MemberTraits<R (C::*)(int)> {
    using Class = C;
    static constexpr bool takesInt = true;
};

template <auto Fn>
void CallMember(Component& target, int argument) {
    using Traits = MemberTraits<decltype(Fn)>;
    auto& self = static_cast<typename Traits::Class&>(target);
    if constexpr (Traits::takesInt)
        (void)(self.*Fn)(argument);
    else {
        (void)argument;
        (void)(self.*Fn)();
    }
}
}  // namespace detail

template <auto Fn>
constexpr MethodEntry MakeMethod(std::string_view name) {
    return MethodEntry{name, &detail::CallMember<Fn>, detail::MemberTraits<decltype(Fn)>::takesInt};
}

}  // namespace engine

// An entry of a class's method table: TW_METHOD(UIScript, Dia_Success).
#define TW_METHOD(Class, Name) ::engine::MakeMethod<&Class::Name>(#Name)
