#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

constexpr glm::ivec2 kSize{320, 180};
const glm::vec4 kSky{0.4f, 0.6f, 0.9f, 1};
const glm::vec4 kGrass{0.25f, 0.55f, 0.2f, 1};
const glm::vec4 kBarn{0.8f, 0.15f, 0.1f, 1};

// One offscreen window and engine for the whole suite: opening a GL context is the slow part.
class OffscreenRender : public ::testing::Test {
public:
    static void SetUpTestSuite() { Open(false); }
    static void Open(bool onlyEs, const fs::path& screenshot = {}, float renderScale = 1) {
        Log::SetEcho(false);
        engine_ = new Engine(Engine::Options{.headless = false});
        PlatformOptions options;
        options.mode = PlatformMode::Offscreen;
        options.size = kSize;
        options.vsync = false;
        options.onlyGlEs = onlyEs;
        options.screenshot = screenshot;
        options.renderScale = renderScale;
        platform_ = new Platform(*engine_, options);
        if (!platform_->Open()) {
            // Only a missing context is a reason to skip; a shader that fails to build is a fault.
            const std::string& e = platform_->error();
            const bool noContext = e.rfind("cannot open a window", 0) == 0 || e.rfind("cannot start SDL", 0) == 0;
            (noContext ? skipReason_ : openError_) = "the offscreen driver cannot render: " + e;
        }
        platform_->renderer().SetShadowsAllowed(true);  // software GL leaves them off by default
        Log::SetEcho(true);
    }
    static void TearDownTestSuite() {
        delete platform_;
        delete engine_;
        platform_ = nullptr;
        engine_ = nullptr;
        skipReason_.clear();
        openError_.clear();
    }
    void SetUp() override {
        if (!skipReason_.empty()) GTEST_SKIP() << skipReason_;
        ASSERT_TRUE(openError_.empty()) << openError_;
        RenderSettings::Reset();
        RenderSettings::Current().ambientLight = glm::vec3(0.4f);
        RenderSettings::Current().shadowStrength = 1;
    }
    void TearDown() override {
        if (!engine_) return;
        for (GameObject* root : engine_->ActiveScene().RootObjects()) GameObject::Destroy(root);
        engine_->Step(0);
        RenderSettings::Reset();
    }

    // Ground, sky and a barn-red box lit by a sun from the left and above, seen from the front left.
    void BuildFarmyard() {
        GameObject* cam = GameObject::Create("Camera");
        cam->transform().SetPosition({-3, 3, -7});
        cam->transform().SetEulerAngles({15, 23, 0});  // the barn's front and sunny left side in view
        camera = cam->AddComponent<Camera>();
        camera->backgroundColor = kSky;
        GameObject* sun = GameObject::Create("Sun");
        sun->transform().SetEulerAngles({45, 90, 0});  // travelling along +X and down
        light = sun->AddComponent<Light>();
        light->color = glm::vec3(1);
        light->intensity = 0.6f;
        Object("Ground", Mesh::Plane({60, 60}), {0, 0, 0}, kGrass);
        Object("Barn", Mesh::Box(), {0, 0.5f, 0}, kBarn);
    }
    MeshRenderer* Object(const std::string& name, std::shared_ptr<Mesh> mesh, glm::vec3 at, glm::vec4 colour) {
        GameObject* o = GameObject::Create(name);
        o->transform().SetPosition(at);
        auto* r = o->AddComponent<MeshRenderer>();
        r->mesh = std::move(mesh);
        r->sharedMaterial = std::make_shared<Material>(name, colour);
        return r;
    }
    std::shared_ptr<Texture> Render() {
        platform_->CaptureNextFrame();
        EXPECT_TRUE(platform_->RunFrame(1.0 / 60));
        return platform_->LastFrame();
    }
    // The pixel a world point lands on.
    static glm::vec4 At(const Texture& frame, const Camera& cam, glm::vec3 world) {
        const glm::vec3 s = cam.WorldToScreenPoint(world);
        return frame.Pixel(static_cast<int>(s.x), static_cast<int>(s.y));
    }
    // Sky, grass, the lit faces of the barn and its shadow where the light model puts them.
    void ExpectFarmyard(const std::shared_ptr<Texture>& frame);
    // The scene between the overlay layers at full size and scaled down, overlays pixel-sharp.
    void ExpectOverlaysLayerAroundTheScene();
    static bool Near(glm::vec4 a, glm::vec4 b, float eps = 3.0f / 255) {
        return glm::all(glm::lessThanEqual(glm::abs(glm::vec3(a) - glm::vec3(b)), glm::vec3(eps)));
    }

    Camera* camera = nullptr;
    Light* light = nullptr;
    static inline Engine* engine_ = nullptr;
    static inline Platform* platform_ = nullptr;
    static inline std::string skipReason_, openError_;
};

// The same pictures through an ES 3.0 context: the shaders stay in the subset a browser runs.
// This window is asked for a screenshot when it closes, as --screenshot does.
class OffscreenRenderEs : public OffscreenRender {
public:
    static fs::path Shot() { return fs::temp_directory_path() / ("tw-es-shot-" + std::to_string(getpid()) + ".png"); }
    static void SetUpTestSuite() { Open(true, Shot()); }
};

// A window made for a scale that can change (the automatic one): no depth buffer of its own, so
// the 3D pass always goes through a target of its own and is laid over the output, 1.0 included.
class OffscreenRenderScalable : public OffscreenRender {
public:
    static void SetUpTestSuite() { Open(false, {}, 0); }
    void SetUp() override {
        OffscreenRender::SetUp();
        if (!IsSkipped()) platform_->renderer().Scale().SetFixed(1);  // frames do not depend on timing
    }
};

}  // namespace

TEST_F(OffscreenRender, AFarmyardFrameShowsSkyGroundAndALitBarn) {
    BuildFarmyard();
    const auto frame = Render();
    ExpectFarmyard(frame);
}

// Nothing throttles an offscreen context, so the renderer itself waits for each frame; it does
// so before the frame is presented, so that the frame's work ends with its pixels drawn and
// the present is timed apart.
TEST_F(OffscreenRender, EveryFrameIsFinishedBeforeItIsPresented) {
    BuildFarmyard();
    Render();
    for (int i = 0; i < 4; ++i) {
        const uint64_t before = platform_->renderer().FramesWaitedFor();
        platform_->RunFrame(1.0 / 60);
        EXPECT_EQ(platform_->renderer().FramesWaitedFor(), before + 1) << "within the frame itself";
        EXPECT_GT(platform_->LastFrameTimes().work, 0);
        EXPECT_GE(platform_->LastFrameTimes().present, 0);
    }
}

// Where the surface keeps its picture (a page's canvas), a frame that would draw the same
// pixels again is not drawn; one that changes, a new 3D scale and a frame about to be read are.
TEST_F(OffscreenRender, WhereTheSurfaceKeepsItsPictureOnlyFramesThatDrawSomethingNewAreDrawn) {
    BuildFarmyard();
    Renderer& r = platform_->renderer();
    r.SetSkipsUnchangedFrames(true);
    struct Restore {
        Renderer& r;
        ~Restore() {
            r.SetSkipsUnchangedFrames(false);
            r.Scale().SetFixed(1);
        }
    } restore{r};
    const auto drawn = [&] {
        EXPECT_TRUE(platform_->RunFrame(1.0 / 60));
        return r.LastFrameDrawn();
    };
    EXPECT_TRUE(drawn());
    EXPECT_FALSE(drawn()) << "the same frame again";
    r.Scale().SetFixed(0.5f);
    EXPECT_TRUE(drawn()) << "a smaller 3D pass";
    r.Scale().SetFixed(1);
    EXPECT_TRUE(drawn()) << "full size again";
    EXPECT_FALSE(drawn());
    ExpectFarmyard(Render());  // read after skipped frames: drawn all the same
    EXPECT_TRUE(r.LastFrameDrawn());
    camera->transform().SetPosition({-3, 3.2f, -7});
    EXPECT_TRUE(drawn()) << "the camera moved";
    EXPECT_FALSE(drawn());
}

TEST_F(OffscreenRenderEs, AFarmyardFrameLooksTheSameThroughGlEs) {
    BuildFarmyard();
    RenderSettings::Current().fog = true;
    engine_->ActiveScene().Find("Ground")->GetComponent<MeshRenderer>()->sharedMaterial->SetMainTexture(
        Texture::Solid(glm::vec4(1)));
    GameObject::Create("Puff")->AddComponent<ParticleSystem>()->Emit(1);
    ASSERT_TRUE(platform_->RunFrame(1.0 / 60));  // no capture asked for: the screenshot option keeps each frame
    const auto frame = platform_->LastFrame();
    EXPECT_NE(platform_->renderer().Describe().find("OpenGL ES"), std::string::npos)
        << platform_->renderer().Describe();
    ExpectFarmyard(frame);

    platform_->Close();
    const auto saved = Texture::LoadPng(Shot());
    fs::remove(Shot());
    ASSERT_NE(saved, nullptr) << "closing saves the last frame";
    EXPECT_EQ(saved->pixels(), frame->pixels());
}

void OffscreenRender::ExpectFarmyard(const std::shared_ptr<Texture>& frame) {
    ASSERT_NE(frame, nullptr);
    ASSERT_EQ(frame->width(), kSize.x);
    ASSERT_EQ(frame->height(), kSize.y);
    EXPECT_TRUE(platform_->renderer().HasGl());

    EXPECT_TRUE(Near(frame->Pixel(5, 2), kSky)) << "sky at the top";
    EXPECT_TRUE(Near(frame->Pixel(kSize.x - 5, 2), kSky));
    const glm::vec4 ground = frame->Pixel(kSize.x / 2, kSize.y - 3);
    EXPECT_GT(ground.g, ground.r + 0.1f) << "grass at the bottom";
    EXPECT_GT(ground.g, ground.b + 0.1f);

    // The barn's faces are lit as the light model says: ambient plus the sun by the angle it meets them.
    const glm::vec3 sunDir = light->Direction();
    auto lit = [&](glm::vec3 normal) {
        return kBarn * glm::vec4(glm::vec3(0.4f) + 0.6f * std::max(0.0f, glm::dot(normal, -sunDir)), 1);
    };
    const glm::vec4 top = At(*frame, *camera, {0, 1.0f, 0.1f}), front = At(*frame, *camera, {0, 0.5f, -0.5f}),
                    left = At(*frame, *camera, {-0.5f, 0.5f, -0.2f});
    EXPECT_TRUE(Near(top, lit({0, 1, 0}))) << top.r << " " << top.g << " " << top.b;
    EXPECT_TRUE(Near(front, lit({0, 0, -1}))) << front.r << " " << front.g << " " << front.b;
    EXPECT_TRUE(Near(left, lit({-1, 0, 0})));
    EXPECT_GT(left.r, front.r + 0.1f) << "the face towards the sun is brighter";

    // Its shadow falls on the ground beyond it along the sun's path; the other side stays lit.
    const glm::vec4 shade = At(*frame, *camera, {1.3f, 0, 0}), sunny = At(*frame, *camera, {-1.3f, 0, 0});
    EXPECT_TRUE(Near(shade, kGrass * glm::vec4(glm::vec3(0.4f), 1))) << shade.g;
    EXPECT_TRUE(Near(sunny, lit({0, 1, 0}) / kBarn * kGrass)) << sunny.g;
}

// At full size and with the 3D pass scaled down, the scene sits between the overlay layers,
// and the overlays stay pixel-sharp: a one-pixel line on top covers exactly its pixel column.
void OffscreenRender::ExpectOverlaysLayerAroundTheScene() {
    for (const float scale : {1.0f, 0.5f}) {
        SCOPED_TRACE(scale);
        BuildFarmyard();
        MeshRenderer* barn = engine_->ActiveScene().Find("Barn")->GetComponent<MeshRenderer>();
        barn->transform().SetPosition({2.5f, 0.5f, 0});
        barn->sharedMaterial->shading = Material::Shading::Unlit;

        // A full-screen tint behind the scene, and a two-colour badge and a thin line on top.
        struct Source : OverlaySource {
            std::shared_ptr<Texture> badge;
            bool behind = true;
            void CollectOverlay(OverlayLayer layer, glm::vec2 screen, std::vector<OverlayQuad>& out) override {
                OverlayQuad q;
                if (layer == OverlayLayer::BehindScene) {
                    if (!behind) return;
                    q.min = {0, 0}, q.max = screen, q.colour = {1, 1, 0, 1};
                } else {
                    q.min = {0, 0}, q.max = {40, 20}, q.texture = badge;
                    out.push_back(q);
                    q = OverlayQuad{};
                    q.min = {100, 0}, q.max = {101, screen.y}, q.colour = {1, 0, 1, 1};
                }
                out.push_back(q);
            }
        } source;
        source.badge = std::make_shared<Texture>(2, 1, std::vector<uint8_t>{0, 0, 255, 255, 255, 255, 255, 255});
        source.badge->linearFilter = false;
        Overlays::Add(&source);
        platform_->renderer().Scale().SetFixed(scale);
        const auto frame = Render();
        source.behind = false;
        const auto plain = Render();
        Overlays::Remove(&source);
        platform_->renderer().Scale().SetFixed(1);
        ASSERT_NE(frame, nullptr);
        ASSERT_NE(plain, nullptr);
        EXPECT_EQ(platform_->renderer().LastFrame().sceneSize, glm::ivec2(glm::vec2(kSize) * scale));
        EXPECT_EQ(platform_->renderer().LastFrame().composed, scale < 1 || !platform_->renderer().OutputHasDepth());

        const glm::vec3 s = camera->WorldToScreenPoint({2.5f, 0.5f, -0.5f});
        EXPECT_GT(s.x, kSize.x / 2.0f);
        for (const auto& f : {frame, plain})
            EXPECT_TRUE(Near(f->Pixel(static_cast<int>(s.x), static_cast<int>(s.y)), kBarn))
                << "drawn where +X projects";
        EXPECT_TRUE(Near(frame->Pixel(kSize.x - 3, 3), {1, 1, 0, 1})) << "the behind layer replaces the clear colour";
        EXPECT_TRUE(Near(plain->Pixel(kSize.x - 3, 3), kSky)) << "the sky without a behind layer";
        for (const auto& f : {frame, plain}) {
            EXPECT_TRUE(Near(f->Pixel(5, 10), {0, 0, 1, 1})) << "badge's left texel, top layer";
            EXPECT_TRUE(Near(f->Pixel(35, 10), {1, 1, 1, 1})) << "badge's right texel";
            for (const int y : {30, kSize.y - 5}) {
                EXPECT_TRUE(Near(f->Pixel(100, y), {1, 0, 1, 1})) << "the line, row " << y;
                for (const int x : {99, 101})
                    EXPECT_GT(glm::distance(f->Pixel(x, y), glm::vec4(1, 0, 1, 1)), 0.3f) << x;
            }
        }
        TearDown();
    }
}

TEST_F(OffscreenRender, PlusXIsOnTheRightOfThePictureAndOverlaysLayerAroundTheScene) {
    EXPECT_TRUE(platform_->renderer().OutputHasDepth()) << "made for a fixed full size";
    ExpectOverlaysLayerAroundTheScene();
}

TEST_F(OffscreenRenderScalable, OverlaysLayerAroundTheSceneLaidOverAnOutputWithoutDepth) {
    EXPECT_FALSE(platform_->renderer().OutputHasDepth());
    ExpectOverlaysLayerAroundTheScene();
}

// Through its own target at full size the 3D pass is copied texel for pixel: the farmyard's
// checks hold as drawn straight into the output, shadows and depth order included.
TEST_F(OffscreenRenderScalable, AFullSizeFrameThroughItsOwnTargetIsTheFarmyard) {
    BuildFarmyard();
    const auto frame = Render();
    EXPECT_TRUE(platform_->renderer().LastFrame().composed);
    EXPECT_EQ(platform_->renderer().LastFrame().sceneSize, kSize);
    ExpectFarmyard(frame);
}

// Builds the farmyard with a hidden textured, blended sign and a hidden spray (states the
// scene's first frame does not draw), warms up as a scene switch does, and checks the frame
// after is the farmyard: the warm-up's draws leave nothing behind. Returns the warm-up's draws.
namespace {
int WarmUpThenRenderTheFarmyard(OffscreenRender& test) {
    test.BuildFarmyard();
    MeshRenderer* sign = test.Object("Sign", Mesh::Box(), {0, 3, 0}, {1, 1, 1, 0.5f});
    sign->sharedMaterial->SetMainTexture(std::make_shared<Texture>(2, 2, std::vector<uint8_t>(16, 200)));
    sign->gameObject().SetActive(false);
    GameObject* spray = GameObject::Create("Spray");
    spray->AddComponent<ParticleSystem>();
    spray->SetActive(false);
    Renderer& renderer = test.platform_->renderer();
    renderer.SceneSwitched(test.engine_->ActiveScene());
    const int draws = renderer.LastWarmUpDraws();
    test.ExpectFarmyard(test.Render());
    return draws;
}
}  // namespace

// Each state (plain lit, textured blended, particles) drawn once into the target of the 3D
// pass's formats and once into the output, which has depth here.
TEST_F(OffscreenRender, AWarmUpDrawsEveryStateTheSceneHoldsInactiveOnesTooAndLeavesNoTrace) {
    EXPECT_EQ(WarmUpThenRenderTheFarmyard(*this), 2 * 3);
}

// No depth in the output: the states into the target only, then the target laid over the
// output opaque and over a behind layer.
TEST_F(OffscreenRenderScalable, AWarmUpWithoutDepthInTheOutputAlsoLaysTheTargetOverItBothWays) {
    EXPECT_EQ(WarmUpThenRenderTheFarmyard(*this), 3 + 2);
}

TEST_F(OffscreenRender, ParticlesShowAndFogFadesDistanceToItsColour) {
    BuildFarmyard();
    GameObject* o = GameObject::Create("Spray");
    o->transform().SetPosition({-2, 1.5f, 0});
    auto* ps = o->AddComponent<ParticleSystem>();
    ps->settings.rate = 0;
    ps->settings.speed = 0;
    ps->settings.startSize = ps->settings.endSize = 1.0f;
    ps->settings.startColor = ps->settings.endColor = {1, 1, 1, 1};
    ps->Emit(1);
    RenderSettings::Current().fog = true;
    RenderSettings::Current().fogColor = {0.9f, 0.1f, 0.9f};
    RenderSettings::Current().fogStartDistance = 20;
    RenderSettings::Current().fogEndDistance = 25;
    const auto frame = Render();
    ASSERT_NE(frame, nullptr);
    const glm::vec4 puff = At(*frame, *camera, {-2, 1.5f, 0});
    EXPECT_TRUE(Near(puff, {1, 1, 1, 1}, 0.05f)) << puff.r << " " << puff.g << " " << puff.b;
    EXPECT_TRUE(Near(At(*frame, *camera, {0, 0, 25}), {0.9f, 0.1f, 0.9f, 1})) << "ground past the fog's end";
    EXPECT_TRUE(Near(frame->Pixel(5, 2), kSky)) << "the sky is the clear colour, not fogged";
}

TEST_F(OffscreenRender, AScreenshotRoundTripsThroughPng) {
    BuildFarmyard();
    const auto frame = Render();
    ASSERT_NE(frame, nullptr);
    const fs::path file = fs::temp_directory_path() / ("tw-shot-" + std::to_string(getpid()) + ".png");
    ASSERT_TRUE(platform_->SaveScreenshot(file));
    const auto loaded = Texture::LoadPng(file);
    fs::remove(file);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->width(), kSize.x);
    EXPECT_EQ(loaded->height(), kSize.y);
    EXPECT_EQ(loaded->pixels(), frame->pixels());
    EXPECT_TRUE(Near(loaded->Pixel(5, 2), kSky)) << "rows flipped the right way";
}

TEST_F(OffscreenRender, TheOverlayAtlasDrawsTheSamePixelsInFewerCalls) {
    BuildFarmyard();
    // A HUD's mix: translucent panels, noisy "text" a texel to a pixel, an icon stretched, a
    // tiled strip, a shrunk picture, a clipped text, a nearest-filtered picture scaled up.
    auto noise = [](int w, int h, uint64_t seed) {
        auto t = Texture::Noise(glm::vec4(0.8f, 0.3f, 0.6f, 0.9f), 0.8f, std::max(w, h), seed, 1);
        std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                for (int c = 0; c < 4; ++c)
                    rgba[(static_cast<size_t>(y) * w + x) * 4 + c] =
                        t->pixels()[(static_cast<size_t>(y) * t->width() + x) * 4 + c] / (c == 3 ? 1 : 1 + (x & 1));
        return std::make_shared<Texture>(w, h, std::move(rgba));
    };
    struct Hud : OverlaySource {
        std::vector<OverlayQuad> quads;
        void CollectOverlay(OverlayLayer layer, glm::vec2, std::vector<OverlayQuad>& out) override {
            if (layer == OverlayLayer::OnTop) out.insert(out.end(), quads.begin(), quads.end());
        }
    } hud;
    hud.quads.reserve(16);  // the pointers handed out below stay valid
    auto quad = [&](glm::vec2 min, glm::vec2 max, std::shared_ptr<Texture> t, glm::vec4 colour = glm::vec4(1)) {
        OverlayQuad q;
        q.min = min, q.max = max, q.texture = std::move(t), q.colour = colour;
        hud.quads.push_back(q);
        return &hud.quads.back();
    };
    auto text = noise(37, 13, 1);
    text->repeat = false;
    auto pixelArt = noise(6, 5, 4);
    pixelArt->linearFilter = false;
    quad({4, 4}, {120, 60}, nullptr, {0.1f, 0.2f, 0.3f, 0.5f});
    quad({10, 10}, {47, 23}, text);
    quad({10, 30}, {71, 57}, noise(9, 7, 2), {1, 0.9f, 0.8f, 1});
    quad({130, 4}, {200, 40}, nullptr, {1, 1, 1, 0.3f});
    quad({130, 50}, {250, 66}, noise(16, 16, 3))->uvMax = {3, 0.5f};
    quad({200, 80}, {210, 90}, noise(40, 40, 5));
    OverlayQuad* clipped = quad({250, 100}, {287, 113}, text);
    clipped->clip = {260, 0, 280, 1000};
    quad({20, 100}, {56, 130}, pixelArt);
    auto badge = noise(5, 5, 6);
    badge->repeat = false;
    quad({60, 130}, {100, 170}, badge);
    Overlays::Add(&hud);

    Renderer& renderer = platform_->renderer();
    renderer.SetOverlayAtlasUsed(false);
    const auto alone = Render();
    const int aloneCalls = renderer.LastFrame().overlayDraws;
    renderer.SetOverlayAtlasUsed(true);
    const auto packed = Render();
    const int packedCalls = renderer.LastFrame().overlayDraws;
    Overlays::Remove(&hud);
    ASSERT_NE(alone, nullptr);
    ASSERT_NE(packed, nullptr);

    EXPECT_EQ(aloneCalls, 9) << "every picture and panel run on its own";
    // Atlas nearest, atlas filtered, the tiled strip, the shrunk picture, atlas nearest again,
    // atlas filtered again.
    EXPECT_EQ(packedCalls, 6);
    int worst = 0, differing = 0;
    for (size_t i = 0; i < alone->pixels().size(); ++i) {
        const int d = std::abs(int(alone->pixels()[i]) - int(packed->pixels()[i]));
        worst = std::max(worst, d);
        differing += d > 0;
    }
    // Filtering rounds its weights from slightly different coordinates: a level at most.
    EXPECT_LE(worst, 1);
    EXPECT_LT(differing, 200) << "of " << alone->pixels().size();
}

// Handing the 3D pass to the rasteriser in pieces changes when it is drawn, never what: a
// flush after every batch gives the same bytes as one at the end, depth order and a
// translucent box in front included, straight into the output and through a target of its own.
namespace {
void ExpectPiecesDrawTheSamePicture(OffscreenRender& test) {
    test.BuildFarmyard();
    for (int i = 0; i < 6; ++i)
        test.Object("Crate" + std::to_string(i), Mesh::Box(), {-2.5f + i, 0.4f, -1.5f - 0.7f * i},
                    {0.2f * i, 0.5f, 0.3f, 1});
    test.Object("Glass", Mesh::Box(), {0, 1, -3}, {0.6f, 0.8f, 1, 0.4f});
    Renderer& renderer = test.platform_->renderer();
    const int64_t every = renderer.FlushEvery();
    renderer.SetFlushEvery(0);
    const auto whole = test.Render();
    EXPECT_EQ(renderer.LastFrame().passFlushes, 0);
    renderer.SetFlushEvery(1);
    const auto pieces = test.Render();
    EXPECT_GE(renderer.LastFrame().passFlushes, 2) << "one after each opaque and translucent batch";
    renderer.SetFlushEvery(every);
    ASSERT_TRUE(whole && pieces);
    EXPECT_TRUE(whole->pixels() == pieces->pixels()) << "the pieces drew a different picture";
}
}  // namespace

TEST_F(OffscreenRender, TheSceneHandedOverInPiecesDrawsTheSamePicture) { ExpectPiecesDrawTheSamePicture(*this); }

TEST_F(OffscreenRenderScalable, TheSceneHandedOverInPiecesDrawsTheSamePictureThroughItsTarget) {
    ExpectPiecesDrawTheSamePicture(*this);
}

// A scaled 3D pass laid over the output in parts (its inner part and four bands along the edges)
// gives the picture one quad does: each pixel laid over once and sampled where it was. A pane
// of glass across the view leaves the sky partly covered, so over a behind layer a pixel laid
// over twice would blend twice; a gap would show the behind layer or the last frame.
TEST_F(OffscreenRenderScalable, AScaledPassLaidOverInPartsIsThePictureOfOneQuad) {
    BuildFarmyard();
    MeshRenderer* glass = Object("Glass", Mesh::Box(), {-2.2f, 2.5f, -5.2f}, {0.6f, 0.8f, 1, 0.4f});
    glass->transform().SetEulerAngles({15, 23, 0});  // facing the camera, 2 m ahead
    glass->transform().SetLocalScale({8, 8, 0.05f});
    struct Behind : OverlaySource {
        bool on = false;
        void CollectOverlay(OverlayLayer layer, glm::vec2 screen, std::vector<OverlayQuad>& out) override {
            if (layer != OverlayLayer::BehindScene || !on) return;
            OverlayQuad q;
            q.min = {0, 0}, q.max = screen, q.colour = {1, 1, 0, 1};
            out.push_back(q);
        }
    } behind;
    Overlays::Add(&behind);
    Renderer& renderer = platform_->renderer();
    const bool apart = renderer.ComposeEdgesApart();
    for (const float scale : {0.25f, 0.6f})
        for (const bool over : {false, true}) {
            SCOPED_TRACE(testing::Message() << "scale " << scale << (over ? ", over a behind layer" : ", opaque"));
            behind.on = over;
            renderer.Scale().SetFixed(scale);
            renderer.SetComposeEdgesApart(false);
            const auto whole = Render();
            const int wholeCalls = renderer.LastFrame().drawCalls;
            renderer.SetComposeEdgesApart(true);
            const auto parts = Render();
            EXPECT_EQ(renderer.LastFrame().drawCalls, wholeCalls + 4) << "laid over in five parts";
            ASSERT_TRUE(whole && parts);
            int worst = 0;
            for (size_t i = 0; i < whole->pixels().size(); ++i)
                worst = std::max(worst, std::abs(int(whole->pixels()[i]) - int(parts->pixels()[i])));
            EXPECT_LE(worst, 1) << "the edge tiles' filtering rounds a level apart at most";
        }
    Overlays::Remove(&behind);
    renderer.SetComposeEdgesApart(apart);
    renderer.Scale().SetFixed(1);
}
