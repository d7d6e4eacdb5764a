#pragma once

namespace engine::shaders {

// The engine's shader bodies, in the GLSL that 3.3 core and ES 3.0 share (see GlslSource.h).
// Attribute locations match GlRenderer's vertex layouts.
extern const char* const kLitVertex;
extern const char* const kLitFragment;
extern const char* const kDepthVertex;
extern const char* const kDepthFragment;
extern const char* const kParticleVertex;
extern const char* const kParticleFragment;
extern const char* const kOverlayVertex;
extern const char* const kOverlayFragment;
extern const char* const kReferenceVertex;
extern const char* const kReferenceFragment;
extern const char* const kPresentVertex;
extern const char* const kPresentFragment;

}  // namespace engine::shaders
