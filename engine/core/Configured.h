#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ConfigurationFault.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {

// Reaches configured parts while a behaviour runs, where which part is needed depends on the
// moment (the level, the vehicle, a counter). What the scene can be checked for up front
// belongs in the behaviour's Missing(); these throw a ConfigurationFault for the rest, which
// the frame loop's guard logs, so the step is skipped and the game goes on.
class Configured {
public:
    // Entry `index` of an array field.
    template <class Array>
    static auto& Entry(const Component& self, Array& array, int index, std::string_view field) {
        if (index < 0 || static_cast<size_t>(index) >= array.size())
            throw ConfigurationFault(
                self, field,
                "has " + std::to_string(array.size()) + " entries, entry " + std::to_string(index) + " is needed");
        return array[static_cast<size_t>(index)];
    }
    // The live object of entry `index` of a handle array field.
    static GameObject& Object(const Component& self, const std::vector<Ref<GameObject>>& array, int index,
                              std::string_view field);
    // The live target of a handle field.
    template <class T>
    static T& Target(const Component& self, const Ref<T>& ref, std::string_view field) {
        if (T* target = ref.Get()) return *target;
        throw ConfigurationFault(self, field, ref.IsSet() ? "refers to a destroyed object" : "is not set");
    }
    // Child `index` of an object the field leads to.
    static GameObject& Child(const Component& self, const GameObject& object, int index, std::string_view field);
    // The component of class C on an object the field leads to.
    template <class C>
    static C& Need(const Component& self, const GameObject& object, std::string_view field) {
        if (C* found = object.GetComponent<C>()) return *found;
        std::string problem = "'";  // appended: g++ -O2 misreads "literal" + temporary
        problem += object.Path();
        problem += "' has no ";
        problem += C::kClassName;
        throw ConfigurationFault(self, field, problem);
    }
    // The active scene object of that name, which the behaviour reaches by name.
    static GameObject& Named(const Component& self, std::string_view name);
};

}  // namespace engine
