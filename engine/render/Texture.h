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
    // A single-colour texture.
    static std::shared_ptr<Texture> Solid(glm::vec4 colour, int width = 1, int height = 1);
    // Loads a PNG; null and a logged error naming the file when it cannot be read.
    static std::shared_ptr<Texture> LoadPng(const std::filesystem::path& file);

    int width() const { return width_; }
    int height() const { return height_; }
    const std::string& name() const { return name_; }
    const std::vector<uint8_t>& pixels() const { return rgba_; }
    // Replaces the pixels (same or new size) and bumps the version.
    void SetPixels(int width, int height, std::vector<uint8_t> rgba);
    uint64_t version() const { return version_; }
    // Whether the GPU copy samples with linear filtering (false: nearest).
    bool linearFilter = true;
    // Whether the texture repeats outside 0..1 (for tiled ground).
    bool repeat = true;

    // The renderer's GPU name for this texture, 0 until uploaded.
    uint32_t gpuId = 0;
    uint64_t gpuVersion = 0;

private:
    int width_;
    int height_;
    std::vector<uint8_t> rgba_;
    std::string name_;
    uint64_t version_ = 1;
};

}  // namespace engine
