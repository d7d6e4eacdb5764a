/*
 * Creates a runtime object by class name and wraps call results, where any value but an object
 * becomes a null wrapper.
 */
#include "engine/android/AndroidJavaObject.h"

namespace engine {

AndroidJavaObject::AndroidJavaObject(std::string_view className) : instance_(AndroidRuntime::Create(className)) {}

AndroidJavaObject AndroidJavaObject::Wrap(const AndroidValue& value) {
    if (const auto* o = std::get_if<std::shared_ptr<AndroidInstance>>(&value)) return AndroidJavaObject(*o);
    return {};
}

}  // namespace engine
