#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

// An RGBA8 picture kept on the CPU; the renderer uploads it to the GPU when it first
// draws it and again whenever its version changes. Headless runs never upload.
class Texture {
public:
    Texture(int width, int height, std::vector<uint8_t> rgba, std::string name = {});
    // A copy shares no GPU texture: it uploads its own.
    Texture(const Texture& other);
    Texture& operator=(const Texture&) = delete;
    ~Texture();
    // A single-colour texture.
    static std::shared_ptr<Texture> Solid(glm::vec4 colour, int width = 1, int height = 1);
    // Loads a PNG; null and a logged error naming the file when it cannot be read.
    static std::shared_ptr<Texture> LoadPng(const std::filesystem::path& file);
    // Procedural pictures a farm needs: tiles, soil and grass grain, ploughed rows.
    static std::shared_ptr<Texture> Checker(glm::vec4 a, glm::vec4 b, int size = 64, int cells = 8);
    // Value noise around a base colour; `amount` is the largest brightness change (0..1).
    static std::shared_ptr<Texture> Noise(glm::vec4 base, float amount, int size = 64, uint64_t seed = 1, int cell = 4);
    // Bands of two colours across the picture (vertical: bands run top to bottom).
    static std::shared_ptr<Texture> Stripes(glm::vec4 a, glm::vec4 b, int size = 64, int stripes = 8,
                                            bool vertical = true);
    // Writes the picture as a PNG; false and a logged error naming the file when it cannot.
    bool SavePng(const std::filesystem::path& file) const;
    // The RGBA colour of one pixel (0..1), row 0 at the top; throws EngineError when outside.
    glm::vec4 Pixel(int x, int y) const;

    // Size in pixels.
    int width() const { return width_; }
    int height() const { return height_; }
    // The file or maker it came from, for messages.
    const std::string& name() const { return name_; }
    // RGBA bytes, row 0 at the top.
    const std::vector<uint8_t>& pixels() const { return rgba_; }
    // Replaces the pixels (same or new size) and bumps the version.
    // Throws EngineError (and keeps the old pixels) when the sizes do not match.
    void SetPixels(int width, int height, std::vector<uint8_t> rgba);
    // Changes with every SetPixels, so the renderer knows to upload again.
    uint64_t version() const { return version_; }
    // Whether the GPU copy samples with linear filtering (false: nearest).
    bool linearFilter = true;
    // Whether the texture repeats outside 0..1 (for tiled ground).
    bool repeat = true;

    // The renderer's GPU name for this texture, 0 until uploaded.
    uint32_t gpuId = 0;
    uint64_t gpuVersion = 0;
    uint32_t gpuEpoch = 0;  // which GL context gpuId belongs to

private:
    int width_;
    int height_;
    std::vector<uint8_t> rgba_;
    std::string name_;
    uint64_t version_ = 1;
};

}  // namespace engine
