#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {

// A coarser look of a renderer's mesh, drawn instead of it once the object is small enough in
// the picture: where a metre at the object's bounds centre spans at most `belowPixelsPerMetre`
// rows of the 3D pass. A 3D pass drawn at fewer rows (a lowered render scale, a smaller window)
// so switches nearer, where the looks' differences are as few pixels as at full size farther off.
struct MeshDetail {
    float belowPixelsPerMetre = 0;
    std::shared_ptr<Mesh> mesh;
};

// The rows of a picture `rows` high, through a vertical field of view of `fieldOfView` degrees,
// that a metre spans `distance` metres in front of the camera.
float PixelsPerMetre(float distance, float rows, float fieldOfView);

// Draws a mesh at its object's transform while the component is enabled and the object active.
class MeshRenderer final : public Component {
    TW_COMPONENT(MeshRenderer)
public:
    MeshRenderer() = default;
    // A copy draws the same mesh; a per-object material is copied again, so clones do not share it.
    MeshRenderer(const MeshRenderer& other);
    ~MeshRenderer() override;

    std::shared_ptr<Mesh> mesh;
    // Levels of detail: coarser looks of the mesh, nearest (most pixels per metre) first. The
    // last one the object is small enough for is drawn; larger than all of them, the mesh
    // itself. Only what is drawn changes: the mesh stays the object's shape for everything else.
    std::vector<MeshDetail> coarser;
    // The material, possibly shared by many objects; null draws plain white.
    std::shared_ptr<Material> sharedMaterial;
    bool castShadows = true;
    bool receiveShadows = true;

    // This object's own material: the first call replaces the shared one with a copy of it,
    // so changes affect this object only.
    Material& material();
    bool HasOwnMaterial() const { return sharedMaterial && own_.lock() == sharedMaterial; }

    // The mesh to draw where a metre at the object spans that many rows of the picture.
    const Mesh* MeshAt(float pixelsPerMetre) const;

    void OnEnable() override;
    void OnDisable() override;

    // The renderers to draw this frame.
    static const std::vector<MeshRenderer*>& Enabled();

private:
    std::weak_ptr<Material> own_;
};

}  // namespace engine
