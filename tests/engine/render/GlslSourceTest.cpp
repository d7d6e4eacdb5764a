/*
 * Checks that PrepareShader puts the header of the chosen dialect in front of a shader body and
 * leaves the body as it was, and that the engine's built-in bodies avoid words tied to one
 * dialect. The second check matters to the first: one body can serve both headers only while it
 * stays in the shared subset.
 */
#include <gtest/gtest.h>

#include "engine/core/Errors.h"
#include "engine/render/GlslSource.h"
#include "engine/render/Shaders.h"

using namespace engine;

TEST(GlslSource, AddsTheVersionAndPrecisionOfEachDialect) {
    const std::string body = "void main() {}\n";
    const std::string es = PrepareShader("t", body, ShaderStage::Fragment, GlslDialect::Es300);
    EXPECT_EQ(es.rfind("#version 300 es\nprecision highp float;", 0), 0u);
    EXPECT_NE(es.find("precision highp sampler2DShadow;"), std::string::npos);
    EXPECT_EQ(es.substr(es.size() - body.size()), body);
    EXPECT_EQ(PrepareShader("t", body, ShaderStage::Vertex, GlslDialect::Desktop330),
              "#version 330 core\n#line 1\n" + body);
    EXPECT_EQ(PrepareShader("t", body, ShaderStage::Vertex, GlslDialect::Es300).rfind("#version 300 es\n", 0), 0u);
    // GLSL wants its version directive first, so a body that brings its own is refused.
    EXPECT_THROW(PrepareShader("t", "#version 450\n" + body, ShaderStage::Vertex, GlslDialect::Desktop330),
                 EngineError);
}

// The search is for plain substrings, hence the trailing space in "sample ": without it, the legal
// "sampler2D" would match.
TEST(GlslSource, EngineShadersStayInTheSharedSubset) {
    // Words that exist in only one of the two dialects.
    const char* forbidden[] = {"#version",    "gl_FragColor", "texture2D", "attribute ",    "varying ",
                               "gl_FragData", "double",       "dvec",      "noperspective", "sample "};
    const char* bodies[] = {shaders::kLitVertex,     shaders::kLitFragment,    shaders::kDepthVertex,
                            shaders::kDepthFragment, shaders::kParticleVertex, shaders::kParticleFragment,
                            shaders::kOverlayVertex, shaders::kOverlayFragment};
    for (const char* body : bodies)
        for (const char* word : forbidden) EXPECT_EQ(std::string(body).find(word), std::string::npos) << word;
}
