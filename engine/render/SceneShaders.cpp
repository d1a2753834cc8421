#include "engine/render/SceneShaders.h"

namespace engine::render_detail::shaders {

// The mesh program comes in variants, by what the source is prefixed with: SHADOWED (the
// sun's shadow is looked up) and TEXTURED (the material has a texture). Light is found per
// vertex (there is no specular term, so it barely shows) and only the shadow per pixel: on
// a software rasteriser each pixel's instructions are most of the frame.
const char* const kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 iModel0;
layout(location = 3) in vec4 iModel1;
layout(location = 4) in vec4 iModel2;
layout(location = 5) in vec4 iModel3;
layout(location = 9) in vec4 iColor;
layout(location = 10) in vec4 aColor;
layout(location = 11) in vec2 aTexcoord;
uniform mat4 uViewProj;
uniform vec4 uBaseColor;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
out vec4 vColor;  // lit by the sky and the ground (and the sun when unshadowed); alpha
#ifdef SHADOWED
uniform mat4 uShadowMatrix;
uniform float uShadowNormalOffset;
out vec3 vSun;     // lit by the sun, before its shadow
out vec3 vShadow;  // where the surface is in the shadow map
#endif
#ifdef TEXTURED
out vec2 vTexcoord;
#endif
void main() {
  mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
  // The normal through the model's cofactors (its inverse transpose times its determinant):
  // right under any scale, without a normal matrix per instance.
  vec3 c0 = cross(iModel1.xyz, iModel2.xyz), c1 = cross(iModel2.xyz, iModel0.xyz), c2 = cross(iModel0.xyz, iModel1.xyz);
  float mirrored = dot(iModel0.xyz, c0) < 0.0 ? -1.0 : 1.0;
  vec3 n = normalize((c0 * aNormal.x + c1 * aNormal.y + c2 * aNormal.z) * mirrored);
  vec4 albedo = iColor * aColor * uBaseColor;
  vec3 sun = albedo.rgb * uLightColor * max(dot(n, uLightDir), 0.0);
  vColor = vec4(albedo.rgb * mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5), albedo.a);
  vec4 world = model * vec4(aPosition, 1.0);
#ifdef SHADOWED
  vSun = sun;
  // Looked up a little off the surface, along its normal: no self-shadowing stripes. The
  // light's projection is orthographic, so this interpolates exactly.
  vShadow = (uShadowMatrix * vec4(world.xyz + n * uShadowNormalOffset, 1.0)).xyz;
#else
  vColor.rgb += sun;
#endif
#ifdef TEXTURED
  vTexcoord = aTexcoord;
#endif
  gl_Position = uViewProj * world;
}
)";

const char* const kMeshFragment = R"(
in vec4 vColor;
uniform vec3 uFogColor;
uniform vec3 uFog;  // start, 1 / (end - start), 1 when on
out vec4 fragColor;
#ifdef SHADOWED
in vec3 vSun;
in vec3 vShadow;
uniform sampler2DShadow uShadowMap;
uniform float uShadowStrength;
uniform float uShadowTexel;

// Two bilinear compares half a texel either side: each blends four texels, so the edge
// is soft over about two texels, at half the lookups of a four-tap filter. With one tap
// the edge is one texel wide.
float SunVisibility() {
  vec3 c = vShadow;
  if (c.x <= 0.0 || c.x >= 1.0 || c.y <= 0.0 || c.y >= 1.0 || c.z >= 1.0) return 1.0;
#ifdef ONE_SHADOW_TAP
  float lit = 2.0 * texture(uShadowMap, c);
#else
  float d = 0.5 * uShadowTexel;
  float lit = texture(uShadowMap, vec3(c.x - d, c.y - d, c.z)) + texture(uShadowMap, vec3(c.x + d, c.y + d, c.z));
#endif
  return 1.0 - uShadowStrength * (1.0 - 0.5 * lit);
}
#endif
#ifdef TEXTURED
in vec2 vTexcoord;
uniform sampler2D uTexture;
#endif

void main() {
  vec4 color = vColor;
#ifdef SHADOWED
  color.rgb += vSun * SunVisibility();
#endif
#ifdef TEXTURED
  color *= texture(uTexture, vTexcoord);
#endif
  // Fog by the depth in the view (1 / w), which costs no output of the vertex shader.
  float fog = clamp((1.0 / gl_FragCoord.w - uFog.x) * uFog.y, 0.0, 1.0) * uFog.z;
  fragColor = vec4(mix(color.rgb, uFogColor, fog), color.a);
}
)";

const char* const kShadowVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec4 iModel0;
layout(location = 3) in vec4 iModel1;
layout(location = 4) in vec4 iModel2;
layout(location = 5) in vec4 iModel3;
uniform mat4 uLightViewProj;
void main() {
  gl_Position = uLightViewProj * mat4(iModel0, iModel1, iModel2, iModel3) * vec4(aPosition, 1.0);
}
)";

const char* const kShadowFragment = R"(
void main() {}
)";

// One triangle over the screen at the far plane: for the sky only pixels no mesh covered
// pass the depth test; the edge filter draws it with the depth test off.
const char* const kScreenVertex = R"(
out vec2 vClip;
void main() {
  vec2 p = vec2(float((gl_VertexID & 1) << 2) - 1.0, float((gl_VertexID & 2) << 1) - 1.0);
  vClip = p;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

const char* const kSkyFragment = R"(
in vec2 vClip;
uniform mat4 uInverseViewProj;
uniform vec3 uCameraPos;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uBottom;
out vec4 fragColor;
void main() {
  vec4 far = uInverseViewProj * vec4(vClip, 1.0, 1.0);
  vec3 dir = normalize(far.xyz / far.w - uCameraPos);
  vec3 color = dir.y >= 0.0 ? mix(uHorizon, uTop, pow(dir.y, 0.6)) : mix(uHorizon, uBottom, pow(-dir.y, 0.4));
  fragColor = vec4(color, 1.0);
}
)";

const char* const kLineVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
uniform mat4 uViewProj;
out vec4 vColor;
void main() {
  vColor = aColor;
  gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

const char* const kLineFragment = R"(
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

// Anti-aliasing at one pass where multisampling costs too much (a software rasteriser):
// where the brightness changes sharply, the pixel is blended along the edge, found from
// its four diagonal neighbours. Flat areas (most of the screen) leave after five lookups.
const char* const kEdgeFilterFragment = R"(
in vec2 vClip;
uniform sampler2D uFrame;
uniform vec2 uTexel;
out vec4 fragColor;
float Luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
// The five pixels of the test are read whole: a filtered lookup costs a software
// rasteriser several times as much, for the same value at a pixel's centre.
vec3 Pixel(ivec2 p, ivec2 last) { return texelFetch(uFrame, clamp(p, ivec2(0), last), 0).rgb; }
void main() {
  vec2 vUv = vClip * 0.5 + 0.5;
  ivec2 p = ivec2(gl_FragCoord.xy);
  ivec2 last = textureSize(uFrame, 0) - 1;
  vec3 m = Pixel(p, last);
  float nw = Luma(Pixel(p + ivec2(-1, -1), last));
  float ne = Luma(Pixel(p + ivec2(1, -1), last));
  float sw = Luma(Pixel(p + ivec2(-1, 1), last));
  float se = Luma(Pixel(p + ivec2(1, 1), last));
  float lm = Luma(m);
  float lo = min(lm, min(min(nw, ne), min(sw, se)));
  float hi = max(lm, max(max(nw, ne), max(sw, se)));
  if (hi - lo < max(0.06, hi * 0.12)) {
    fragColor = vec4(m, 1.0);
    return;
  }
  vec2 dir = vec2(-((nw + ne) - (sw + se)), (nw + sw) - (ne + se));
  float reduce = max((nw + ne + sw + se) * 0.03125, 1.0 / 128.0);
  dir = clamp(dir / (min(abs(dir.x), abs(dir.y)) + reduce), -8.0, 8.0) * uTexel;
  vec3 a = 0.5 * (texture(uFrame, vUv - dir / 6.0).rgb + texture(uFrame, vUv + dir / 6.0).rgb);
  vec3 b = 0.5 * a + 0.25 * (texture(uFrame, vUv - dir * 0.5).rgb + texture(uFrame, vUv + dir * 0.5).rgb);
  float lb = Luma(b);
  fragColor = vec4(lb < lo || lb > hi ? a : b, 1.0);
}
)";

}  // namespace engine::render_detail::shaders
