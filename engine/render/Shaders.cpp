/*
 * Holds the GLSL bodies of the engine's passes as string constants, in vertex and fragment pairs.
 * No body carries a #version line or defines LIT, TEXTURED or SHADOWS, so these must be put in
 * front before compiling. Mesh instances bring three rows of an affine matrix, and the lit and
 * depth stages apply them with the same dot products, so both put a vertex at the same world
 * position. Lit meshes and particles compute fog per vertex and clamp it per pixel. Within a pair,
 * the outputs and inputs must agree in name and type, or linking fails.
 */
#include "engine/render/Shaders.h"

namespace engine::shaders {

// Variants: LIT (sun and ambient light), TEXTURED (main texture), SHADOWS (lit, receives the
// shadow map). Lighting is worked out per vertex: the low-poly look is flat-faced, and a
// directional light over a flat face is the same at every pixel. Few outputs matter as much:
// software GL sets up every output of every triangle.
const char* const kLitVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColour;
layout(location = 4) in vec4 iRow0;
layout(location = 5) in vec4 iRow1;
layout(location = 6) in vec4 iRow2;
layout(location = 7) in vec4 iColour;
layout(location = 8) in vec4 iUvTransform;

uniform mat4 uViewProjection;
uniform vec3 uCameraPosition;
uniform vec3 uCameraForward;
uniform vec3 uLightDirection;
uniform vec3 uLightColour;
uniform vec3 uAmbient;
uniform mat4 uShadowMatrix;
uniform float uShadowNormalBias;
uniform vec3 uFog;

out vec4 vColour;  // lit already, except for the shadowed part
out float vFog;    // how much of the fog colour covers it, before clamping
#ifdef TEXTURED
out vec2 vUv;
#endif
#ifdef SHADOWS
out vec3 vSun;
out vec3 vShadow;
#endif

void main() {
    vec4 p = vec4(aPosition, 1.0);
    vec3 world = vec3(dot(iRow0, p), dot(iRow1, p), dot(iRow2, p));
    vec4 colour = aColour * iColour;
    // Linear fog by distance along the view (start, 1 / (end - start), on). It is linear in the
    // position, so worked out per vertex it interpolates exactly; only the clamp is per pixel
    // (a large ground face has its corners past the fog's ends).
    vFog = uFog.z * (dot(world - uCameraPosition, uCameraForward) - uFog.x) * uFog.y;
#ifdef TEXTURED
    vUv = aUv * iUvTransform.xy + iUvTransform.zw;
#endif
#ifdef LIT
    // For rotation and scale, the inverse transpose is the matrix over the squared scale.
    mat3 m = transpose(mat3(iRow0.xyz, iRow1.xyz, iRow2.xyz));
    vec3 scale2 = vec3(dot(m[0], m[0]), dot(m[1], m[1]), dot(m[2], m[2]));
    vec3 n = normalize(m * (aNormal / scale2));
    vec3 sun = uLightColour * max(dot(n, -uLightDirection), 0.0);
#ifdef SHADOWS
    vColour = colour;
    vSun = sun;
    // Sampling a little off the surface keeps it from shadowing itself.
    vShadow = (uShadowMatrix * vec4(world + n * uShadowNormalBias, 1.0)).xyz;
#else
    vColour = vec4(colour.rgb * (uAmbient + sun), colour.a);
#endif
#else
    vColour = colour;
#endif
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// The shadow position is used without a divide by w, so the shadow matrix must be affine and map
// the covered box to 0..1; a point outside that box counts as fully lit. The shadow sampler
// returns a comparison result, not a depth: with strength 0.6, a fully shadowed pixel gets lit =
// 0.4. That scales the sun alone, so the ambient part remains. Fog is mixed in after lighting and
// leaves alpha as it was.
const char* const kLitFragment = R"(
in vec4 vColour;
in float vFog;
#ifdef TEXTURED
in vec2 vUv;
uniform sampler2D uTexture;
#endif
#ifdef SHADOWS
in vec3 vSun;
in vec3 vShadow;
uniform sampler2DShadow uShadowMap;
uniform float uShadowStrength;
uniform vec3 uAmbient;
#endif
uniform vec3 uFogColour;

layout(location = 0) out vec4 oColour;

void main() {
    vec4 base = vColour;
#ifdef TEXTURED
    base *= texture(uTexture, vUv);
#endif
#ifdef SHADOWS
    float lit = 1.0;
    if (all(greaterThan(vShadow, vec3(0.0))) && all(lessThan(vShadow, vec3(1.0))))
        lit = mix(1.0, texture(uShadowMap, vShadow), uShadowStrength);
    vec3 rgb = base.rgb * (uAmbient + vSun * lit);
#else
    vec3 rgb = base.rgb;
#endif
    oColour = vec4(mix(rgb, uFogColour, clamp(vFog, 0.0, 1.0)), base.a);
}
)";

// Reads the position and the instance rows at the same locations as the lit shader, so a mesh
// bound for one pass fits the other. The remaining attributes are simply not read.
const char* const kDepthVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 4) in vec4 iRow0;
layout(location = 5) in vec4 iRow1;
layout(location = 6) in vec4 iRow2;

uniform mat4 uViewProjection;

void main() {
    vec4 p = vec4(aPosition, 1.0);
    gl_Position = uViewProjection * vec4(dot(iRow0, p), dot(iRow1, p), dot(iRow2, p), 1.0);
}
)";

// Empty because the rasteriser writes depth by itself and the pass has no colour output.
const char* const kDepthFragment = R"(
void main() {}
)";

// Builds a quad facing the camera from its right and up vectors. iPositionSize.w is the full width
// when corners lie at -1 and 1: a size of 2 reaches 1 unit to each side of the centre.
const char* const kParticleVertex = R"(
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 iPositionSize;
layout(location = 2) in vec4 iColour;

uniform mat4 uViewProjection;
uniform vec3 uCameraPosition;
uniform vec3 uCameraForward;
uniform vec3 uCameraRight;
uniform vec3 uCameraUp;
uniform vec3 uFog;

out vec2 vCorner;
out vec4 vColour;
out float vFog;

void main() {
    vec3 world = iPositionSize.xyz + (uCameraRight * aCorner.x + uCameraUp * aCorner.y) * (0.5 * iPositionSize.w);
    vCorner = aCorner;
    vColour = iColour;
    vFog = uFog.z * (dot(world - uCameraPosition, uCameraForward) - uFog.x) * uFog.y;
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// Full alpha holds out to 0.55 of the radius and falls to nothing at 1.0; halfway, at 0.775, it is
// half. The quad's corners, at a distance of about 1.41, are discarded, so they neither blend nor
// write depth.
const char* const kParticleFragment = R"(
in vec2 vCorner;
in vec4 vColour;
in float vFog;

uniform vec3 uFogColour;

layout(location = 0) out vec4 oColour;

void main() {
    // A soft round puff without a texture.
    float alpha = vColour.a * (1.0 - smoothstep(0.55, 1.0, length(vCorner)));
    if (alpha <= 0.003) discard;
    oColour = vec4(mix(vColour.rgb, uFogColour, clamp(vFog, 0.0, 1.0)), alpha);
}
)";

// Positions are pixels with the origin at the top left and y downwards, hence the negated y. On a
// 1280x720 screen, (640, 0) becomes (0, -1) and then (0, 1), the middle of the top edge.
// uScreenSize must not be zero.
const char* const kOverlayVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColour;

uniform vec2 uScreenSize;

// The colour before the texture coordinate: the other way round, Mesa 22.3's llvmpipe read the
// texture coordinate as the colour on its fast path for screen-aligned quads (the UI came out
// in wrong colours, or invisible).
out vec4 vColour;
out vec2 vUv;

void main() {
    vUv = aUv;
    vColour = aColour;
    vec2 ndc = aPosition / uScreenSize * 2.0 - 1.0;
    gl_Position = vec4(ndc.x, -ndc.y, 0.0, 1.0);
}
)";

// The texture is multiplied by the vertex colour, so white shows it unchanged and a lower alpha
// fades it.
const char* const kOverlayFragment = R"(
in vec4 vColour;
in vec2 vUv;

#ifdef TEXTURED
uniform sampler2D uTexture;
#endif

layout(location = 0) out vec4 oColour;

void main() {
#ifdef TEXTURED
    oColour = texture(uTexture, vUv) * vColour;
#else
    oColour = vColour;  // plain panels: no texture to fetch
#endif
}
)";

// The benchmarks' reference pass: positions already in world space, one colour.
const char* const kReferenceVertex = R"(
layout(location = 0) in vec3 aPosition;

uniform mat4 uViewProjection;

void main() {
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// A constant colour: no texture, light or fog is evaluated per pixel.
const char* const kReferenceFragment = R"(
layout(location = 0) out vec4 oColour;

void main() {
    oColour = vec4(0.5, 0.6, 0.4, 1.0);
}
)";

// The 3D pass's target laid over the output: two triangles forming one screen-aligned quad
// (a software rasteriser recognises the pair as a rectangle and copies or stretches it on its
// fast path, where one larger triangle would take the general path), no vertex inputs.
const char* const kPresentVertex = R"(
out vec2 vUv;

const vec2 kCorners[6] = vec2[6](vec2(0.0, 0.0), vec2(1.0, 0.0), vec2(1.0, 1.0),
                                 vec2(0.0, 0.0), vec2(1.0, 1.0), vec2(0.0, 1.0));

void main() {
    vec2 p = kCorners[gl_VertexID];
    vUv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Copies the target as it is; how it looks when stretched depends on the filter set on the
// texture. Texture row 0 lands at the bottom of the output, which is GL's own order, so no flip is
// needed.
const char* const kPresentFragment = R"(
in vec2 vUv;

uniform sampler2D uTexture;

layout(location = 0) out vec4 oColour;

void main() {
    oColour = texture(uTexture, vUv);
}
)";

}  // namespace engine::shaders
