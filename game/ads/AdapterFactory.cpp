/*
 * Maps full class names to adapter makers in one process-wide table, filled by the first lookup or
 * registration and emptied by Restore.
 */
#include "game/ads/AdapterFactory.h"

#include "engine/core/ResetRegistry.h"

namespace {
bool& Filled() {
    static bool filled = false;
    return filled;
}
std::map<std::string, AdapterFactory::Make, std::less<>>& RawTable() {
    static std::map<std::string, AdapterFactory::Make, std::less<>> table;
    return table;
}
}  // namespace

std::map<std::string, AdapterFactory::Make, std::less<>>& AdapterFactory::Table() {
    if (!Filled()) {
        // Set before the fill, because a Register call made during it comes back through Table and
        // would otherwise start the fill again.
        Filled() = true;
        RegisterBuildAdapters();
    }
    return RawTable();
}

const AdapterFactory::Make* AdapterFactory::Find(std::string_view fullName) {
    auto& t = Table();
    const auto it = t.find(fullName);
    // The pointer survives later registrations, as map nodes don't move, but not Restore.
    return it == t.end() ? nullptr : &it->second;
}

void AdapterFactory::Register(std::string fullName, Make make) {
    // Filled first, so that a later first use can't overwrite this entry.
    Table();
    RawTable()[std::move(fullName)] = std::move(make);
}

void AdapterFactory::Restore() {
    RawTable().clear();
    Filled() = false;
}

namespace {
// A fresh run starts with the build's own adapters.
[[maybe_unused]] const bool kAdapterFactoryReset = engine::ResetRegistry::Register("AdapterFactory",
                                                                                   [] { AdapterFactory::Restore(); });
}  // namespace
