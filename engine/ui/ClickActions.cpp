/*
 * Collects a button's actions and runs them in the order added. Component bindings, typed or by
 * name, go through AddBound, while plain functions are stored directly with an unset handle. Both
 * end up as one callable taking a component pointer, so Invoke can treat them alike once it has
 * resolved the target.
 */
#include "engine/ui/ClickActions.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
std::string Where(const Component& c) { return std::string(c.ClassName()) + " on '" + c.gameObject().Path() + "'"; }
}  // namespace

void ClickActions::AddBound(Component* target, std::function<void(Component&)> call, std::string label) {
    if (!target) {
        Log::Error("click action bound to no component" + (label.empty() ? std::string() : " ('" + label + "')"));
        return;
    }
    // The typed Add overloads pass no label, so their actions are described by class name alone.
    if (label.empty()) label = target->ClassName();
    actions_.push_back(
        {Ref<Component>(target), std::move(label), [call = std::move(call)](Component* c) { call(*c); }});
}

bool ClickActions::Add(Component* target, std::string_view method, int argument) {
    if (!target) {
        Log::Error("click action '" + std::string(method) + "' bound to no component");
        return false;
    }
    // The name is looked up once, when binding; a click uses the stored call and does no search.
    const MethodEntry* entry = target->Methods()->Find(method);
    if (!entry) {
        std::string known;
        for (const auto& e : target->Methods()->Entries()) known += (known.empty() ? "" : ", ") + std::string(e.name);
        Log::Error("click action: " + Where(*target) + " has no operation '" + std::string(method) + "'" +
                   (known.empty() ? std::string(" (it has none)") : " (it has: " + known + ")"));
        return false;
    }
    const auto call = entry->call;
    AddBound(
        target, [call, argument](Component& c) { call(c, argument); },
        std::string(target->ClassName()) + "." + std::string(method));
    return true;
}

void ClickActions::Add(std::function<void()> action) {
    if (!action) {
        Log::Error("empty function added as a click action");
        return;
    }
    // The handle stays unset and the callable ignores its pointer, which Invoke passes as null.
    actions_.push_back({Ref<Component>(), "function", [action = std::move(action)](Component*) { action(); }});
}

std::vector<std::string> ClickActions::Describe() const {
    std::vector<std::string> out;
    for (const auto& a : actions_) out.push_back(a.label);
    return out;
}

void ClickActions::Invoke(Component& owner) const {
    // Changing actions_ during the loop would invalidate the iteration, so added actions first run
    // at the next click.
    const auto snapshot = actions_;  // an action may rebind the button
    for (const auto& a : snapshot) {
        Component* target = a.target.Get();
        // IsSet tells a component that has gone from a plain function, whose null target is
        // normal.
        if (a.target.IsSet() && !target) {
            Log::Error("click on '" + owner.gameObject().Path() + "': the target of " + a.label + " is gone");
            continue;
        }
        Engine::Guard(&owner, "onClick", [&] { a.call(target); });
    }
}

}  // namespace engine
