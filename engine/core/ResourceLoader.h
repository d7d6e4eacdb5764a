#pragma once
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace engine {

// What a file is for: each kind has a size limit suited to it, checked while reading, so an
// endless input (a device, a pipe, a huge file) is refused with a clear error, never read whole.
enum class FileKind {
    Text,         // shipped texts and data files
    Json,         // shipped JSON (farm content, links, ad settings)
    Wav,          // sound clips
    Png,          // pictures
    Script,       // QA scripts
    Recording,    // recorded runs
    TestAds,      // behaviour of the simulated ad networks
    StoreImport,  // stored keys read into a store (a recording's, a QA fixture's)
};

// The bytes of a loaded file, or why it could not be had (naming the file).
struct LoadResult {
    std::optional<std::string> bytes;
    std::string error;
    explicit operator bool() const { return bytes.has_value(); }
};

// The one way the game reaches files: shipped resources by a name relative to one root (the
// assets folder; in a browser build, its data package), and files the player named by path.
class ResourceLoader {
public:
    // The root that relative names are under.
    static std::filesystem::path Root();
    // The size limit of a kind, in bytes.
    static std::size_t Limit(FileKind kind);
    // Where a relative name lives; nothing when the name would leave the root.
    static std::optional<std::filesystem::path> PathFor(std::string_view relative);

    // Typed loads of shipped files by relative name.
    static LoadResult Text(std::string_view relative, FileKind kind = FileKind::Text);
    static std::optional<nlohmann::json> Json(std::string_view relative, std::string& error);
    static LoadResult Wav(std::string_view relative);  // checked to be a RIFF WAVE file
    static LoadResult Png(std::string_view relative);  // checked to be a PNG file

    // A file the player named (a script, a recording, a test-ads file...), by its path.
    static LoadResult ReadNamed(const std::filesystem::path& file, FileKind kind);
};

}  // namespace engine
