#include "engine/render/Shaders.h"

namespace engine::shaders {

const char* const kLitVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColour;
layout(location = 4) in vec4 iModel0;
layout(location = 5) in vec4 iModel1;
layout(location = 6) in vec4 iModel2;
layout(location = 7) in vec4 iModel3;
layout(location = 8) in vec4 iNormal0;
layout(location = 9) in vec4 iNormal1;
layout(location = 10) in vec4 iNormal2;
layout(location = 11) in vec4 iColour;
layout(location = 12) in vec4 iUvTransform;

uniform mat4 uViewProjection;
uniform mat4 uShadowMatrix;
uniform float uShadowNormalBias;

out vec3 vNormal;
out vec2 vUv;
out vec4 vColour;
out vec3 vWorld;
out vec3 vShadow;
out float vReceive;

void main() {
    vec4 world = mat4(iModel0, iModel1, iModel2, iModel3) * vec4(aPosition, 1.0);
    vec3 n = normalize(mat3(iNormal0.xyz, iNormal1.xyz, iNormal2.xyz) * aNormal);
    vNormal = n;
    vUv = aUv * iUvTransform.xy + iUvTransform.zw;
    vColour = aColour * iColour;
    vWorld = world.xyz;
    // Sampling a little off the surface keeps it from shadowing itself.
    vShadow = (uShadowMatrix * vec4(world.xyz + n * uShadowNormalBias, 1.0)).xyz;
    vReceive = iNormal0.w;
    gl_Position = uViewProjection * world;
}
)";

const char* const kLitFragment = R"(
in vec3 vNormal;
in vec2 vUv;
in vec4 vColour;
in vec3 vWorld;
in vec3 vShadow;
in float vReceive;

uniform sampler2D uTexture;
uniform sampler2DShadow uShadowMap;
uniform int uLit;
uniform vec3 uLightDirection;
uniform vec3 uLightColour;
uniform vec3 uAmbient;
uniform float uShadowStrength;
uniform vec3 uCameraPosition;
uniform vec3 uFogColour;
uniform vec3 uFog;

layout(location = 0) out vec4 oColour;

void main() {
    vec4 base = texture(uTexture, vUv) * vColour;
    vec3 rgb = base.rgb;
    if (uLit == 1) {
        float diffuse = max(dot(normalize(vNormal), -uLightDirection), 0.0);
        float lit = 1.0;
        if (uShadowStrength > 0.0 && vReceive > 0.5 && diffuse > 0.0 &&
            all(greaterThan(vShadow, vec3(0.0))) && all(lessThan(vShadow, vec3(1.0)))) {
            lit = mix(1.0, texture(uShadowMap, vShadow), uShadowStrength);
        }
        rgb *= uAmbient + uLightColour * (diffuse * lit);
    }
    if (uFog.z > 0.5) {
        float f = clamp((distance(vWorld, uCameraPosition) - uFog.x) * uFog.y, 0.0, 1.0);
        rgb = mix(rgb, uFogColour, f);
    }
    oColour = vec4(rgb, base.a);
}
)";

const char* const kDepthVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 4) in vec4 iModel0;
layout(location = 5) in vec4 iModel1;
layout(location = 6) in vec4 iModel2;
layout(location = 7) in vec4 iModel3;

uniform mat4 uViewProjection;

void main() {
    gl_Position = uViewProjection * (mat4(iModel0, iModel1, iModel2, iModel3) * vec4(aPosition, 1.0));
}
)";

const char* const kDepthFragment = R"(
void main() {}
)";

const char* const kParticleVertex = R"(
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 iPositionSize;
layout(location = 2) in vec4 iColour;

uniform mat4 uViewProjection;
uniform vec3 uCameraRight;
uniform vec3 uCameraUp;

out vec2 vCorner;
out vec4 vColour;
out vec3 vWorld;

void main() {
    vec3 world = iPositionSize.xyz + (uCameraRight * aCorner.x + uCameraUp * aCorner.y) * (0.5 * iPositionSize.w);
    vCorner = aCorner;
    vColour = iColour;
    vWorld = world;
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

const char* const kParticleFragment = R"(
in vec2 vCorner;
in vec4 vColour;
in vec3 vWorld;

uniform vec3 uCameraPosition;
uniform vec3 uFogColour;
uniform vec3 uFog;

layout(location = 0) out vec4 oColour;

void main() {
    // A soft round puff without a texture.
    float alpha = vColour.a * (1.0 - smoothstep(0.55, 1.0, length(vCorner)));
    if (alpha <= 0.003) discard;
    vec3 rgb = vColour.rgb;
    if (uFog.z > 0.5) {
        float f = clamp((distance(vWorld, uCameraPosition) - uFog.x) * uFog.y, 0.0, 1.0);
        rgb = mix(rgb, uFogColour, f);
    }
    oColour = vec4(rgb, alpha);
}
)";

const char* const kOverlayVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColour;

uniform vec2 uScreenSize;

out vec2 vUv;
out vec4 vColour;

void main() {
    vUv = aUv;
    vColour = aColour;
    vec2 ndc = aPosition / uScreenSize * 2.0 - 1.0;
    gl_Position = vec4(ndc.x, -ndc.y, 0.0, 1.0);
}
)";

const char* const kOverlayFragment = R"(
in vec2 vUv;
in vec4 vColour;

uniform sampler2D uTexture;

layout(location = 0) out vec4 oColour;

void main() {
    oColour = texture(uTexture, vUv) * vColour;
}
)";

}  // namespace engine::shaders
