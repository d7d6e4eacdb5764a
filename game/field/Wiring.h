#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

// Reaches what a behaviour needs from its scene. A missing part is a configuration fault
// of the scene: these throw an engine error naming the object, the field and what is wrong,
// which the frame loop's guard logs with the behaviour's path.
class Wiring {
public:
    // The component of that kind on the object; `what` names it in the error.
    template <class T>
    static T& Need(const engine::GameObject& object, std::string_view what) {
        if (T* found = object.GetComponent<T>()) return *found;
        throw engine::EngineError("'" + object.Path() + "' has no " + std::string(what));
    }

    // Entry `index` of an array field; `field` names it in the error.
    template <class T>
    static const T& At(const std::vector<T>& array, int index, std::string_view field) {
        if (index < 0 || index >= static_cast<int>(array.size()))
            throw engine::EngineError(std::string(field) + " has " + std::to_string(array.size()) + " entries, entry " +
                                      std::to_string(index) + " is needed");
        return array[static_cast<size_t>(index)];
    }

    // The set object of an array entry (see At); an unset or destroyed entry is a fault too.
    static engine::GameObject& Object(const std::vector<engine::Ref<engine::GameObject>>& array, int index,
                                      std::string_view field);

    // The active scene object of that name.
    static engine::GameObject& Named(std::string_view name);

    // Child `index` of the object.
    static engine::GameObject& Child(const engine::GameObject& object, int index);
};
