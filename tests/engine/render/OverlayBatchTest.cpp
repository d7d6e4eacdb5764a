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
        out.insert(out.end(), q.begin(), q.end());
    }
};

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
    invisible.colour.a = 0;
    second.top.push_back(invisible);
    Overlays::Add(&first);
    Overlays::Add(&second);
    Overlays::Add(&first);  // once only

    OverlayBatch top;
    top.Build(OverlayLayer::OnTop, {1280, 720});
    EXPECT_EQ(top.QuadCount(), 4u);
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
    behind.Build(OverlayLayer::BehindScene, {1280, 720});
    EXPECT_EQ(behind.QuadCount(), 0u);
}
