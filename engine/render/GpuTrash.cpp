/*
 * Keeps one process-wide epoch and the queued GL names; nothing here calls GL or takes a lock.
 */
#include "engine/render/GpuTrash.h"

#include <utility>

namespace engine {
namespace {
struct State {
    uint32_t epoch = 0;
    uint32_t lastEpoch = 0;
    GpuTrash::Names names;
};
State& S() {
    static State s;
    return s;
}
// Drops id 0, which was never uploaded, and names of an ended context, whose numbers may since
// have been reused.
void Keep(uint32_t epoch, uint32_t id, std::vector<uint32_t>& into) {
    if (id != 0 && epoch != 0 && epoch == S().epoch) into.push_back(id);
}
}  // namespace

uint32_t GpuTrash::Epoch() { return S().epoch; }
uint32_t GpuTrash::BeginEpoch() {
    S().names = {};
    // lastEpoch outlives EndEpoch, so epochs do not repeat: begin, end, begin gives 1, 0, 2.
    S().epoch = ++S().lastEpoch;
    return S().epoch;
}
void GpuTrash::EndEpoch() {
    S().epoch = 0;
    S().names = {};
}
void GpuTrash::Texture(uint32_t epoch, uint32_t id) { Keep(epoch, id, S().names.textures); }
void GpuTrash::Buffer(uint32_t epoch, uint32_t id) { Keep(epoch, id, S().names.buffers); }
void GpuTrash::VertexArray(uint32_t epoch, uint32_t id) { Keep(epoch, id, S().names.vertexArrays); }
GpuTrash::Names GpuTrash::Take() { return std::exchange(S().names, {}); }

}  // namespace engine
