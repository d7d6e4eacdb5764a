#include "engine/audio/SdlMixer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// The game's sounds are all 22,050 Hz mono (tools/gen-sounds), so the mixer runs in their format:
// a clip then plays from its own samples with no converted copy (the music track's copy at
// 44.1 kHz stereo held 2.8 MB), and SDL widens the mixed stream for the device in one small
// buffer. 512 frames keep the 23 ms of latency that 1,024 gave at 44.1 kHz.
constexpr int kRate = 22050;
constexpr int kChannels = 1;
constexpr int kChunkSize = 512;
constexpr int kMixChannels = 32;

int ToMixVolume(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

bool Exists(const char* path) {
    std::error_code ec;
    return std::filesystem::exists(path, ec);
}

// Drivers worth trying here. ALSA and OSS print noise to stderr when they find no card, so
// they are tried only where a card node exists; the dummy and disk drivers are never picked by chance.
std::vector<std::string> CandidateDrivers() {
    std::vector<std::string> out;
    for (int i = 0; i < SDL_GetNumAudioDrivers(); ++i) {
        const std::string d = SDL_GetAudioDriver(i);
        if (d == "dummy" || d == "disk") continue;
        if (d == "alsa" && !Exists("/dev/snd")) continue;
        if (d == "dsp" && !Exists("/dev/dsp")) continue;
        out.push_back(d);
    }
    return out;
}

// Opens the mixer on one driver; on failure, leaves audio shut and says why.
bool TryDriver(const std::string& driver, std::string& why) {
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver.c_str(), SDL_HINT_OVERRIDE);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        why = driver + ": " + SDL_GetError();
        return false;
    }
    if (Mix_OpenAudio(kRate, AUDIO_S16SYS, kChannels, kChunkSize) != 0) {
        why = driver + ": " + Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    return true;
}

}  // namespace

SdlMixer::Converted::~Converted() {
    if (chunk) Mix_FreeChunk(chunk);
}

std::unique_ptr<SdlMixer> SdlMixer::Open() {
    std::vector<std::string> tries;
    const char* chosen = SDL_getenv("SDL_AUDIODRIVER");
    if (chosen && *chosen)
        tries.push_back(chosen);
    else
        tries = CandidateDrivers();
    std::string driver, reasons;
    for (const auto& d : tries) {
        std::string why;
        if (TryDriver(d, why)) {
            driver = d;
            break;
        }
        reasons += (reasons.empty() ? "" : "; ") + why;
    }
    if (driver.empty() && tries != std::vector<std::string>{"dummy"}) {
        static bool told = false;
        if (!told)
            Log::Info("no sound device could be opened (" + (reasons.empty() ? std::string("none found") : reasons) +
                      "): playing through SDL's silent dummy driver");
        told = true;
        std::string why;
        if (TryDriver("dummy", why)) driver = "dummy";
    }
    if (driver.empty()) {
        Log::Error(std::string("sound is off: even SDL's dummy audio driver failed: ") + SDL_GetError());
        return nullptr;
    }
    int rate = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&rate, &format, &channels);
    Mix_AllocateChannels(kMixChannels);
    return std::unique_ptr<SdlMixer>(new SdlMixer(driver, rate, format, channels));
}

SdlMixer::SdlMixer(std::string driver, int rate, uint16_t format, int channels)
    : driver_(std::move(driver)),
      name_("sdl:" + driver_),
      rate_(rate),
      format_(format),
      channels_(channels),
      channelVoice_(kMixChannels, 0),
      channelChunk_(kMixChannels, nullptr) {}

SdlMixer::~SdlMixer() {
    Mix_HaltChannel(-1);
    chunks_.clear();  // chunks are freed before the device closes
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

size_t SdlMixer::CopiedBytes() const {
    size_t bytes = 0;
    for (const auto& [clip, c] : chunks_) bytes += c->bytes.size();
    return bytes;
}

SdlMixer::Converted* SdlMixer::ChunkFor(const std::shared_ptr<const AudioClip>& clip) {
    if (auto it = chunks_.find(clip.get()); it != chunks_.end()) return it->second.get();
    const PcmSound& pcm = clip->sound();
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<Uint8>(pcm.channels), pcm.sampleRate, format_,
                          static_cast<Uint8>(channels_), rate_) < 0) {
        Log::Error("sound '" + clip->name() + "' cannot be converted for the device: " + SDL_GetError());
        return nullptr;
    }
    auto c = std::make_unique<Converted>();
    c->clip = clip;
    const size_t srcBytes = pcm.samples.size() * sizeof(int16_t);
    Uint8* play = nullptr;
    size_t playBytes = srcBytes;
    if (!cvt.needed) {
        // Already in the device's format: the chunk plays the clip's own samples, which c->clip
        // keeps alive (the mixer only reads a chunk's bytes).
        play = reinterpret_cast<Uint8*>(const_cast<int16_t*>(pcm.samples.data()));
    } else {
        c->bytes.resize(srcBytes * static_cast<size_t>(std::max(cvt.len_mult, 1)));
        if (srcBytes) std::memcpy(c->bytes.data(), pcm.samples.data(), srcBytes);
        cvt.len = static_cast<int>(srcBytes);
        cvt.buf = c->bytes.data();
        if (SDL_ConvertAudio(&cvt) != 0) {
            Log::Error("sound '" + clip->name() + "' cannot be converted for the device: " + SDL_GetError());
            return nullptr;
        }
        c->bytes.resize(static_cast<size_t>(cvt.len_cvt));
        // The conversion needs room for its widest step (len_mult, up to 16 times the source) but
        // leaves far less: keep only what the mixer plays (megabytes for a music track).
        c->bytes.shrink_to_fit();
        play = c->bytes.data();
        playBytes = c->bytes.size();
    }
    c->chunk = Mix_QuickLoad_RAW(play, static_cast<Uint32>(playBytes));
    if (!c->chunk) {
        Log::Error("sound '" + clip->name() + "' cannot be loaded into the mixer: " + Mix_GetError());
        return nullptr;
    }
    Converted* raw = c.get();
    chunks_[clip.get()] = std::move(c);
    return raw;
}

// Frees converted clips that nothing holds any more and no channel plays.
void SdlMixer::DropUnused() {
    for (auto it = chunks_.begin(); it != chunks_.end();) {
        bool inUse = it->second->clip.use_count() > 1;
        for (int ch = 0; ch < kMixChannels && !inUse; ++ch)
            inUse = channelChunk_[ch] == it->second.get() && Mix_Playing(ch);
        it = inUse ? std::next(it) : chunks_.erase(it);
    }
}

VoiceId SdlMixer::Play(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop) {
    if (!clip) return 0;
    if (chunks_.size() > 64) DropUnused();
    Converted* c = ChunkFor(clip);
    if (!c) return 0;
    const int ch = Mix_PlayChannel(-1, c->chunk, loop ? -1 : 0);
    if (ch < 0 || ch >= kMixChannels) {
        Log::Warning("sound '" + clip->name() + "' not played: " + Mix_GetError());
        return 0;
    }
    Mix_Volume(ch, ToMixVolume(volume));
    if (paused_) Mix_Pause(ch);
    channelVoice_[ch] = next_;
    channelChunk_[ch] = c;
    return next_++;
}

int SdlMixer::ChannelOf(VoiceId voice) const {
    if (!voice) return -1;
    for (int ch = 0; ch < kMixChannels; ++ch)
        if (channelVoice_[ch] == voice) return ch;
    return -1;
}

void SdlMixer::Stop(VoiceId voice) {
    const int ch = ChannelOf(voice);
    if (ch < 0) return;
    Mix_HaltChannel(ch);
    channelVoice_[ch] = 0;
    channelChunk_[ch] = nullptr;
}

void SdlMixer::SetVolume(VoiceId voice, float volume) {
    if (const int ch = ChannelOf(voice); ch >= 0) Mix_Volume(ch, ToMixVolume(volume));
}

bool SdlMixer::IsPlaying(VoiceId voice) const {
    const int ch = ChannelOf(voice);
    return ch >= 0 && Mix_Playing(ch) != 0;
}

void SdlMixer::SetMasterVolume(float volume) { Mix_MasterVolume(ToMixVolume(volume)); }

void SdlMixer::SetPaused(bool paused) {
    paused_ = paused;
    if (paused)
        Mix_Pause(-1);
    else
        Mix_Resume(-1);
}

}  // namespace engine
