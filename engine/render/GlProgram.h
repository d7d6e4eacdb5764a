#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/render/GlslSource.h"

namespace engine {

// A linked GL shader program; needs a current context. Throws EngineError naming the
// shader and carrying the compiler's log when it does not compile or link.
class GlProgram {
public:
    GlProgram(std::string name, std::string_view vertexBody, std::string_view fragmentBody, GlslDialect dialect,
              const std::vector<std::string>& defines = {});
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    void Use() const;
    // The location of a uniform (-1 when the compiler dropped it).
    int Uniform(const char* name);
    uint32_t id() const { return id_; }
    // The frame whose shared uniforms it last received (the renderer's bookkeeping).
    uint64_t frame = 0;

private:
    std::string name_;
    uint32_t id_ = 0;
    std::unordered_map<std::string, int> uniforms_;
};

}  // namespace engine
