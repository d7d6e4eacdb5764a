#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

// A button's ordered list of actions. Actions bound to a component hold a handle to it;
// one whose component is gone logs an error at click time and the others still run.
class ClickActions {
public:
    // Any component method without arguments, or with one int and the argument to pass.
    template <class T, class R>
    requires std::is_base_of_v<Component, T>
    void Add(T* target, R (T::*method)()) {
        AddBound(target, [method](Component& c) { (void)(static_cast<T&>(c).*method)(); });
    }
    template <class T, class R>
    requires std::is_base_of_v<Component, T>
    void Add(T* target, R (T::*method)(int), int argument) {
        AddBound(target, [method, argument](Component& c) { (void)(static_cast<T&>(c).*method)(argument); });
    }
    // By name through the target's method table, for data-driven bindings. An unknown name
    // (or a null target) logs an error naming the class and the operation, adds nothing and
    // returns false.
    bool Add(Component* target, std::string_view method, int argument = 0);
    // A plain function.
    void Add(std::function<void()> action);

    void Clear() { actions_.clear(); }
    size_t Count() const { return actions_.size(); }
    // What each action calls ("UIScript.Btn_Restart", "function"), for QA scripts and logs.
    std::vector<std::string> Describe() const;

    // Runs every action in order; `owner` (the button) names the place in error lines.
    void Invoke(Component& owner) const;

private:
    struct Action {
        Ref<Component> target;  // unset for plain functions
        std::string label;
        std::function<void(Component*)> call;
    };
    void AddBound(Component* target, std::function<void(Component&)> call, std::string label = {});
    std::vector<Action> actions_;
};

}  // namespace engine
