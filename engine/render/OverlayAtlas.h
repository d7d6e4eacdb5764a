#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/Texture.h"

namespace engine {

// The user interface's small pictures (texts, icons, sprites) packed side by side into one
// texture, so that a layer's quads draw in one call instead of one call per picture. Each
// picture keeps a one-texel border copied from its own edges (or from the opposite edges for
// a repeating picture), so filtering at its rim reads what the picture alone would give.
// No GL here: the renderer copies the queued uploads into its texture.
class OverlayAtlas {
public:
    static constexpr int kDefaultSize = 1024;
    static constexpr int kBorder = 1;

    // Where a picture sits, in texels, its border left out.
    struct Slot {
        glm::ivec2 at{0};
        glm::ivec2 size{0};
    };
    // A rectangle of texels to copy into the atlas texture (a picture and its border).
    struct Upload {
        glm::ivec2 at{0};
        glm::ivec2 size{0};
        std::vector<uint8_t> rgba;
    };

    explicit OverlayAtlas(int size = kDefaultSize);

    int size() const { return size_; }
    // Whether the picture can live here at all: not empty, and small enough to leave room.
    bool Accepts(const Texture& texture) const;
    // The picture's slot, placing it (and queuing its upload) when it is new, was changed or
    // was resized; null when it does not fit in what is left (see FilledUp) or is not accepted.
    const Slot* Place(const std::shared_ptr<Texture>& texture);
    // True once a Place found no room since the last Reset.
    bool FilledUp() const { return filledUp_; }
    // Forgets every picture, so a full atlas starts over with what is drawn now.
    void Reset();
    // The uploads queued since the last call, in order.
    std::vector<Upload> TakeUploads();
    // A texture coordinate where the atlas is plain white, for untextured quads in the same call.
    glm::vec2 WhiteUv() const;
    // Changes whenever a texel of the atlas changes.
    uint64_t version() const { return version_; }

private:
    struct Entry {
        std::weak_ptr<Texture> texture;  // to tell a picture from a new one at the same address
        uint64_t version = 0;
        Slot slot;
    };
    bool Allocate(glm::ivec2 padded, glm::ivec2& at);
    void QueueUpload(const Texture& texture, const Slot& slot);
    void PlaceWhite();

    int size_;
    std::unordered_map<const Texture*, Entry> entries_;
    // Shelf packing: pictures left to right along the current shelf, a new shelf below when full.
    int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
    bool filledUp_ = false;
    uint64_t version_ = 0;
    std::vector<Upload> uploads_;
};

}  // namespace engine
