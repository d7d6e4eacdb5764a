#include <gtest/gtest.h>

#include <map>
#include <set>
#include <tuple>

#include "RenderTest.h"
#include "engine/render/DrawList.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"

using namespace engine;

namespace {

class DrawListTest : public twtest::RenderTest {
public:
    void SetUp() override {
        RenderTest::SetUp();
        camera = MakeCamera({0, 2, -10});
    }
    DrawList Build(bool allowShadows = true, float rows = 720) {
        DrawList list;
        list.Build(Camera::main(), Screen::Aspect(), rows, allowShadows);
        return list;
    }
    // The look threshold of an object that far away on a 720-row pass through this camera.
    float At(float distance) const { return PixelsPerMetre(distance, 720, camera->fieldOfView); }
    static int Instances(const std::vector<MeshBatch>& batches) {
        int n = 0;
        for (const auto& b : batches) n += static_cast<int>(b.count);
        return n;
    }
    Camera* camera = nullptr;
};

}  // namespace

TEST_F(DrawListTest, ObjectsSharingAMeshDrawInOneBatchWhateverTheirColour) {
    const auto box = Mesh::Box(), sphere = Mesh::Sphere();
    // A row across the view, all as far away: one distance band.
    for (int i = 0; i < 50; ++i) MakeObject("Crate", box, {(i - 25) * 0.4f, 0, 0}, {i / 50.0f, 0, 0, 1});
    for (int i = 0; i < 10; ++i) MakeObject("Bale", sphere, {static_cast<float>(i) - 5, 0, 0.5f});
    const DrawList list = Build();

    ASSERT_EQ(list.opaque.size(), 2u);
    std::vector<uint32_t> counts{list.opaque[0].count, list.opaque[1].count};
    std::sort(counts.begin(), counts.end());
    EXPECT_EQ(counts, (std::vector<uint32_t>{10, 50}));
    // Each instance keeps its own colour and place.
    for (const MeshBatch& b : list.opaque) {
        if (b.mesh != box.get()) continue;
        std::vector<float> reds;
        for (uint32_t i = b.first; i < b.first + b.count; ++i) reds.push_back(list.instances[i].colour.r);
        std::sort(reds.begin(), reds.end());
        EXPECT_FLOAT_EQ(reds.front(), 0);
        EXPECT_FLOAT_EQ(reds.back(), 49 / 50.0f);
        EXPECT_EQ(std::unique(reds.begin(), reds.end()), reds.end());
    }
    EXPECT_EQ(list.considered, 60);
    EXPECT_EQ(list.culled, 0);
}

TEST_F(DrawListTest, OnlyEnabledActiveVisibleRenderersDraw) {
    const auto box = Mesh::Box();
    MakeObject("Seen", box, {0, 0, 0});
    MakeObject("Behind", box, {0, 0, -30});
    MakeObject("FarLeft", box, {-200, 0, 5});
    MakeObject("Disabled", box, {1, 0, 0})->SetEnabled(false);
    MakeObject("Inactive", box, {2, 0, 0})->gameObject().SetActive(false);
    MakeObject("NoMesh", nullptr, {3, 0, 0});
    MeshRenderer* flat = MakeObject("Flat", box, {4, 0, 0});
    flat->transform().SetLocalScale({1, 0, 1});  // no volume: nothing to see
    const DrawList list = Build();

    EXPECT_EQ(Instances(list.opaque), 1);
    EXPECT_EQ(list.considered, 4);
    EXPECT_EQ(list.culled, 3);
    EXPECT_TRUE(list.hasCamera);
    EXPECT_EQ(list.clearColour, camera->backgroundColor);
}

TEST_F(DrawListTest, OpaqueObjectsDrawNearestFirstAndTheGroundLast) {
    const auto box = Mesh::Box(), sphere = Mesh::Sphere();
    // Made far to near, so the order below is the sort's, not the scene's.
    MakeObject("Far box", box, {0, 0, 60});
    MakeObject("Far sphere", sphere, {1, 0, 60.2f});
    MakeObject("Ground", Mesh::Plane({200, 200}), {0, 0, 0});  // its middle is nearer than most things
    MakeObject("Mid box", box, {0, 0, 10});
    MakeObject("Near sphere", sphere, {0, 0, -5});
    MakeObject("Far box 2", box, {-1, 0, 60.4f});
    const DrawList list = Build();

    std::vector<std::string> order;
    for (const MeshBatch& b : list.opaque) {
        const float z = list.instances[b.first].rows[2].w;
        order.push_back((b.mesh == box.get()      ? "box@"
                         : b.mesh == sphere.get() ? "sphere@"
                                                  : "plane@") +
                        std::to_string(static_cast<int>(z)) + "x" + std::to_string(b.count));
    }
    // The mid box and the far boxes are neighbours in that order, so they share one call (near
    // to far inside it); the far boxes and sphere share a band, grouped by mesh; the ground,
    // reaching farthest, is last.
    EXPECT_EQ(order, (std::vector<std::string>{"sphere@-5x1", "box@10x3", "sphere@60x1", "plane@0x1"}));
}

TEST_F(DrawListTest, CoarserLooksDrawFromTheirSizeInThePictureOnAndStillShareCalls) {
    const auto fine = Mesh::Sphere(0.5f, 16, 8), middle = Mesh::Sphere(0.5f, 8, 4), coarse = Mesh::Box();
    const auto empty = std::make_shared<Mesh>(std::vector<Vertex>{}, std::vector<uint32_t>{});
    // The camera stands at z = -10: these are 5, 20, 20.5, 39.9, 40, 70 and 70.5 m away.
    std::map<float, MeshRenderer*> byDistance;
    for (float z : {-5.0f, 10.0f, 10.5f, 29.9f, 30.0f, 60.0f, 60.5f}) {
        MeshRenderer* r = MakeObject("Plant", fine, {0, 2, z});
        r->coarser = {{At(20), middle}, {At(40), coarse}, {At(50), empty}, {At(65), nullptr}};
        byDistance[z + 10] = r;
    }
    MakeObject("Plain", fine, {0.5f, 2, 60});  // no coarser looks: its own mesh at any distance
    auto drawnIn = [](const DrawList& list) {
        std::map<float, const Mesh*> drawn;
        for (const MeshBatch& b : list.opaque)
            for (uint32_t i = b.first; i < b.first + b.count; ++i)
                drawn[list.instances[i].rows[2].w + 10 + (list.instances[i].rows[0].w > 0 ? 1000 : 0)] = b.mesh;
        return drawn;
    };
    // On the 720-row pass the looks were made for, each begins at its distance. A look without
    // triangles (or without a mesh) is passed over: the last one that has some stays. A pass of
    // half the rows shows everything at half the pixels: each look begins at half its distance
    // (10 and 20 m), and a pass of twice the rows at twice it (40 and 80 m).
    const Mesh *const f = fine.get(), *const m = middle.get(), *const c = coarse.get();
    const float distances[] = {5, 20, 20.5f, 39.9f, 40, 70, 70.5f, 1070};  // 1070: the plain object
    struct Case {
        int rows;
        std::vector<const Mesh*> looks;  // at each of those distances
    };
    for (const Case& k : {Case{720, {f, m, m, m, c, c, c, f}}, Case{360, {f, c, c, c, c, c, c, f}},
                          Case{1440, {f, f, f, f, m, m, m, f}}}) {
        std::map<float, const Mesh*> expected;
        for (size_t i = 0; i < k.looks.size(); ++i) expected[distances[i]] = k.looks[i];
        EXPECT_EQ(drawnIn(Build(true, k.rows)), expected) << k.rows << " rows";
    }
    // A narrower field of view magnifies: at 30 degrees a metre spans about twice the rows it
    // does at 60, so the object 20.5 m away is drawn as one at 20.5 / 2.15 = 9.5 m would be.
    camera->fieldOfView = 30;
    EXPECT_EQ(drawnIn(Build())[20.5f], fine.get());
    EXPECT_EQ(drawnIn(Build())[70.5f], middle.get());
    camera->fieldOfView = 60;
    // The middle looks, 20 to 39.9 m away, follow one another near to far and share one call.
    const DrawList list = Build();
    int middleCalls = 0;
    for (const MeshBatch& b : list.opaque) middleCalls += b.mesh == middle.get();
    EXPECT_EQ(middleCalls, 1);
    // The looks change what is drawn only; culling still goes by the object's own mesh, and a
    // copy of the renderer keeps its looks.
    EXPECT_EQ(byDistance[5]->mesh, fine);
    const MeshRenderer copy(*byDistance[70]);
    ASSERT_EQ(copy.coarser.size(), 4u);
    EXPECT_EQ(copy.MeshAt(At(45)), coarse.get());
    EXPECT_EQ(copy.MeshAt(At(19.9f)), fine.get());
    // Switched off, every object draws its own mesh.
    DrawList plain;
    plain.Build(Camera::main(), Screen::Aspect(), 360, true, false);
    ASSERT_FALSE(plain.opaque.empty());
    for (const MeshBatch& b : plain.opaque) EXPECT_EQ(b.mesh, fine.get());
}

TEST_F(DrawListTest, BlendedObjectsComeAfterOpaqueFarthestFirst) {
    const auto box = Mesh::Box();
    MakeObject("Near", box, {0, 0, 0}, {1, 0, 0, 0.5f});
    MakeObject("Far", box, {0, 0, 20}, {0, 0, 1, 0.5f});
    MakeObject("Mid", box, {0, 0, 10}, {0, 1, 0, 0.5f});
    MakeObject("Solid", box, {2, 0, 5})->sharedMaterial->transparent = false;
    MeshRenderer* glass = MakeObject("Glass", box, {-2, 0, 30});
    glass->sharedMaterial->transparent = true;
    const DrawList list = Build();

    EXPECT_EQ(Instances(list.opaque), 1);
    ASSERT_EQ(Instances(list.transparent), 4);
    std::vector<float> depths;
    for (const auto& b : list.transparent)
        for (uint32_t i = b.first; i < b.first + b.count; ++i) depths.push_back(list.instances[i].rows[2].w);
    EXPECT_EQ(depths, (std::vector<float>{30, 20, 10, 0}));
}

TEST_F(DrawListTest, MirroredObjectsAndTexturesSplitBatches) {
    const auto box = Mesh::Box();
    MakeObject("A", box, {0, 0, 0});
    MakeObject("B", box, {1, 0, 0})->transform().SetLocalScale({-1, 1, 1});
    MakeObject("C", box, {2, 0, 0})->sharedMaterial->SetMainTexture(Texture::Solid(glm::vec4(1)));
    MakeObject("D", box, {3, 0, 0})->sharedMaterial->shading = Material::Shading::Unlit;
    const DrawList list = Build();
    ASSERT_EQ(list.opaque.size(), 4u);
    int mirrored = 0, textured = 0;
    for (const auto& b : list.opaque) mirrored += b.mirrored, textured += b.texture != nullptr;
    EXPECT_EQ(mirrored, 1);
    EXPECT_EQ(textured, 1);
    EXPECT_EQ(list.opaque.front().shading, Material::Shading::Lit);
    EXPECT_EQ(list.opaque.back().shading, Material::Shading::Unlit) << "lit batches first: fewer state changes";
}

TEST_F(DrawListTest, ShadowCastersComeFromTheSunsRegionOnly) {
    const auto box = Mesh::Box();
    GameObject* sun = Make("Sun");
    sun->transform().SetEulerAngles({50, 30, 0});
    Light* light = sun->AddComponent<Light>();
    light->intensity = 0.5f;
    MakeObject("Barn", box, {0, 0, 0});
    MakeObject("Fence", box, {3, 0, 0})->castShadows = false;
    MakeObject("Sign", box, {-3, 0, 0})->receiveShadows = false;
    MakeObject("Silo", box, {0, 0, -14});  // behind the camera, yet its shadow can fall in view
    MakeObject("Faraway", box, {0, 0, 900});
    DrawList list = Build();

    EXPECT_TRUE(list.shadows);
    EXPECT_EQ(list.lightColour, light->color * 0.5f);
    EXPECT_EQ(Instances(list.shadowCasters), 3);
    EXPECT_EQ(Instances(list.opaque), 4);
    ASSERT_EQ(list.opaque.size(), 2u) << "objects that take no shadow draw apart";
    EXPECT_EQ(list.opaque[0].count + list.opaque[1].count, 4u);
    EXPECT_NE(list.opaque[0].receivesShadows, list.opaque[1].receivesShadows);
    // The region the map covers holds what the camera sees nearby: the barn lands inside 0..1.
    const glm::vec4 s = list.shadowMatrix * glm::vec4(0, 0, 0, 1);
    for (int i = 0; i < 3; ++i) {
        EXPECT_GT(s[i], 0);
        EXPECT_LT(s[i], 1);
    }

    // Neither a device that does not allow them nor a scene that turns them off draws any.
    list = Build(false);
    EXPECT_FALSE(list.shadows);
    EXPECT_TRUE(list.shadowCasters.empty());
    RenderSettings::Current().shadows = false;
    list = Build();
    EXPECT_FALSE(list.shadows);
    EXPECT_TRUE(list.shadowCasters.empty());
}

TEST_F(DrawListTest, NoCameraClearsToBlackAndDrawsNothing) {
    MakeObject("Crate", Mesh::Box(), {0, 0, 0});
    camera->SetEnabled(false);
    const DrawList list = Build();
    EXPECT_FALSE(list.hasCamera);
    EXPECT_EQ(list.clearColour, glm::vec4(0, 0, 0, 1));
    EXPECT_TRUE(list.instances.empty());
}

TEST_F(DrawListTest, ParticlesAreGatheredFarthestFirst) {
    GameObject* o = Make("Sprinkler");
    auto* ps = o->AddComponent<ParticleSystem>();
    ps->settings.rate = 0;
    ps->settings.spread = 0;
    ps->settings.direction = {0, 0, 1};
    ps->settings.speed = 10;
    ps->settings.speedVariation = 1;  // speeds spread over 0..10 so depths differ
    ps->Emit(20);
    Frames(1);
    const DrawList list = Build();
    ASSERT_EQ(list.particles.size(), 20u);
    for (size_t i = 1; i < list.particles.size(); ++i)
        EXPECT_GE(list.particles[i - 1].positionSize.z, list.particles[i].positionSize.z);
}

TEST_F(DrawListTest, WarmUpHoldsOneDrawForEachStateTheRenderersCanNeed) {
    const auto box = Mesh::Box(), sphere = Mesh::Sphere();
    auto texture = [](int w, int h, bool repeat, bool linear) {
        auto t = std::make_shared<Texture>(w, h, std::vector<uint8_t>(static_cast<size_t>(w) * h * 4, 255));
        t->repeat = repeat;
        t->linearFilter = linear;
        return t;
    };
    std::vector<const MeshRenderer*> renderers;
    auto add = [&](const std::shared_ptr<Mesh>& mesh, std::shared_ptr<Texture> tex, Material::Shading shading,
                   bool transparent) {
        MeshRenderer* r = MakeObject("Thing", mesh, {0, 0, 0});
        r->sharedMaterial->SetMainTexture(std::move(tex));
        r->sharedMaterial->shading = shading;
        r->sharedMaterial->transparent = transparent;
        renderers.push_back(r);
        return r;
    };
    using S = Material::Shading;
    add(box, nullptr, S::Lit, false);
    add(sphere, nullptr, S::Lit, false);                      // same state, another mesh: no draw
    add(box, texture(64, 64, true, true), S::Lit, false);     // a textured state
    add(sphere, texture(32, 16, true, true), S::Lit, false);  // sampled alike: no draw
    add(box, texture(48, 64, true, true), S::Lit, false);     // a side not a power of two
    add(box, texture(64, 64, false, true), S::Lit, false);    // clamped
    add(box, texture(64, 64, true, false), S::Lit, false);    // nearest
    add(box, nullptr, S::Unlit, false);
    add(box, nullptr, S::Lit, true);
    add(box, texture(64, 64, true, true), S::Unlit, true);
    add(nullptr, nullptr, S::Unlit, true)->sharedMaterial->SetColor({1, 1, 1, 0.5f});  // nothing to draw
    add(box, nullptr, S::Unlit, false)->sharedMaterial.reset();  // no material: plain white, lit, drawn already

    DrawList list;
    list.BuildWarmUp(renderers, false);
    EXPECT_TRUE(list.hasCamera);
    EXPECT_EQ(list.opaque.size(), 6u);
    EXPECT_EQ(list.transparent.size(), 2u);
    EXPECT_TRUE(list.particles.empty());
    std::set<std::tuple<bool, int, bool, bool, bool, bool>> states;
    for (const auto* batches : {&list.opaque, &list.transparent})
        for (const MeshBatch& b : *batches) {
            EXPECT_EQ(b.count, 1u);
            ASSERT_LT(b.first, list.instances.size());
            states.emplace(batches == &list.transparent, static_cast<int>(b.shading), b.texture != nullptr,
                           b.texture && b.texture->repeat, b.texture && b.texture->linearFilter,
                           b.texture && b.texture->width() == 48);
        }
    EXPECT_EQ(states.size(), 8u);
    list.BuildWarmUp(renderers, true);
    EXPECT_EQ(list.particles.size(), 1u);
}
