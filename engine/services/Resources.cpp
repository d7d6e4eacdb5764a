/*
 * Turns a resource name into the text of a JSON file under the asset root. LoadText first has
 * NameProblem vet the name, and only then builds the path with PathFor, checks that the file
 * exists and reads it; each failure it finds is logged and ends in an empty result.
 */
#include "engine/services/Resources.h"

#include <fstream>
#include <iterator>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/ResourceLoader.h"

namespace engine {

std::optional<std::string> Resources::NameProblem(std::string_view name) {
    if (name.empty()) return "the name is empty";
    if (name.find('\0') != std::string_view::npos) return "the name holds a NUL byte";
    if (name.find('/') != std::string_view::npos || name.find('\\') != std::string_view::npos)
        return "the name holds a path separator";
    if (name.find("..") != std::string_view::npos) return "the name holds '..'";
    // The cast keeps UTF-8 bytes from 0x80 up allowed: as a signed char they would be negative and
    // pass for control characters.
    for (const char c : name)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return "the name holds a control character";
    return std::nullopt;
}

std::filesystem::path Resources::PathFor(std::string_view name) {
    // The suffix is added as text, so a dot in the name survives: "v1.2" becomes "v1.2.json".
    return Paths::AssetRoot() / "resources" / (std::string(name) + ".json");
}

std::optional<std::string> Resources::LoadText(std::string_view name) {
    if (const auto problem = NameProblem(name)) {
        // Control bytes are not echoed into the log line.
        std::string shown;
        for (const char c : name) shown += (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) ? '?' : c;
        Log::Error("Cannot load resource '" + shown + "': " + *problem);
        return std::nullopt;
    }
    const auto file = PathFor(name);
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) {
        Log::Error("Cannot load resource '" + std::string(name) + "': " + file.string() + " does not exist");
        return std::nullopt;
    }
    LoadResult text = ResourceLoader::ReadNamed(file, FileKind::Json);
    if (!text) {
        Log::Error("Cannot load resource '" + std::string(name) + "': " + text.error);
        return std::nullopt;
    }
    return std::move(*text.bytes);
}

}  // namespace engine
