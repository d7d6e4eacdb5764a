#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <vector>

namespace engine {

// A 64-bit digest of what a frame draws, so that a screen showing nothing new can be told from
// one that changes without comparing pictures. Words at a time: a level's frame digests in
// tens of microseconds.
class FrameSignature {
public:
    void Add(const void* data, size_t bytes);
    template <typename T>
    void Add(const T& value) {
        static_assert(std::is_trivially_copyable_v<T>);
        Add(&value, sizeof(T));
    }
    template <typename T>
    void AddAll(const std::vector<T>& values) {
        static_assert(std::is_trivially_copyable_v<T>);
        Add(values.size());
        Add(values.data(), values.size() * sizeof(T));
    }
    uint64_t value() const { return h_; }

private:
    void Mix(uint64_t word) {
        h_ ^= word;
        h_ *= 0x9E3779B97F4A7C15ull;
        h_ ^= h_ >> 29;
    }
    uint64_t h_ = 0xCBF29CE484222325ull;
};

inline void FrameSignature::Add(const void* data, size_t bytes) {
    if (!data) bytes = 0;  // an empty vector's data
    const auto* p = static_cast<const unsigned char*>(data);
    for (; bytes >= 8; bytes -= 8, p += 8) {
        uint64_t w;
        std::memcpy(&w, p, 8);
        Mix(w);
    }
    uint64_t tail = 0;
    if (bytes) std::memcpy(&tail, p, bytes);
    Mix(tail ^ (static_cast<uint64_t>(bytes) << 56));
}

}  // namespace engine
