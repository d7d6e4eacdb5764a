#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The GLSL flavours the engine's shaders are compiled as.
enum class GlslDialect {
    Desktop330,  // OpenGL 3.3 core
    Es300,       // OpenGL ES 3.0 / WebGL 2
};
enum class ShaderStage { Vertex, Fragment };

// Shader bodies are written once in the subset both dialects share; this adds the version
// line, precision statements and the variant's #define lines (e.g. "TEXTURED"). Throws
// EngineError when the body brings its own version line.
std::string PrepareShader(std::string_view name, std::string_view body, ShaderStage stage, GlslDialect dialect,
                          const std::vector<std::string>& defines = {});

}  // namespace engine
