#pragma once
#include <string>
#include <string_view>

#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Canvas.h"

// The scene lookups the menus share. A missing object or component is a configuration fault
// of the scene: it throws an engine error naming what is missing, which the frame loop logs.
namespace MenuWiring {

// The active scene object of that name.
engine::GameObject& Named(std::string_view name);

// The object behind a configured field.
engine::GameObject& Field(const engine::Ref<engine::GameObject>& object, std::string_view field);

// A component the object must carry.
template <class T>
T& Need(engine::GameObject& object, std::string_view what) {
    T* component = object.GetComponent<T>();
    if (!component) throw engine::EngineError("scene object '" + object.Path() + "' has no " + std::string(what));
    return *component;
}

// Plays the audio source of the "ClickSound" object.
void PlayClickSound();

// Sets the render mode of the "Canvas" object's canvas.
void SetCanvasMode(engine::Canvas::RenderMode mode);

// An entry of a configured array; a short array is a configuration fault.
template <class V>
auto& At(V& array, int index, std::string_view field) {
    if (index < 0 || static_cast<size_t>(index) >= array.size())
        throw engine::EngineError(std::string(field) + " has " + std::to_string(array.size()) + " entries; entry " +
                                  std::to_string(index) + " is needed");
    return array[static_cast<size_t>(index)];
}

// The stored lock of level n ("lvl_lockstate" + n); 0 means unlocked.
int LockState(int level);

}  // namespace MenuWiring
