/*
 * Gives every object a slot in one process-wide table, so that a handle made of index and
 * generation can tell whether its target still lives. Both registration and destruction raise the
 * slot's generation, and freed slots are used again.
 */
#include "engine/core/Object.h"

namespace engine {
namespace {
struct Slot {
    Object* object = nullptr;
    uint32_t generation = 0;
};
struct HandleTable {
    std::vector<Slot> slots{Slot{}};  // slot 0 is never used, so a zero handle is null
    std::vector<uint32_t> free;
    size_t live = 0;
};
HandleTable& Table() {
    static HandleTable table;
    return table;
}
}  // namespace

Object::Object() { Register(); }
Object::Object(const Object&) { Register(); }
Object& Object::operator=(const Object&) { return *this; }  // identity never copies

void Object::Register() {
    auto& t = Table();
    if (!t.free.empty()) {
        index_ = t.free.back();
        t.free.pop_back();
    } else {
        index_ = static_cast<uint32_t>(t.slots.size());
        t.slots.push_back({});
    }
    auto& slot = t.slots[index_];
    slot.object = this;
    generation_ = ++slot.generation;
    if (generation_ == 0) generation_ = ++slot.generation;  // 0 means null
    ++t.live;
}

Object::~Object() {
    auto& t = Table();
    auto& slot = t.slots[index_];
    slot.object = nullptr;
    // The first object in a slot has generation 1, its death makes that 2 and the next object gets
    // 3, so an old handle holding 1 resolves to null.
    ++slot.generation;
    t.free.push_back(index_);
    --t.live;
}

Object* Object::Resolve(uint32_t index, uint32_t generation) {
    if (generation == 0) return nullptr;
    auto& t = Table();
    if (index >= t.slots.size()) return nullptr;
    const auto& slot = t.slots[index];
    return slot.generation == generation ? slot.object : nullptr;
}

size_t Object::LiveCount() { return Table().live; }

}  // namespace engine
