/*
 * Resolves array entries, children and named objects to references, throwing a ConfigurationFault
 * that names the asking component when there is nothing to return.
 */
#include "engine/core/Configured.h"

namespace engine {

GameObject& Configured::Object(const Component& self, const std::vector<Ref<GameObject>>& array, int index,
                               std::string_view field) {
    const Ref<GameObject>& entry = Entry(self, array, index, field);
    // The fault names the single entry, such as doors[2]; an index out of range has already thrown
    // in Entry.
    return Target(self, entry, std::string(field) + "[" + std::to_string(index) + "]");
}

GameObject& Configured::Child(const Component& self, const GameObject& object, int index, std::string_view field) {
    const int count = object.transform().ChildCount();
    // An index equal to the count is already too far: with 2 children only 0 and 1 pass.
    if (index < 0 || index >= count) {
        std::string problem = "'";
        problem += object.Path();
        problem += "' has " + std::to_string(count) + " children, child " + std::to_string(index) + " is needed";
        throw ConfigurationFault(self, field, problem);
    }
    return object.transform().GetChild(index);
}

GameObject& Configured::Named(const Component& self, std::string_view name) {
    if (GameObject* found = GameObject::Find(name)) return *found;
    throw ConfigurationFault(self, name, "is not an active scene object");
}

}  // namespace engine
