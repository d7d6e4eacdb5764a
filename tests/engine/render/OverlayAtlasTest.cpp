/*
 * Tests how OverlayAtlas packs small pictures into one square texture and reports the pixels to
 * copy there. Place finds or makes room for a picture and queues an upload when its pixels are new
 * or changed; TakeUploads hands over the queue and empties it. A fresh or reset atlas already has
 * its white block queued, so tests drain the queue before counting what a later Place adds.
 * Numbered pictures make it possible to trace a copied texel to its source.
 */
#include <gtest/gtest.h>

#include "engine/render/OverlayAtlas.h"

using namespace engine;

namespace {

// A w x h picture whose texel (x, y) is (x, y, 7, 255), so every copied texel tells where it came from.
std::shared_ptr<Texture> Numbered(int w, int h, bool repeat = false) {
    // Coordinates are stored as single bytes, so they stay distinct only up to 256 texels a side.
    std::vector<uint8_t> rgba;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) rgba.insert(rgba.end(), {uint8_t(x), uint8_t(y), 7, 255});
    auto t = std::make_shared<Texture>(w, h, std::move(rgba));
    t->repeat = repeat;
    return t;
}

// The source texel (x, y) an upload holds at (ux, uy), read back from the numbering.
glm::ivec2 SourceAt(const OverlayAtlas::Upload& u, int ux, int uy) {
    // Uploads are tightly packed rows of four bytes per texel, and the row length is the upload's
    // width, border included.
    const size_t i = (static_cast<size_t>(uy) * u.size.x + ux) * 4;
    return {u.rgba[i], u.rgba[i + 1]};
}

}  // namespace

TEST(OverlayAtlas, BordersRepeatTheRimOrWrapForARepeatingPicture) {
    for (const bool repeat : {false, true}) {
        SCOPED_TRACE(repeat ? "repeating" : "clamped");
        OverlayAtlas atlas(64);
        atlas.TakeUploads();  // the white block
        const auto t = Numbered(3, 2, repeat);
        const OverlayAtlas::Slot* slot = atlas.Place(t);
        ASSERT_NE(slot, nullptr);
        EXPECT_EQ(slot->size, glm::ivec2(3, 2));
        const auto uploads = atlas.TakeUploads();
        ASSERT_EQ(uploads.size(), 1u);
        const auto& u = uploads[0];
        EXPECT_EQ(u.at, slot->at - OverlayAtlas::kBorder);
        // One border texel on each side turns 3 x 2 into 5 x 4, so source texel (x, y) sits at (x
        // + 1, y + 1) in the upload.
        EXPECT_EQ(u.size, glm::ivec2(5, 4));
        EXPECT_EQ(SourceAt(u, 1, 1), glm::ivec2(0, 0)) << "the picture itself starts inside the border";
        EXPECT_EQ(SourceAt(u, 3, 2), glm::ivec2(2, 1));
        // The left border stands for source column -1: wrapping makes it column 2 of 3, clamping
        // column 0. Without this, filtering at the rim would blend in a neighbour or the wrong
        // side.
        EXPECT_EQ(SourceAt(u, 0, 1), repeat ? glm::ivec2(2, 0) : glm::ivec2(0, 0)) << "left border";
        EXPECT_EQ(SourceAt(u, 4, 2), repeat ? glm::ivec2(0, 1) : glm::ivec2(2, 1)) << "right border";
        EXPECT_EQ(SourceAt(u, 0, 0), repeat ? glm::ivec2(2, 1) : glm::ivec2(0, 0)) << "corner";
        EXPECT_EQ(SourceAt(u, 2, 3), repeat ? glm::ivec2(1, 0) : glm::ivec2(1, 1)) << "bottom border";
    }
}

TEST(OverlayAtlas, PicturesKeepTheirRoomUntilTheyChangeSizeOrGo) {
    OverlayAtlas atlas(64);
    const glm::vec2 white = atlas.WhiteUv() * 64.0f;
    EXPECT_EQ(white, glm::vec2(2, 2)) << "inside the white block, a texel from its edge";
    const auto a = Numbered(10, 4), b = Numbered(6, 6);
    // The slots are copied by value, so later calls to Place cannot alter what the checks compare
    // against.
    const OverlayAtlas::Slot sa = *atlas.Place(a), sb = *atlas.Place(b);
    EXPECT_GE(sa.at.x, 4 + OverlayAtlas::kBorder) << "clear of the white block";
    // Two borders lie between neighbouring pictures, the right one of the first and the left one
    // of the second.
    EXPECT_GE(sb.at.x, sa.at.x + sa.size.x + 2 * OverlayAtlas::kBorder) << "no overlap, borders included";
    atlas.TakeUploads();

    const uint64_t version = atlas.version();
    EXPECT_EQ(atlas.Place(a)->at, sa.at);
    EXPECT_TRUE(atlas.TakeUploads().empty()) << "an unchanged picture is not copied again";
    EXPECT_EQ(atlas.version(), version);

    // SetPixels keeps the object and its size, so only the content tells the atlas that a new copy
    // is due.
    a->SetPixels(10, 4, std::vector<uint8_t>(10 * 4 * 4, 9));
    EXPECT_EQ(atlas.Place(a)->at, sa.at) << "changed in place, same size: same room";
    EXPECT_EQ(atlas.TakeUploads().size(), 1u);
    EXPECT_NE(atlas.version(), version);

    a->SetPixels(12, 4, std::vector<uint8_t>(12 * 4 * 4, 9));
    const OverlayAtlas::Slot grown = *atlas.Place(a);
    EXPECT_EQ(grown.size, glm::ivec2(12, 4));
    EXPECT_NE(grown.at, sa.at) << "a resized picture moves to new room";
}

TEST(OverlayAtlas, AFullAtlasSaysSoAndStartsOverOnReset) {
    OverlayAtlas atlas(32);  // a 4x4 white block, then shelves of 32 texels
    std::vector<std::shared_ptr<Texture>> pictures;
    int placed = 0;
    // With borders a 6 x 6 picture needs 8 x 8 texels. A 32 x 32 atlas could hold 16 such rooms at
    // the very best, so twenty pictures are sure to overflow it.
    for (int i = 0; i < 20; ++i) {
        // The vector keeps the pictures alive, so none gives up its room during the loop.
        pictures.push_back(Numbered(6, 6));
        if (atlas.Place(pictures.back())) ++placed;
    }
    EXPECT_TRUE(atlas.FilledUp());
    EXPECT_EQ(placed, 15) << "8x8 rooms: three beside the white block, then four shelves of four";
    EXPECT_EQ(atlas.Place(Numbered(40, 2)), nullptr) << "wider than the atlas";
    EXPECT_EQ(atlas.Place(Numbered(4, 10)), nullptr) << "higher than a quarter of it";
    EXPECT_EQ(atlas.Place(nullptr), nullptr);

    // Reset also drops the uploads still queued for the old pictures; they would otherwise be
    // written over rooms given out anew.
    atlas.Reset();
    EXPECT_FALSE(atlas.FilledUp());
    const auto uploads = atlas.TakeUploads();
    ASSERT_EQ(uploads.size(), 1u) << "only the white block is left";
    EXPECT_EQ(uploads[0].rgba, std::vector<uint8_t>(4 * 4 * 4, 255));
    EXPECT_NE(atlas.Place(pictures.back()), nullptr) << "room again";
}

TEST(OverlayAtlas, ANewPictureAtAFreedAddressIsCopiedAnew) {
    OverlayAtlas atlas(64);
    auto first = Numbered(5, 5);
    // The raw address is kept only for comparison in the failure message and is not dereferenced
    // after the reset.
    const Texture* address = first.get();
    ASSERT_NE(atlas.Place(first), nullptr);
    atlas.TakeUploads();
    first.reset();
    // The allocator may or may not hand out the same address; either way the copy must be fresh.
    auto second = std::make_shared<Texture>(5, 5, std::vector<uint8_t>(100, 200));
    ASSERT_NE(atlas.Place(second), nullptr);
    const auto uploads = atlas.TakeUploads();
    ASSERT_EQ(uploads.size(), 1u) << (second.get() == address ? "same address" : "new address");
    // The upload is 7 texels wide, so texel 8 is (1, 1), the picture's first texel inside the
    // border. The value 200 can only come from the second picture.
    EXPECT_EQ(uploads[0].rgba[4 * 8], 200);
}
