/*
 * Collects one frame's draw data on the CPU. Build resets the list, copies the camera and light
 * state, measures and culls the enabled renderers into temporary items, then sorts these into
 * opaque batches, blended batches and, with shadows on, caster batches. The three kinds of batch
 * index one shared instance array, so each batch is a range of it and the steps append in turn.
 * Textures and meshes are numbered as they are first met, which gives the sorts keys that do not
 * depend on addresses. BuildWarmUp fills the same list from a given set of renderers, without
 * sorting or culling.
 */
#include "engine/render/DrawList.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <tuple>
#include <unordered_map>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"

namespace engine {

// One renderer gathered for this frame.
struct DrawItem {
    const Mesh* mesh;
    Texture* texture;
    Material::Shading shading;
    bool mirrored;
    bool receives;
    bool blends;
    // Casting and visibility are separate: an item outside the view is kept when its shadow may
    // fall inside it.
    bool casts;
    bool visible;
    uint32_t textureOrder;  // when the texture and mesh were first met this frame: a sort key that
    uint32_t meshOrder;     // repeats from run to run, unlike addresses
    float depth;
    glm::vec3 centre;
    float radius;
    MeshInstance instance;
};

namespace {

// Casters up to this far behind the shadowed region (towards the sun) still cast into it.
constexpr float kShadowReach = 60;

// Bands of distance, each a quarter farther than the one before: opaque objects draw nearest band
// first, so what they hide fails the depth test before it is shaded, and group by shader, texture
// and mesh within a band so neighbours still share a call. An object is placed by the far end of
// its bounds: the ground and the hills, large and underneath or behind everything, come last.
constexpr float kBandRatio = 1.25f;

// The band is the logarithm to base 1.25, rounded down: a far end at 10 gives 10.3 and band 10,
// one at 12 gives 11.1 and band 11. The floor of 0.5 keeps the logarithm defined for objects at or
// behind the camera, which share band -4.
int DistanceBand(float farDepth) {
    static const float kLogRatio = std::log(kBandRatio);
    return static_cast<int>(std::floor(std::log(std::max(farDepth, 0.5f)) / kLogRatio));
}

auto StateKey(const DrawItem& i) {
    return std::make_tuple(DistanceBand(i.depth + i.radius), static_cast<int>(i.shading), i.receives, i.textureOrder,
                           i.meshOrder, i.mirrored, i.depth + i.radius);
}

bool SameBatch(const MeshBatch& b, const DrawItem& i) {
    return b.mesh == i.mesh && b.texture == i.texture && b.shading == i.shading && b.mirrored == i.mirrored &&
           b.receivesShadows == i.receives;
}

// Appends the items (in order) as batches, merging neighbours that share all draw state.
void AppendBatches(const std::vector<const DrawItem*>& items, std::vector<MeshInstance>& instances,
                   std::vector<MeshBatch>& batches) {
    for (const DrawItem* i : items) {
        // The last test keeps a batch one unbroken range of instances. Items with state A, A, B on
        // empty lists give batches starting at 0 and 2 with counts 2 and 1.
        if (batches.empty() || !SameBatch(batches.back(), *i) ||
            batches.back().first + batches.back().count != instances.size())
            batches.push_back({i->mesh, i->texture, i->shading, i->mirrored, i->receives,
                               static_cast<uint32_t>(instances.size()), 0});
        instances.push_back(i->instance);
        batches.back().count++;
    }
}

}  // namespace

// Needs an up that is not parallel to forward; otherwise the cross product is zero and cannot be
// normalised.
glm::mat4 LookAlong(const glm::vec3& eye, const glm::vec3& forward, const glm::vec3& up) {
    const glm::vec3 f = glm::normalize(forward);
    const glm::vec3 r = glm::normalize(glm::cross(up, f));
    const glm::vec3 u = glm::cross(f, r);
    glm::mat4 m(1);
    for (int c = 0; c < 3; ++c) {
        m[c][0] = r[c];
        m[c][1] = u[c];
        m[c][2] = f[c];
    }
    m[3] = glm::vec4(-glm::dot(r, eye), -glm::dot(u, eye), -glm::dot(f, eye), 1);
    return m;
}

// A point is inside when each clip coordinate lies between -w and w. Adding a row to the w row, or
// subtracting it, turns each of those six limits into a plane whose value is positive on the inner
// side.
Frustum::Frustum(const glm::mat4& m) {
    const glm::mat4 t = glm::transpose(m);  // rows of m
    planes_[0] = t[3] + t[0];
    planes_[1] = t[3] - t[0];
    planes_[2] = t[3] + t[1];
    planes_[3] = t[3] - t[1];
    planes_[4] = t[3] + t[2];
    planes_[5] = t[3] - t[2];
    // With unit normals the plane value is a distance in world units, which Intersects can compare
    // with a radius.
    for (auto& p : planes_) p /= glm::length(glm::vec3(p));
}

bool Frustum::Intersects(const glm::vec3& centre, float radius) const {
    for (const auto& p : planes_)
        if (glm::dot(glm::vec3(p), centre) + p.w < -radius) return false;
    return true;
}

void DrawList::Clear() {
    // Plain fields back to their defaults; the vectors keep their storage from frame to frame.
    const DrawList fresh;
    hasCamera = fresh.hasCamera;
    clearColour = fresh.clearColour;
    view = projection = viewProjection = glm::mat4(1);
    cameraPosition = fresh.cameraPosition;
    cameraForward = fresh.cameraForward;
    cameraRight = fresh.cameraRight;
    cameraUp = fresh.cameraUp;
    hasLight = fresh.hasLight;
    lightDirection = fresh.lightDirection;
    lightColour = fresh.lightColour;
    shadows = fresh.shadows;
    shadowViewProjection = shadowMatrix = glm::mat4(1);
    for (auto* v : {&opaque, &transparent, &shadowCasters}) v->clear();
    instances.clear();
    particles.clear();
    considered = culled = 0;
    order_.clear();
    order_.emplace(nullptr, 0);  // untextured first
}

void DrawList::Build(const Camera* camera, float aspect, float rows, bool allowShadows, bool coarserLooks) {
    Clear();
    if (!camera) return;

    const RenderSettings& settings = RenderSettings::Current();
    hasCamera = true;
    clearColour = camera->backgroundColor;
    view = camera->ViewMatrix();
    projection = camera->ProjectionMatrix(aspect);
    viewProjection = projection * view;
    const Transform& ct = camera->transform();
    cameraPosition = ct.Position();
    cameraRight = ct.Right();
    cameraUp = ct.Up();
    const glm::vec3 forward = ct.Forward();
    cameraForward = forward;

    const Light* light = Light::Main();
    if (light) {
        hasLight = true;
        lightDirection = light->Direction();
        lightColour = light->color * light->intensity;
    }
    // Settled before the renderer loop, since both casting and receiving depend on it.
    shadows = allowShadows && light && light->shadows && settings.shadows && settings.shadowDistance > 0;

    static const Material kDefault("Default");
    const Frustum frustum(viewProjection);
    std::vector<DrawItem> items;
    items.reserve(MeshRenderer::Enabled().size());
    for (const MeshRenderer* r : MeshRenderer::Enabled()) {
        const Mesh* shape = r->mesh.get();
        if (!shape || shape->indices().empty()) continue;
        ++considered;
        const Material& m = r->sharedMaterial ? *r->sharedMaterial : kDefault;
        const glm::mat4 world = r->transform().LocalToWorld();
        const glm::mat3 m3(world);
        const float det = glm::determinant(m3);
        // The matrix columns are the object's scaled axes, so the longest gives a radius that
        // covers uneven scaling: scale (1, 3, 2) and a mesh radius of 0.5 give 1.5.
        const float scale = std::max({glm::length(m3[0]), glm::length(m3[1]), glm::length(m3[2])});
        // Culled and placed by the object's own mesh, drawn in the look for its distance.
        const glm::vec3 centre = glm::vec3(world * glm::vec4(shape->boundsCentre(), 1));
        const float radius = shape->boundsRadius() * scale;
        // The look goes by straight-line distance, while the bounds above stay those of the
        // renderer's own mesh, so culling does not change with the look.
        const Mesh* mesh = !coarserLooks || r->coarser.empty()
                               ? shape
                               : r->MeshAt(
                                     PixelsPerMetre(glm::length(centre - cameraPosition), rows, camera->fieldOfView));
        const bool visible = frustum.Intersects(centre, radius);
        const bool casts = shadows && r->castShadows && !m.Blends();
        // A determinant near zero means the object is flattened to no volume, and it is dropped
        // even as a caster.
        if (std::abs(det) < 1e-12f || (!visible && !casts)) {
            ++culled;
            continue;
        }
        culled += !visible;
        Texture* texture = nullptr;
        if (const auto& tex = m.mainTexture(); tex && tex->width() > 0 && tex->height() > 0) texture = tex.get();
        // Both kinds share one counter: a first textured item gets texture 1 and mesh 2, and
        // emplace leaves the number alone when the pointer is already known.
        const auto textureOrder = order_.emplace(texture, static_cast<uint32_t>(order_.size())).first->second;
        const auto meshOrder = order_.emplace(mesh, static_cast<uint32_t>(order_.size())).first->second;
        DrawItem item{mesh,
                      texture,
                      m.shading,
                      det < 0,
                      r->receiveShadows && shadows,
                      m.Blends(),
                      casts,
                      visible,
                      textureOrder,
                      meshOrder,
                      glm::dot(centre - cameraPosition, forward),
                      centre,
                      radius,
                      {}};
        // GLM stores columns, so the transpose makes each vector a row; the fourth row of a world
        // matrix is constant and is left out.
        const glm::mat4 rows = glm::transpose(world);
        for (int i = 0; i < 3; ++i) item.instance.rows[i] = rows[i];
        item.instance.colour = m.color();
        item.instance.uvTransform = glm::vec4(m.mainTextureScale(), m.mainTextureOffset());
        items.push_back(item);
    }

    // These pointers refer into items, which must not grow from here on.
    std::vector<const DrawItem*> order;
    for (const DrawItem& i : items)
        if (i.visible && !i.blends) order.push_back(&i);
    std::stable_sort(order.begin(), order.end(),
                     [](const DrawItem* a, const DrawItem* b) { return StateKey(*a) < StateKey(*b); });
    AppendBatches(order, instances, opaque);

    order.clear();
    for (const DrawItem& i : items)
        if (i.visible && i.blends) order.push_back(&i);
    // Farthest first, so nearer surfaces blend over what lies behind them. Batching merges
    // neighbours only, which leaves this order intact.
    std::stable_sort(order.begin(), order.end(),
                     [](const DrawItem* a, const DrawItem* b) { return a->depth > b->depth; });
    AppendBatches(order, instances, transparent);

    // Comes after the visible batches because it appends to the same instances, and relies on the
    // camera position and light direction set above.
    if (shadows) BuildShadow(*camera, aspect, items);

    for (const ParticleSystem* ps : ParticleSystem::Enabled())
        for (const Particle& p : ps->Particles()) {
            const float size = ps->SizeOf(p);
            if (!frustum.Intersects(p.position, size)) continue;
            particles.push_back({glm::vec4(p.position, size), ps->ColorOf(p)});
        }
    std::stable_sort(particles.begin(), particles.end(), [&](const ParticleInstance& a, const ParticleInstance& b) {
        return glm::dot(glm::vec3(a.positionSize) - cameraPosition, forward) >
               glm::dot(glm::vec3(b.positionSize) - cameraPosition, forward);
    });
}

void DrawList::BuildShadow(const Camera& camera, float aspect, const std::vector<DrawItem>& items) {
    const RenderSettings& settings = RenderSettings::Current();
    // A sphere around the near part of the camera's view: it does not change as the camera
    // turns, so the map does not swim.
    const float nearD = camera.nearClipPlane;
    // Keeps the slice at least 0.1 deep: with the near plane at 0.3, a shadow distance of 0.2
    // gives a far end of 0.4.
    const float farD = std::max(nearD + 0.1f, std::min(settings.shadowDistance, camera.farClipPlane));
    const float tanY = std::tan(glm::radians(camera.fieldOfView) * 0.5f), tanX = tanY * aspect;
    const Transform& ct = camera.transform();
    const glm::vec3 f = ct.Forward(), r = ct.Right(), u = ct.Up();
    glm::vec3 corners[8];
    glm::vec3 centre(0);
    // The bits of i pick the corner: 1 is right, 2 is up, 4 is far. So 5 is the far lower right
    // one.
    for (int i = 0; i < 8; ++i) {
        const float d = (i & 4) ? farD : nearD;
        corners[i] = cameraPosition + f * d + r * (d * tanX * ((i & 1) ? 1.0f : -1.0f)) +
                     u * (d * tanY * ((i & 2) ? 1.0f : -1.0f));
        centre += corners[i] / 8.0f;
    }
    float radius = 0;
    for (const auto& c : corners) radius = std::max(radius, glm::length(c - centre));
    // Rounding up hides small floating-point differences that would otherwise alter the texel size
    // as the camera turns.
    radius = std::ceil(radius);

    const glm::vec3 up = std::abs(lightDirection.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    // The eye stays at the world origin, so the texel grid used below is fixed in the world rather
    // than moving with the camera.
    glm::mat4 lightView = LookAlong(glm::vec3(0), lightDirection, up);
    // Move the region in whole texels so edges do not crawl as the camera moves.
    const float texel = 2 * radius / static_cast<float>(std::max(1, settings.shadowResolution));
    glm::vec3 c = glm::vec3(lightView * glm::vec4(centre, 1));
    // With radius 40 and resolution 2048 a texel is 0.0390625, and an x of 1 snaps down to 25
    // texels, 0.9765625. Depth is not snapped, as it does not choose a texel.
    c.x = std::floor(c.x / texel) * texel;
    c.y = std::floor(c.y / texel) * texel;
    const glm::mat4 proj = glm::orthoLH_NO(c.x - radius, c.x + radius, c.y - radius, c.y + radius,
                                           c.z - radius - kShadowReach, c.z + radius);
    shadowViewProjection = proj * lightView;
    // Scales before it translates, taking -1..1 to 0..1: -1 becomes -0.5, then 0.
    const glm::mat4 bias = glm::translate(glm::mat4(1), glm::vec3(0.5f)) * glm::scale(glm::mat4(1), glm::vec3(0.5f));
    shadowMatrix = bias * shadowViewProjection;

    const Frustum region(shadowViewProjection);
    std::vector<const DrawItem*> order;
    // Tested against the light's box, not the camera's view, so objects off screen can cast into
    // it.
    for (const DrawItem& i : items)
        if (i.casts && region.Intersects(i.centre, i.radius)) order.push_back(&i);
    std::stable_sort(order.begin(), order.end(), [](const DrawItem* a, const DrawItem* b) {
        return std::make_tuple(a->meshOrder, a->mirrored) < std::make_tuple(b->meshOrder, b->mirrored);
    });
    // Shadow batches ignore texture and shading: only the shape matters.
    for (const DrawItem* i : order) {
        if (shadowCasters.empty() || shadowCasters.back().mesh != i->mesh ||
            shadowCasters.back().mirrored != i->mirrored)
            shadowCasters.push_back({i->mesh, nullptr, Material::Shading::Lit, i->mirrored, false,
                                     static_cast<uint32_t>(instances.size()), 0});
        instances.push_back(i->instance);
        shadowCasters.back().count++;
    }
}

// Keeps one renderer for each distinct state and draws it with an identity transform. Clear leaves
// the camera matrices as identity too, so no real camera is needed.
void DrawList::BuildWarmUp(const std::vector<const MeshRenderer*>& renderers, bool withParticles) {
    Clear();
    hasCamera = true;
    particles.clear();
    // The state a software rasteriser compiles a variant for; textures of one kind sample alike.
    auto kind = [](const Texture* t) {
        if (!t) return 0;
        auto pot = [](int n) { return (n & (n - 1)) == 0 ? 1 : 0; };
        // One bit per property: a repeating, filtered texture of 256 by 100 gives 1 + 2 + 4 + 8 =
        // 15, and no texture gives 0.
        return 1 | (t->repeat ? 2 : 0) | (t->linearFilter ? 4 : 0) | pot(t->width()) << 3 | pot(t->height()) << 4;
    };
    static const Material kDefault("Default");
    std::vector<std::tuple<int, int, bool>> seen;
    for (const MeshRenderer* r : renderers) {
        const Mesh* mesh = r->mesh.get();
        if (!mesh || mesh->indices().empty()) continue;
        const Material& m = r->sharedMaterial ? *r->sharedMaterial : kDefault;
        Texture* texture = nullptr;
        if (const auto& tex = m.mainTexture(); tex && tex->width() > 0 && tex->height() > 0) texture = tex.get();
        const auto key = std::make_tuple(static_cast<int>(m.shading), kind(texture), m.Blends());
        if (std::find(seen.begin(), seen.end(), key) != seen.end()) continue;
        seen.push_back(key);
        MeshInstance instance{};
        instance.rows[0] = glm::vec4(1, 0, 0, 0);
        instance.rows[1] = glm::vec4(0, 1, 0, 0);
        instance.rows[2] = glm::vec4(0, 0, 1, 0);
        instance.colour = m.color();
        instance.uvTransform = glm::vec4(1, 1, 0, 0);
        (m.Blends() ? transparent : opaque)
            .push_back({mesh, texture, m.shading, false, false, static_cast<uint32_t>(instances.size()), 1});
        instances.push_back(instance);
    }
    // Under identity matrices a depth of 0.5 lies inside the clip range of -1 to 1.
    if (withParticles) particles.push_back({glm::vec4(0, 0, 0.5f, 0.1f), glm::vec4(1)});
}

}  // namespace engine
