/*
 * Works out the asset and player data folders on first request and keeps each in a static that the
 * setters overwrite. An empty stored path means not yet chosen, so setting an empty path brings
 * the default search back on the next call.
 */
#include "engine/core/Paths.h"

#include <cstdlib>
#include <system_error>

namespace engine {
namespace {
std::filesystem::path& AssetRootRef() {
    static std::filesystem::path root;
    return root;
}
std::filesystem::path& DataDirRef() {
    static std::filesystem::path dir;
    return dir;
}
std::filesystem::path FindAssets() {
    // A variable that is set but empty counts as unset.
    if (const char* env = std::getenv("TW_ASSETS"); env && *env) return env;
#ifdef TW_DEFAULT_ASSETS
    // With an error code, a failed check reads as "not a directory" instead of throwing, and the
    // search goes on.
    std::error_code ec;
    if (std::filesystem::is_directory(TW_DEFAULT_ASSETS, ec)) return TW_DEFAULT_ASSETS;
#endif
    return std::filesystem::current_path() / "assets";
}
}  // namespace

const std::filesystem::path& Paths::AssetRoot() {
    auto& root = AssetRootRef();
    if (root.empty()) root = FindAssets();
    return root;
}
void Paths::SetAssetRoot(const std::filesystem::path& root) { AssetRootRef() = root; }

std::filesystem::path Paths::DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "tillwick";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "tillwick";
    return std::filesystem::current_path() / "tillwick-data";
}
const std::filesystem::path& Paths::DataDir() {
    auto& dir = DataDirRef();
    if (dir.empty()) dir = DefaultDataDir();
    return dir;
}
void Paths::SetDataDir(const std::filesystem::path& dir) { DataDirRef() = dir; }

}  // namespace engine
