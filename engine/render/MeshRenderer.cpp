/*
 * Keeps the list of enabled renderers, gives an object its own material on demand and picks the
 * mesh to draw at a given size. OnEnable and OnDisable maintain the list that Enabled() returns.
 * MeshAt compares each level's limit with a figure such as PixelsPerMetre computes.
 */
#include "engine/render/MeshRenderer.h"

#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>

#include "engine/render/EnabledList.h"

namespace engine {
namespace {
EnabledList<MeshRenderer>& MeshRendererList() {
    static EnabledList<MeshRenderer> list;
    return list;
}
}  // namespace

MeshRenderer::MeshRenderer(const MeshRenderer& other)
    : Component(other),
      mesh(other.mesh),
      coarser(other.coarser),
      sharedMaterial(other.sharedMaterial),
      castShadows(other.castShadows),
      receiveShadows(other.receiveShadows) {
    // The initialiser list copied only the pointer and left own_ empty, so an own material is
    // duplicated and marked as the clone's.
    if (other.HasOwnMaterial()) {
        sharedMaterial = std::make_shared<Material>(*other.sharedMaterial);
        own_ = sharedMaterial;
    }
}

MeshRenderer::~MeshRenderer() { MeshRendererList().Remove(this); }

Material& MeshRenderer::material() {
    // Assigning another sharedMaterial makes own_ stop matching, so the next call copies again.
    if (!HasOwnMaterial()) {
        auto copy = sharedMaterial ? std::make_shared<Material>(*sharedMaterial) : std::make_shared<Material>();
        if (sharedMaterial) copy->name = sharedMaterial->name + " (Instance)";
        sharedMaterial = std::move(copy);
        own_ = sharedMaterial;
    }
    return *sharedMaterial;
}

float PixelsPerMetre(float distance, float rows, float fieldOfView) {
    const float span = 2 * std::tan(glm::radians(fieldOfView) * 0.5f) * std::max(distance, 1e-3f);
    return rows / span;
}

const Mesh* MeshRenderer::MeshAt(float pixelsPerMetre) const {
    const Mesh* drawn = mesh.get();
    for (const MeshDetail& d : coarser) {
        // Stopping here relies on descending limits: with 40 and 10, a value of 25 takes the first
        // level.
        if (pixelsPerMetre > d.belowPixelsPerMetre) break;
        if (d.mesh && !d.mesh->indices().empty()) drawn = d.mesh.get();
    }
    return drawn;
}

void MeshRenderer::OnEnable() { MeshRendererList().Add(this); }
void MeshRenderer::OnDisable() { MeshRendererList().Remove(this); }
const std::vector<MeshRenderer*>& MeshRenderer::Enabled() { return MeshRendererList().All(); }

}  // namespace engine
