/*
 * Turns a bridge value into text for error lines, where an empty value and a null object both read
 * as null.
 */
#include "engine/android/AndroidValue.h"

namespace engine {

std::string DescribeAndroidValue(const AndroidValue& value) {
    if (const auto* i = std::get_if<int>(&value)) return std::to_string(*i);
    if (const auto* s = std::get_if<std::string>(&value)) return "\"" + *s + "\"";
    if (const auto* o = std::get_if<std::shared_ptr<AndroidInstance>>(&value))
        return *o ? "object " + (*o)->className : "null";
    return "null";
}

}  // namespace engine
