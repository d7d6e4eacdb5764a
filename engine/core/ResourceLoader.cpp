/*
 * Reads whole files into memory, up to a limit per kind. A relative name is checked and joined to
 * the root by PathFor, then Text passes it to ReadNamed, which does the reading; Json, Wav and Png
 * start from Text and then check the content. A path the player named enters at ReadNamed and
 * skips PathFor. Failures travel back as a message without bytes, and nothing is kept between
 * calls.
 */
#include "engine/core/ResourceLoader.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/core/Paths.h"

namespace engine {
namespace {

const char* KindText(FileKind kind) {
    switch (kind) {
        case FileKind::Text: return "a text file";
        case FileKind::Json: return "a JSON file";
        case FileKind::Wav: return "a sound file";
        case FileKind::Png: return "a picture";
        case FileKind::Script: return "a script";
        case FileKind::Recording: return "a recording";
        case FileKind::TestAds: return "a test-ads file";
        case FileKind::StoreImport: return "a file of stored keys";
    }
    return "a file";
}

// Whole units, rounded down: 4u << 20 is 4194304 bytes and gives "4 MiB".
std::string Size(std::size_t bytes) {
    return bytes >= (1u << 20) ? std::to_string(bytes >> 20) + " MiB" : std::to_string(bytes >> 10) + " KiB";
}

LoadResult Fail(const std::filesystem::path& file, const std::string& why) {
    return {std::nullopt, file.string() + ": " + why};
}

}  // namespace

std::filesystem::path ResourceLoader::Root() { return Paths::AssetRoot(); }

std::size_t ResourceLoader::Limit(FileKind kind) {
    switch (kind) {
        case FileKind::Text: return 4u << 20;
        case FileKind::Json: return 8u << 20;
        case FileKind::Wav: return 64u << 20;
        case FileKind::Png: return 32u << 20;
        case FileKind::Script: return 1u << 20;
        case FileKind::Recording: return 512u << 20;  // hours of play
        case FileKind::TestAds: return 1u << 20;
        case FileKind::StoreImport: return 4u << 20;
    }
    // Reached only by a value outside the enumerators, which gets 1 MiB.
    return 1u << 20;
}

std::optional<std::filesystem::path> ResourceLoader::PathFor(std::string_view relative) {
    // An embedded NUL would end the name early once it reaches fopen as a C string, so the file
    // opened would differ from the name checked.
    if (relative.empty() || relative.find('\0') != std::string_view::npos) return std::nullopt;
    const std::filesystem::path rel(relative);
    if (rel.is_absolute()) return std::nullopt;
    // Compares whole path parts, so "a..b" passes, while "maps/../x" is refused even though it
    // would end up under the root.
    for (const auto& part : rel)
        if (part == "..") return std::nullopt;
    return Root() / rel;
}

LoadResult ResourceLoader::ReadNamed(const std::filesystem::path& file, FileKind kind) {
    std::error_code ec;
    // Some platforms let fopen open a folder and fail only on reading, so this check gives the
    // clearer message. With ec the call does not throw; if the path cannot be examined, fopen
    // below reports why.
    if (std::filesystem::is_directory(file, ec)) return Fail(file, "is a folder, not " + std::string(KindText(kind)));
    FILE* in = std::fopen(file.c_str(), "rb");
    if (!in) return Fail(file, std::string("cannot be opened (") + std::strerror(errno) + ")");
    const std::size_t limit = Limit(kind);
    std::string bytes;
    char chunk[1 << 16];
    bool tooLarge = false;
    while (true) {
        const std::size_t got = std::fread(chunk, 1, sizeof chunk, in);
        if (got == 0) break;
        // Tested before appending, so bytes never grows past the limit. A file of exactly the
        // limit is accepted: 4 MiB of text is 64 full chunks, and one byte more is refused.
        if (bytes.size() + got > limit) {
            tooLarge = true;
            break;
        }
        bytes.append(chunk, got);
    }
    // fread returns 0 both at the end of the file and on an error; only ferror tells them apart,
    // and it must be asked before the stream is closed.
    const bool failed = std::ferror(in) != 0;
    std::fclose(in);
    if (tooLarge) return Fail(file, "is larger than the " + Size(limit) + " " + KindText(kind) + " may be");
    if (failed) return Fail(file, "cannot be read");
    return {std::move(bytes), {}};
}

LoadResult ResourceLoader::Text(std::string_view relative, FileKind kind) {
    const auto file = PathFor(relative);
    if (!file) {
        // Appended piece by piece: g++ 12 -O2 warns (-Wrestrict) on "literal" + std::string here.
        std::string error = "'";
        error.append(relative).append("' is not a name under the assets folder");
        return {std::nullopt, std::move(error)};
    }
    return ReadNamed(*file, kind);
}

std::optional<nlohmann::json> ResourceLoader::Json(std::string_view relative, std::string& error) {
    LoadResult text = Text(relative, FileKind::Json);
    if (!text) {
        error = text.error;
        return std::nullopt;
    }
    // With exceptions off, bad input yields a discarded value instead of a throw. On success the
    // caller's error string is left as it was.
    nlohmann::json parsed = nlohmann::json::parse(*text.bytes, nullptr, false);
    if (parsed.is_discarded()) {
        error = (Root() / std::string(relative)).string() + ": is not valid JSON";
        return std::nullopt;
    }
    return parsed;
}

LoadResult ResourceLoader::Wav(std::string_view relative) {
    LoadResult r = Text(relative, FileKind::Wav);
    // The size test comes first because compare throws when its start, 8, lies beyond the end.
    // Bytes 4 to 7 hold the length and are not checked.
    if (r && (r.bytes->size() < 12 || r.bytes->compare(0, 4, "RIFF") != 0 || r.bytes->compare(8, 4, "WAVE") != 0))
        return {std::nullopt, (Root() / std::string(relative)).string() + ": is not a WAV file"};
    return r;
}

LoadResult ResourceLoader::Png(std::string_view relative) {
    static const char kSignature[] = "\x89PNG\r\n\x1a\n";
    LoadResult r = Text(relative, FileKind::Png);
    // The explicit length 8 leaves out the literal's closing NUL. A file shorter than 8 bytes
    // compares unequal, so it needs no size test.
    if (r && r.bytes->compare(0, 8, kSignature, 8) != 0)
        return {std::nullopt, (Root() / std::string(relative)).string() + ": is not a PNG file"};
    return r;
}

}  // namespace engine
