#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {

// A coarser look of a renderer's mesh, drawn instead of it from a distance on.
struct MeshDetail {
    float fromDistance = 0;  // metres from the camera to the object's bounds centre
    std::shared_ptr<Mesh> mesh;
};

// Draws a mesh at its object's transform while the component is enabled and the object active.
class MeshRenderer final : public Component {
    TW_COMPONENT(MeshRenderer)
public:
    MeshRenderer() = default;
    // A copy draws the same mesh; a per-object material is copied again, so clones do not share it.
    MeshRenderer(const MeshRenderer& other);
    ~MeshRenderer() override;

    std::shared_ptr<Mesh> mesh;
    // Levels of detail: coarser looks of the mesh, nearest first. The one with the farthest
    // distance not beyond the object's is drawn; nearer than all of them, the mesh itself.
    // Only what is drawn changes: the mesh stays the object's shape for everything else.
    std::vector<MeshDetail> coarser;
    // The material, possibly shared by many objects; null draws plain white.
    std::shared_ptr<Material> sharedMaterial;
    bool castShadows = true;
    bool receiveShadows = true;

    // This object's own material: the first call replaces the shared one with a copy of it,
    // so changes affect this object only.
    Material& material();
    bool HasOwnMaterial() const { return sharedMaterial && own_.lock() == sharedMaterial; }

    // The mesh to draw with the camera that far from the object's bounds centre.
    const Mesh* MeshAt(float distance) const;

    void OnEnable() override;
    void OnDisable() override;

    // The renderers to draw this frame.
    static const std::vector<MeshRenderer*>& Enabled();

private:
    std::weak_ptr<Material> own_;
};

}  // namespace engine
