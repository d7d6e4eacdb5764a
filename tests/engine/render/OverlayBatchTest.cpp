/*
 * Checks how OverlayBatch turns overlay quads into vertices and groups them into runs that can be
 * drawn with one call. Quads arrive through Add or, with Build, from the registered sources in
 * turn; each is clipped, written as six vertices and joined to the open run if the drawing state
 * matches. Quads must keep their order because later ones cover earlier ones, so a change of
 * texture, filter or atlas use starts a new run. An atlas lets pictures and plain quads share a
 * run, unless plain quads are kept apart.
 */
#include <gtest/gtest.h>

#include "engine/render/OverlayBatch.h"

using namespace engine;

namespace {

// An overlay source that hands out fixed quads per layer.
class FixedSource : public OverlaySource {
public:
    std::vector<OverlayQuad> behind, top;
    void CollectOverlay(OverlayLayer layer, glm::vec2, std::vector<OverlayQuad>& out) override {
        const auto& q = layer == OverlayLayer::BehindScene ? behind : top;
        // Quads are appended, not assigned, because the same output may already hold those of an
        // earlier source.
        out.insert(out.end(), q.begin(), q.end());
    }
};

// Leaves the other fields at their defaults; the tests rely on these giving the full texture and a
// visible colour. No texture means a plain quad.
OverlayQuad Quad(glm::vec2 min, glm::vec2 max, std::shared_ptr<Texture> t = nullptr) {
    OverlayQuad q;
    q.min = min;
    q.max = max;
    q.texture = std::move(t);
    return q;
}

}  // namespace

TEST(OverlayBatch, ClipRectanglesCutQuadsAndTheirTextureCoordinates) {
    struct Case {
        const char* name;
        glm::vec4 clip;
        bool drawn;
        glm::vec2 min, max, uvMin, uvMax;
    };
    // The quad is 100 wide and 50 high. Cutting at x = 150 leaves the texture from (150 - 100) /
    // 100 = 0.5 on; cutting at y = 110 leaves it up to (110 - 100) / 50 = 0.2. A clip that starts
    // at x = 200, where the quad ends, leaves no width and draws nothing.
    const Case cases[] = {
        {"no clip", {-1e9f, -1e9f, 1e9f, 1e9f}, true, {100, 100}, {200, 150}, {0, 0}, {1, 1}},
        {"right half", {150, 0, 1000, 1000}, true, {150, 100}, {200, 150}, {0.5f, 0}, {1, 1}},
        {"top strip", {0, 0, 1000, 110}, true, {100, 100}, {200, 110}, {0, 0}, {1, 0.2f}},
        {"outside", {300, 300, 400, 400}, false, {}, {}, {}, {}},
        {"touching edge", {200, 0, 300, 300}, false, {}, {}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OverlayBatch batch;
        OverlayQuad q = Quad({100, 100}, {200, 150});
        q.clip = c.clip;
        EXPECT_EQ(batch.Add(q), c.drawn);
        if (!c.drawn) {
            EXPECT_TRUE(batch.vertices().empty());
            continue;
        }
        ASSERT_EQ(batch.vertices().size(), 6u);
        // The limits start inside out, so the first vertex replaces them; the checks then need not
        // know the order of the corners.
        glm::vec2 lo(1e9f), hi(-1e9f), uvLo(1e9f), uvHi(-1e9f);
        for (const auto& v : batch.vertices()) {
            lo = glm::min(lo, v.position), hi = glm::max(hi, v.position);
            uvLo = glm::min(uvLo, v.uv), uvHi = glm::max(uvHi, v.uv);
        }
        EXPECT_EQ(lo, c.min);
        EXPECT_EQ(hi, c.max);
        EXPECT_NEAR(uvLo.x, c.uvMin.x, 1e-6f);
        EXPECT_NEAR(uvLo.y, c.uvMin.y, 1e-6f);
        EXPECT_NEAR(uvHi.x, c.uvMax.x, 1e-6f);
        EXPECT_NEAR(uvHi.y, c.uvMax.y, 1e-6f);
    }
}

TEST(OverlayBatch, SourcesDrawInOrderAndRunsShareATexture) {
    const auto icons = Texture::Solid(glm::vec4(1), 4, 4);
    FixedSource first, second;
    first.behind = {Quad({0, 0}, {10, 10})};
    first.top = {Quad({0, 0}, {10, 10}, icons), Quad({10, 0}, {20, 10}, icons), Quad({0, 0}, {5, 5})};
    second.top = {Quad({0, 0}, {30, 30})};
    OverlayQuad invisible = Quad({0, 0}, {30, 30});
    // A fully transparent quad must be dropped before it is counted, so only four of the five top
    // quads remain.
    invisible.colour.a = 0;
    second.top.push_back(invisible);
    // Sources are registered by address, so the test must remove them before these locals go out
    // of scope.
    Overlays::Add(&first);
    Overlays::Add(&second);
    Overlays::Add(&first);  // once only

    OverlayBatch top;
    top.Build(OverlayLayer::OnTop, {1280, 720});
    EXPECT_EQ(top.QuadCount(), 4u);
    // Two icon quads make the first run. The small plain quad opens the second, and the plain quad
    // of the next source joins it, as a change of source does not end a run.
    ASSERT_EQ(top.draws().size(), 2u);
    EXPECT_EQ(top.draws()[0].texture, icons.get());
    EXPECT_EQ(top.draws()[0].count, 12u);
    EXPECT_EQ(top.draws()[1].texture, nullptr);
    EXPECT_EQ(top.draws()[1].count, 12u) << "plain quads of both sources run together";
    EXPECT_EQ(top.vertices().back().position, glm::vec2(0, 30)) << "the second source draws last";

    OverlayBatch behind;
    behind.Build(OverlayLayer::BehindScene, {1280, 720});
    EXPECT_EQ(behind.QuadCount(), 1u);
    Overlays::Remove(&first);
    Overlays::Remove(&second);
    // Building again replaces the earlier content: the one quad from before is gone once no source
    // is left.
    behind.Build(OverlayLayer::BehindScene, {1280, 720});
    EXPECT_EQ(behind.QuadCount(), 0u);
}

TEST(OverlayBatch, WithAnAtlasAHudIsOneRunPerSampling) {
    OverlayAtlas atlas(256);
    OverlayBatch batch;
    batch.SetAtlas(&atlas);
    const auto text = std::make_shared<Texture>(20, 10, std::vector<uint8_t>(20 * 10 * 4, 255));
    // The text is 20 x 10 texels and is first drawn over 20 x 10 pixels at whole positions, the
    // case in which nearest sampling shows it unaltered.
    text->repeat = false;
    const auto icon = std::make_shared<Texture>(8, 8, std::vector<uint8_t>(8 * 8 * 4, 128));
    const auto backdrop = std::make_shared<Texture>(16, 16, std::vector<uint8_t>(16 * 16 * 4, 64));

    // Panel, text a texel to a pixel, panel, text: one nearest run for all four.
    batch.Add(Quad({0, 0}, {100, 40}));
    batch.Add(Quad({10, 10}, {30, 20}, text));
    batch.Add(Quad({0, 50}, {100, 90}));
    batch.Add(Quad({10, 60}, {30, 70}, text));
    // Plain quads look the same under either filter, as they read from the white block, so they
    // need not break the run of text around them.
    ASSERT_EQ(batch.draws().size(), 1u);
    EXPECT_TRUE(batch.draws()[0].atlas);
    EXPECT_TRUE(batch.draws()[0].nearest);
    EXPECT_EQ(batch.draws()[0].texture, nullptr);

    // An icon stretched (linear), a panel joining it, a picture shrunk to a quarter (its own
    // mipmapped texture), one repeated across its quad (its own, repeating), a half-pixel text.
    batch.Add(Quad({0, 100}, {32, 132}, icon));
    batch.Add(Quad({40, 100}, {60, 120}));
    batch.Add(Quad({0, 140}, {4, 144}, backdrop));
    OverlayQuad tiled = Quad({0, 150}, {64, 166}, backdrop);
    // The quad is 64 pixels wide and the picture 16, so it repeats four times. Atlas coordinates
    // could not wrap around one picture without running into its neighbours.
    tiled.uvMax = {4, 1};
    batch.Add(tiled);
    batch.Add(Quad({10.5f, 200}, {30.5f, 210}, text));
    // The five later quads add three runs to the first: icon with panel, both backdrop quads, and
    // the shifted text. The last cannot rejoin the earlier linear run, since that would draw it
    // before the backdrops.
    ASSERT_EQ(batch.draws().size(), 4u);
    EXPECT_TRUE(batch.draws()[1].atlas);
    EXPECT_FALSE(batch.draws()[1].nearest) << "stretched: filtered";
    EXPECT_EQ(batch.draws()[1].count, 12u) << "the plain quad joined the open run";
    EXPECT_EQ(batch.draws()[2].texture, backdrop.get());
    EXPECT_EQ(batch.draws()[2].count, 12u) << "shrunk and tiled both draw from the picture's own texture";
    EXPECT_TRUE(batch.draws()[3].atlas);
    EXPECT_FALSE(batch.draws()[3].nearest) << "off the pixel grid: filtered";

    // Texture coordinates land on the picture's room in the atlas, plain quads on white.
    const OverlayAtlas::Slot* room = atlas.Place(text);
    ASSERT_NE(room, nullptr);
    const glm::vec2 texel = glm::vec2(1.0f / 256);
    // At six vertices a quad, the second quad starts at vertex 6 with its top left corner; its
    // third vertex, 8, is the bottom right.
    EXPECT_EQ(batch.vertices()[6].uv, glm::vec2(room->at) * texel) << "text's top left";
    EXPECT_EQ(batch.vertices()[8].uv, glm::vec2(room->at + room->size) * texel) << "text's bottom right";
    EXPECT_EQ(batch.vertices()[0].uv, atlas.WhiteUv());
}

TEST(OverlayBatch, PlainQuadsKeptApartRunOnTheirOwnInDrawOrder) {
    OverlayAtlas atlas(256);
    const auto text = std::make_shared<Texture>(20, 10, std::vector<uint8_t>(20 * 10 * 4, 255));
    text->repeat = false;
    struct Case {
        bool apart;
        std::vector<bool> plainRuns;  // per run, in order: drawn without a texture
        std::vector<uint32_t> counts;
    };
    // Five quads make 30 vertices. Together they form one run; kept apart they split into panel 6,
    // text 6, two panels 12 and text 6. The two neighbouring panels still merge, but the panels on
    // either side of a text do not, since that would change what covers what.
    for (const Case& c : {Case{false, {false}, {30}}, Case{true, {true, false, true, false}, {6, 6, 12, 6}}}) {
        SCOPED_TRACE(c.apart);
        OverlayBatch batch;
        batch.SetAtlas(&atlas);
        // Set before the first Add, so that all quads are grouped under the same rule.
        batch.SetPlainApart(c.apart);
        // Panel, text on it, two panels, text.
        batch.Add(Quad({0, 0}, {100, 40}));
        batch.Add(Quad({10, 10}, {30, 20}, text));
        batch.Add(Quad({0, 50}, {100, 90}));
        batch.Add(Quad({5, 55}, {95, 85}));
        batch.Add(Quad({10, 60}, {30, 70}, text));
        ASSERT_EQ(batch.draws().size(), c.plainRuns.size());
        uint32_t next = 0;
        for (size_t i = 0; i < batch.draws().size(); ++i) {
            const OverlayDraw& d = batch.draws()[i];
            // Each run must start where the last one ended, so the runs cover the vertices without
            // a gap or overlap.
            EXPECT_EQ(d.first, next) << "runs follow one another in the quads' order";
            EXPECT_EQ(d.count, c.counts[i]);
            EXPECT_EQ(d.texture, nullptr);
            // A null texture alone does not mark a plain run, because atlas runs have none either;
            // the atlas flag tells them apart.
            EXPECT_EQ(!d.atlas, c.plainRuns[i]) << i;
            next += d.count;
        }
    }
}
