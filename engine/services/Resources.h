#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Named text resources shipped under <AssetRoot>/resources/ (e.g. "Ad Sequence" ->
// resources/Ad Sequence.json).
class Resources {
public:
    // The file's contents, or nothing (with a logged error naming the file) when the name is
    // unsafe or the file is missing or unreadable.
    static std::optional<std::string> LoadText(std::string_view name);
    // Why a name cannot be a resource (it would leave the folder, or is empty), or nothing.
    static std::optional<std::string> NameProblem(std::string_view name);
    // Where the resource of a (safe) name lives.
    static std::filesystem::path PathFor(std::string_view name);
};

}  // namespace engine
