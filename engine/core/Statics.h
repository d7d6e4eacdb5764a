#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Named integer statics of the game that QA scripts may read and write ("CurrentLevel").
class Statics {
public:
    static void Register(std::string name, int* value);
    static std::optional<int> Get(std::string_view name);
    // False when no static of that name is registered.
    static bool Set(std::string_view name, int value);
};

}  // namespace engine
