/*
 * Forwards static field lookups to the runtime under the stored class name, turning a missing
 * string into an empty one.
 */
#include "engine/android/AndroidJavaClass.h"

namespace engine {

std::string AndroidJavaClass::GetStaticString(std::string_view field) const {
    return AndroidRuntime::StaticString(name_, field).value_or(std::string());
}

AndroidJavaObject AndroidJavaClass::GetStaticObject(std::string_view field) const {
    return AndroidJavaObject(AndroidRuntime::StaticObject(name_, field));
}

}  // namespace engine
