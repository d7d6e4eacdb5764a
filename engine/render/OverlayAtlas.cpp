#include "engine/render/OverlayAtlas.h"

#include <algorithm>
#include <cstring>

#include "engine/core/FrameEvents.h"

namespace engine {
namespace {

constexpr int kWhite = 4;  // a white block in the top-left corner, wide enough for linear filtering

}  // namespace

OverlayAtlas::OverlayAtlas(int size) : size_(std::max(size, 2 * kWhite)) { PlaceWhite(); }

void OverlayAtlas::PlaceWhite() {
    glm::ivec2 at(0);
    Allocate({kWhite, kWhite}, at);
    uploads_.push_back({at, {kWhite, kWhite}, std::vector<uint8_t>(kWhite * kWhite * 4, 255)});
    ++version_;
}

glm::vec2 OverlayAtlas::WhiteUv() const { return glm::vec2(kWhite / 2) / static_cast<float>(size_); }

bool OverlayAtlas::Accepts(const Texture& t) const {
    // A picture more than a quarter of the atlas high would crowd out the rest: it draws alone.
    return t.width() > 0 && t.height() > 0 && t.width() + 2 * kBorder <= size_ &&
           t.height() + 2 * kBorder <= size_ / 4 &&
           t.pixels().size() == static_cast<size_t>(t.width()) * t.height() * 4;
}

void OverlayAtlas::Reset() {
    FrameEvents::Note(FrameEvent::AtlasResets);
    entries_.clear();
    shelfX_ = shelfY_ = shelfHeight_ = 0;
    filledUp_ = false;
    uploads_.clear();
    PlaceWhite();
}

bool OverlayAtlas::Allocate(glm::ivec2 padded, glm::ivec2& at) {
    if (shelfX_ + padded.x > size_) {  // next shelf
        shelfY_ += shelfHeight_;
        shelfX_ = shelfHeight_ = 0;
    }
    if (shelfY_ + padded.y > size_ || padded.x > size_) return false;
    at = {shelfX_, shelfY_};
    shelfX_ += padded.x;
    shelfHeight_ = std::max(shelfHeight_, padded.y);
    return true;
}

const OverlayAtlas::Slot* OverlayAtlas::Place(const std::shared_ptr<Texture>& texture) {
    if (!texture || !Accepts(*texture)) return nullptr;
    const Texture& t = *texture;
    const glm::ivec2 size(t.width(), t.height());
    auto found = entries_.find(&t);
    if (found != entries_.end()) {
        Entry& e = found->second;
        if (e.texture.lock() != texture) {  // the picture it was is gone; another took its address
            entries_.erase(found);
        } else if (e.version == t.version()) {
            return &e.slot;
        } else if (e.slot.size == size) {  // changed in place: same room
            e.version = t.version();
            QueueUpload(t, e.slot);
            return &e.slot;
        } else {
            entries_.erase(found);  // resized: its old room stays unused until the next reset
        }
    }
    glm::ivec2 at(0);
    if (!Allocate(size + 2 * kBorder, at)) {
        filledUp_ = true;
        return nullptr;
    }
    Entry& e = entries_[&t];
    e.texture = texture;
    e.version = t.version();
    e.slot = {at + kBorder, size};
    QueueUpload(t, e.slot);
    return &e.slot;
}

void OverlayAtlas::QueueUpload(const Texture& t, const Slot& slot) {
    const int w = slot.size.x, h = slot.size.y;
    const int pw = w + 2 * kBorder, ph = h + 2 * kBorder;
    Upload u{slot.at - kBorder, {pw, ph}, std::vector<uint8_t>(static_cast<size_t>(pw) * ph * 4)};
    const uint8_t* src = t.pixels().data();
    // The border repeats the picture's own rim, or wraps round for a repeating picture: what the
    // texture alone would sample just outside 0..1.
    auto source = [&](int i, int n) {
        if (i >= 0 && i < n) return i;
        if (t.repeat) return (i + n) % n;
        return std::clamp(i, 0, n - 1);
    };
    for (int y = 0; y < ph; ++y) {
        const int sy = source(y - kBorder, h);
        for (int x = 0; x < pw; ++x) {
            const int sx = source(x - kBorder, w);
            std::memcpy(&u.rgba[(static_cast<size_t>(y) * pw + x) * 4], src + (static_cast<size_t>(sy) * w + sx) * 4,
                        4);
        }
    }
    uploads_.push_back(std::move(u));
    ++version_;
}

std::vector<OverlayAtlas::Upload> OverlayAtlas::TakeUploads() {
    std::vector<Upload> taken;
    taken.swap(uploads_);
    return taken;
}

}  // namespace engine
