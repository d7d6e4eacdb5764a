#pragma once
#include <cstdint>
#include <vector>

namespace engine {

// GL names whose CPU owners (textures, meshes) died. Owners may die with no context current, so
// the GL renderer deletes them at its next frame; names from an older context are dropped.
class GpuTrash {
public:
    // Which GL context uploads belong to; 0 while no GL renderer runs.
    static uint32_t Epoch();
    // A GL renderer starts (a new epoch) or stops (0).
    static uint32_t BeginEpoch();
    static void EndEpoch();

    static void Texture(uint32_t epoch, uint32_t id);
    static void Buffer(uint32_t epoch, uint32_t id);
    static void VertexArray(uint32_t epoch, uint32_t id);

    // The names to delete now, emptied by the call.
    struct Names {
        std::vector<uint32_t> textures, buffers, vertexArrays;
    };
    static Names Take();
};

}  // namespace engine
