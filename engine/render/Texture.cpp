/*
 * Makes, loads, changes and saves RGBA8 pictures held in CPU memory. The makers and the PNG loader
 * all end in the main constructor, which, like SetPixels, refuses a byte count that does not fit
 * the size. Checker, Stripes and Noise hand a per-pixel colour function to one shared painter.
 * Impossible arguments throw EngineError, while file trouble is logged and reported through a null
 * pointer or false. No GL call is made here: the destructor passes the GPU name on to GpuTrash.
 */
#include "engine/render/Texture.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <stb_image_write.h>
#include "engine/core/ResourceLoader.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/GpuTrash.h"

namespace engine {
namespace {

// Clamps before scaling, so a colour above 1 becomes 255 instead of wrapping round. Rounding is to
// nearest: 0.5 gives 127.5, stored as 128.
uint8_t ToByte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// Negative sizes are refused first, since the cast to size_t would turn them into huge numbers. A
// 4x2 picture needs 32 bytes; 0x0 with no bytes passes.
void CheckSize(int width, int height, size_t bytes, const std::string& name) {
    if (width < 0 || height < 0 || bytes != static_cast<size_t>(width) * static_cast<size_t>(height) * 4)
        throw EngineError("texture '" + name + "': " + std::to_string(bytes) + " bytes do not make " +
                          std::to_string(width) + "x" + std::to_string(height) + " RGBA pixels");
}

// Fills a square picture from a colour function of the pixel.
template <class F>
std::shared_ptr<Texture> Paint(int size, std::string name, F colourAt) {
    // Checked before the allocation, where a size of 0 or less would make no sense.
    if (size < 1) throw EngineError("texture '" + name + "': size must be at least 1");
    std::vector<uint8_t> rgba(static_cast<size_t>(size) * size * 4);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const glm::vec4 c = colourAt(x, y);
            uint8_t* p = &rgba[(static_cast<size_t>(y) * size + x) * 4];
            for (int i = 0; i < 4; ++i) p[i] = ToByte(c[i]);
        }
    return std::make_shared<Texture>(size, size, std::move(rgba), std::move(name));
}

}  // namespace

Texture::Texture(int width, int height, std::vector<uint8_t> rgba, std::string name)
    : width_(width), height_(height), rgba_(std::move(rgba)), name_(std::move(name)) {
    // Reads the members, because the parameters have already been moved from.
    CheckSize(width_, height_, rgba_.size(), name_);
}

// The GPU fields are left out on purpose and take their defaults: with a copied gpuId, two
// destructors would give up the same GPU texture. The version also starts again at 1.
Texture::Texture(const Texture& other)
    : linearFilter(other.linearFilter),
      repeat(other.repeat),
      width_(other.width_),
      height_(other.height_),
      rgba_(other.rgba_),
      name_(other.name_) {}

Texture::~Texture() { GpuTrash::Texture(gpuEpoch, gpuId); }

void Texture::SetPixels(int width, int height, std::vector<uint8_t> rgba) {
    // Must come before any member changes, so that a throw leaves the old picture whole.
    CheckSize(width, height, rgba.size(), name_);
    width_ = width;
    height_ = height;
    rgba_ = std::move(rgba);
    ++version_;
}

glm::vec4 Texture::Pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        throw EngineError("texture '" + name_ + "': pixel (" + std::to_string(x) + ", " + std::to_string(y) +
                          ") is outside " + std::to_string(width_) + "x" + std::to_string(height_));
    // Rows are stored one after another, 4 bytes a pixel: in a picture 4 wide, pixel (1, 2) starts
    // at byte (2 * 4 + 1) * 4 = 36.
    const uint8_t* p = &rgba_[(static_cast<size_t>(y) * width_ + x) * 4];
    return glm::vec4(p[0], p[1], p[2], p[3]) / 255.0f;
}

std::shared_ptr<Texture> Texture::Solid(glm::vec4 colour, int width, int height) {
    if (width < 1 || height < 1) throw EngineError("Texture::Solid: size must be at least 1x1");
    std::vector<uint8_t> rgba(static_cast<size_t>(width) * height * 4);
    for (size_t i = 0; i < rgba.size(); ++i) rgba[i] = ToByte(colour[static_cast<int>(i % 4)]);
    return std::make_shared<Texture>(width, height, std::move(rgba), "Solid");
}

std::shared_ptr<Texture> Texture::LoadPng(const std::filesystem::path& file) {
    const LoadResult bytes = ResourceLoader::ReadNamed(file, FileKind::Png);
    if (!bytes) {
        Log::Error("cannot read the picture " + bytes.error);
        return nullptr;
    }
    // The stream reads straight from the loaded bytes, which must therefore stay alive during the
    // call. The final 1 makes SDL_image close the stream, on failure too.
    SDL_Surface* loaded = IMG_Load_RW(SDL_RWFromConstMem(bytes.bytes->data(), static_cast<int>(bytes.bytes->size())),
                                      1);
    if (!loaded) {
        Log::Error("cannot read the picture '" + file.string() + "': " + IMG_GetError());
        return nullptr;
    }
    // RGBA32 names the byte order in memory, so the bytes come out as R, G, B, A on little- and
    // big-endian machines alike.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        Log::Error("cannot convert the picture '" + file.string() + "' to RGBA: " + SDL_GetError());
        return nullptr;
    }
    std::vector<uint8_t> pixels(static_cast<size_t>(rgba->w) * rgba->h * 4);
    const auto rowBytes = static_cast<size_t>(rgba->w) * 4;
    // Copied row by row, as a surface's pitch may be larger than width * 4 and the padding must
    // not get into the tightly packed pixels.
    for (int y = 0; y < rgba->h; ++y)
        std::copy_n(static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch, rowBytes,
                    pixels.begin() + static_cast<std::ptrdiff_t>(y * rowBytes));
    auto texture = std::make_shared<Texture>(rgba->w, rgba->h, std::move(pixels), file.filename().string());
    SDL_FreeSurface(rgba);
    return texture;
}

bool Texture::SavePng(const std::filesystem::path& file) const {
    // An empty texture is legal to hold, but there is no picture to write.
    if (width_ < 1 || height_ < 1) {
        Log::Error("cannot write the picture '" + file.string() + "': texture '" + name_ + "' is empty");
        return false;
    }
    if (!stbi_write_png(file.string().c_str(), width_, height_, 4, rgba_.data(), width_ * 4)) {
        Log::Error("cannot write the picture '" + file.string() + "'");
        return false;
    }
    return true;
}

std::shared_ptr<Texture> Texture::Checker(glm::vec4 a, glm::vec4 b, int size, int cells) {
    if (cells < 1) throw EngineError("Texture::Checker: cells must be at least 1");
    // Multiplying before dividing spreads sizes that do not divide evenly: size 10 with 3 cells
    // gives widths 4, 3 and 3. An odd sum of column and row picks b.
    return Paint(size, "Checker", [&](int x, int y) { return ((x * cells / size + y * cells / size) % 2) ? b : a; });
}

// A stripe is a pair of bands, a then b: 8 stripes across 64 pixels make 16 bands of 4 pixels.
std::shared_ptr<Texture> Texture::Stripes(glm::vec4 a, glm::vec4 b, int size, int stripes, bool vertical) {
    if (stripes < 1) throw EngineError("Texture::Stripes: stripes must be at least 1");
    return Paint(size, "Stripes",
                 [&](int x, int y) { return (((vertical ? x : y) * stripes * 2 / size) % 2) ? b : a; });
}

std::shared_ptr<Texture> Texture::Noise(glm::vec4 base, float amount, int size, uint64_t seed, int cell) {
    if (cell < 1 || size % cell != 0) throw EngineError("Texture::Noise: cell must divide the size");
    // A wrapping lattice of random values, blended smoothly, so the picture tiles without seams.
    const int n = size / cell;
    Random random(seed);
    std::vector<float> lattice(static_cast<size_t>(n) * n);
    for (float& v : lattice) v = random.Range(-1.0f, 1.0f);
    // Indices wrap, so the last cell blends towards the first column or row; that is what makes
    // the picture tile.
    auto at = [&](int i, int j) { return lattice[static_cast<size_t>((j % n) * n + (i % n))]; };
    // The curve is flat at 0 and 1, which hides creases where cells meet; 0.25 becomes about 0.16.
    auto smooth = [](float t) { return t * t * (3 - 2 * t); };
    return Paint(size, "Noise", [&](int x, int y) {
        const int i = x / cell, j = y / cell;
        const float tx = smooth(static_cast<float>(x % cell) / cell), ty = smooth(static_cast<float>(y % cell) / cell);
        const float top = glm::mix(at(i, j), at(i + 1, j), tx);
        const float bottom = glm::mix(at(i, j + 1), at(i + 1, j + 1), tx);
        // One factor scales all three channels, so the hue holds until a channel is clamped: with
        // amount 0.2 it runs from 0.8 to 1.2.
        const float k = 1 + amount * glm::mix(top, bottom, ty);
        return glm::vec4(glm::vec3(base) * k, base.a);
    });
}

}  // namespace engine
