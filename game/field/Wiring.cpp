/*
 * Finds scene objects by array entry, name or child index and turns each miss into an EngineError
 * saying what was wanted, so callers get a reference and need no null test.
 */
#include "game/field/Wiring.h"

engine::GameObject& Wiring::Object(const std::vector<engine::Ref<engine::GameObject>>& array, int index,
                                   std::string_view field) {
    // At throws first for an index out of range; the null test then catches an unset or destroyed
    // entry.
    engine::GameObject* object = At(array, index, field).Get();
    if (!object) throw engine::EngineError(std::string(field) + " entry " + std::to_string(index) + " is not set");
    return *object;
}

engine::GameObject& Wiring::Named(std::string_view name) {
    if (engine::GameObject* found = engine::GameObject::Find(name)) return *found;
    throw engine::EngineError("no active scene object named '" + std::string(name) + "'");
}

engine::GameObject& Wiring::Child(const engine::GameObject& object, int index) {
    if (index < 0 || index >= object.transform().ChildCount())
        throw engine::EngineError("'" + object.Path() + "' has " + std::to_string(object.transform().ChildCount()) +
                                  " children, child " + std::to_string(index) + " is needed");
    return object.transform().GetChild(index);
}
