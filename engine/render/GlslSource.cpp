/*
 * Builds a complete shader source for one stage and dialect by putting generated lines ahead of a
 * shared body.
 */
#include "engine/render/GlslSource.h"

#include "engine/core/Errors.h"

namespace engine {

std::string PrepareShader(std::string_view name, std::string_view body, ShaderStage stage, GlslDialect dialect,
                          const std::vector<std::string>& defines) {
    if (body.find("#version") != std::string_view::npos)
        throw EngineError("shader '" + std::string(name) + "' must not carry a #version line: it is added at load");
    // GLSL wants the version directive ahead of everything else, so it starts the string.
    std::string out = dialect == GlslDialect::Es300 ? "#version 300 es\n" : "#version 330 core\n";
    // ES fragment shaders have no default float precision; 3.3 accepts and ignores these.
    if (dialect == GlslDialect::Es300 || stage == ShaderStage::Fragment)
        out += "precision highp float;\nprecision highp int;\nprecision highp sampler2DShadow;\n";
    for (const std::string& d : defines) out += "#define " + d + " 1\n";
    // Restarts the line count, so compile errors refer to lines of the body whatever number of
    // defines precedes it.
    out += "#line 1\n";
    out += body;
    return out;
}

}  // namespace engine
