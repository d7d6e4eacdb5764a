/*
 * Builds a linked GL program from a vertex and a fragment body and looks up its uniforms. Each
 * body passes through PrepareShader and the compiler, and the pair is then linked; a failure at
 * either stage releases the GL objects made so far and throws with the driver's log. The calls
 * need a current GL context, the destructor's included.
 */
#include "engine/render/GlProgram.h"

#include <epoxy/gl.h>

#include "engine/core/Errors.h"
#include "engine/core/FrameEvents.h"

namespace engine {
namespace {

std::string InfoLog(GLuint object, bool program) {
    GLint length = 0;
    program ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length) : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // At least one byte, so a log length of 0 still gives a valid empty string.
    std::string log(static_cast<size_t>(std::max(length, 1)), '\0');
    program ? glGetProgramInfoLog(object, length, nullptr, log.data())
            : glGetShaderInfoLog(object, length, nullptr, log.data());
    return log.c_str();
}

GLuint Compile(const std::string& name, std::string_view body, ShaderStage stage, GlslDialect dialect,
               const std::vector<std::string>& defines) {
    const std::string source = PrepareShader(name, body, stage, dialect, defines);
    const GLuint shader = glCreateShader(stage == ShaderStage::Vertex ? GL_VERTEX_SHADER : GL_FRAGMENT_SHADER);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        const std::string log = InfoLog(shader, false);
        glDeleteShader(shader);
        throw EngineError("shader '" + name + (stage == ShaderStage::Vertex ? "' (vertex)" : "' (fragment)") +
                          " does not compile: " + log);
    }
    return shader;
}

}  // namespace

GlProgram::GlProgram(std::string name, std::string_view vertexBody, std::string_view fragmentBody, GlslDialect dialect,
                     const std::vector<std::string>& defines)
    : name_(std::move(name)) {
    FrameEvents::Note(FrameEvent::ProgramsCompiled);
    const GLuint vs = Compile(name_, vertexBody, ShaderStage::Vertex, dialect, defines);
    GLuint fs = 0;
    try {
        fs = Compile(name_, fragmentBody, ShaderStage::Fragment, dialect, defines);
    } catch (...) {
        // The destructor does not run when a constructor throws, so the vertex shader is released
        // here.
        glDeleteShader(vs);
        throw;
    }
    id_ = glCreateProgram();
    glAttachShader(id_, vs);
    glAttachShader(id_, fs);
    glLinkProgram(id_);
    // Attached shaders are only marked for deletion; GL frees them together with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(id_, GL_LINK_STATUS, &ok);
    if (!ok) {
        const std::string log = InfoLog(id_, true);
        glDeleteProgram(id_);
        throw EngineError("shader '" + name_ + "' does not link: " + log);
    }
}

GlProgram::~GlProgram() {
    if (id_) glDeleteProgram(id_);
}

void GlProgram::Use() const { glUseProgram(id_); }

int GlProgram::Uniform(const char* name) {
    auto it = uniforms_.find(name);
    // A name the program does not use is cached too, as -1, which GL ignores when a value is set.
    if (it == uniforms_.end()) it = uniforms_.emplace(name, glGetUniformLocation(id_, name)).first;
    return it->second;
}

}  // namespace engine
