#pragma once
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

struct AndroidInstance;

// A value crossing the bridge: nothing, an int, a string or an object.
using AndroidValue = std::variant<std::monostate, int, std::string, std::shared_ptr<AndroidInstance>>;

// One object living in the Android runtime: its class and what its methods have set on it.
struct AndroidInstance : std::enable_shared_from_this<AndroidInstance> {
    std::string className;
    std::map<std::string, std::string> fields;                // e.g. an intent's action and type
    std::vector<std::pair<std::string, std::string>> extras;  // an intent's extras, in the order put
};

// How a value reads in error lines ("\"text/plain\"", "7", "object android.content.Intent", "null").
std::string DescribeAndroidValue(const AndroidValue& value);

}  // namespace engine
