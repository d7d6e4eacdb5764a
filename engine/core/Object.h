#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// Base of everything a handle can point at: keeps a slot in the handle table whose
// generation changes when the object dies, so stale handles read as null.
class Object {
public:
    Object();
    Object(const Object&);
    Object& operator=(const Object&);
    virtual ~Object();

    uint32_t HandleIndex() const { return index_; }
    uint32_t HandleGeneration() const { return generation_; }

    // Resolves a handle to its object, or null when the object is gone.
    static Object* Resolve(uint32_t index, uint32_t generation);
    // Number of live objects (for tests and leak checks).
    static size_t LiveCount();

private:
    void Register();
    uint32_t index_ = 0;
    uint32_t generation_ = 0;
};

}  // namespace engine
