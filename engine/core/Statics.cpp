/*
 * Maps names to the addresses of integers owned elsewhere, so Get sees the current value and Set
 * changes the variable itself; each registered integer must outlive its use here.
 */
#include "engine/core/Statics.h"

#include <map>

namespace engine {
namespace {
// std::less<> allows lookup by string_view without building a string.
std::map<std::string, int*, std::less<>>& Table() {
    static std::map<std::string, int*, std::less<>> table;
    return table;
}
}  // namespace

// Registering a name again replaces its pointer.
void Statics::Register(std::string name, int* value) { Table()[std::move(name)] = value; }

std::optional<int> Statics::Get(std::string_view name) {
    auto it = Table().find(name);
    if (it == Table().end()) return std::nullopt;
    return *it->second;
}

bool Statics::Set(std::string_view name, int value) {
    auto it = Table().find(name);
    if (it == Table().end()) return false;
    *it->second = value;
    return true;
}

}  // namespace engine
