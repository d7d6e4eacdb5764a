/*
 * Loads named WAV files into shared clips and reuses a clip while someone still holds it. TryLoad
 * checks the name, looks in the cache, then reads and decodes the file, handing back a reason at
 * the first step that fails. Load wraps it and logs that reason. Clips made directly through
 * FromPcm or FromWav do not enter the cache.
 */
#include "engine/audio/AudioClip.h"

#include <fstream>
#include <map>
#include <system_error>
#include <vector>
#include "engine/core/ResourceLoader.h"

#include "engine/core/Log.h"
#include "engine/core/Paths.h"

namespace engine {
namespace {

// Loaded clips by name, kept only while something else holds them.
std::map<std::string, std::weak_ptr<AudioClip>, std::less<>>& Cache() {
    // Weak pointers let a clip die with its last user; its expired entry stays until the same name
    // loads again. The transparent std::less<> allows a search by string_view without building a
    // string.
    static std::map<std::string, std::weak_ptr<AudioClip>, std::less<>> cache;
    return cache;
}

constexpr size_t kMaxClipBytes = 64u << 20;  // no game sound is near this; anything bigger is a mistake

}  // namespace

AudioClip::AudioClip(std::string name, PcmSound sound) : name_(std::move(name)), sound_(std::move(sound)) {}

double AudioClip::length() const {
    // The cast keeps the fraction: 11025 frames at 22050 Hz give 0.5, where integer division would
    // give 0. A rate of zero or less yields 0.
    return sound_.sampleRate > 0 ? static_cast<double>(sound_.Frames()) / sound_.sampleRate : 0.0;
}

std::string AudioClip::NameProblem(std::string_view name) {
    if (name.empty()) return "a sound name is empty";
    for (const char c : name) {
        // Dots and slashes fail this test, so "../x" is refused and an accepted name stays one
        // file name inside the sounds folder.
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                           c == '-';
        if (!plain) return "sound name '" + std::string(name) + "' may hold only letters, digits, '_' and '-'";
    }
    return {};
}

std::filesystem::path AudioClip::PathFor(std::string_view name) {
    // The name is not checked here; TryLoad runs NameProblem first.
    return Paths::AssetRoot() / "sounds" / (std::string(name) + ".wav");
}

std::shared_ptr<AudioClip> AudioClip::FromPcm(std::string name, PcmSound sound) {
    return std::make_shared<AudioClip>(std::move(name), std::move(sound));
}

std::shared_ptr<AudioClip> AudioClip::FromWav(std::string name, std::span<const uint8_t> bytes, std::string& error) {
    auto sound = WavCodec::Decode(bytes, error);
    if (!sound) return nullptr;
    return FromPcm(std::move(name), std::move(*sound));
}

std::shared_ptr<AudioClip> AudioClip::TryLoad(std::string_view name, std::string& error) {
    if (std::string problem = NameProblem(name); !problem.empty()) {
        error = problem;
        return nullptr;
    }
    auto& cache = Cache();
    // An expired entry locks to null and falls through to a fresh load.
    if (auto it = cache.find(name); it != cache.end())
        if (auto clip = it->second.lock()) return clip;

    const auto path = PathFor(name);
    std::error_code ec;
    // The error_code overload does not throw on a file system error, which is then reported as not
    // found.
    if (!std::filesystem::is_regular_file(path, ec)) {
        error = "sound '" + std::string(name) + "' not found: no file " + path.string();
        return nullptr;
    }
    const LoadResult file = ResourceLoader::ReadNamed(path, FileKind::Wav);
    if (!file) {
        error = "sound file " + file.error;
        return nullptr;
    }
    if (file.bytes->size() > kMaxClipBytes) {
        error = "sound file " + path.string() + " is too large";
        return nullptr;
    }
    const std::vector<uint8_t> bytes(file.bytes->begin(), file.bytes->end());
    std::string why;
    auto clip = FromWav(std::string(name), bytes, why);
    if (!clip) {
        error = "sound file " + path.string() + " is broken: " + why;
        return nullptr;
    }
    // Only a decoded clip is stored, so a failed load is tried again on the next call.
    cache[std::string(name)] = clip;
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::Load(std::string_view name) {
    std::string error;
    auto clip = TryLoad(name, error);
    if (!clip) Log::Error(error);
    return clip;
}

}  // namespace engine
