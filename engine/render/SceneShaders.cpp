#include "engine/render/SceneShaders.h"

namespace engine::render_detail::shaders {

const char* const kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 iModel0;
layout(location = 3) in vec4 iModel1;
layout(location = 4) in vec4 iModel2;
layout(location = 5) in vec4 iModel3;
layout(location = 6) in vec3 iNormal0;
layout(location = 7) in vec3 iNormal1;
layout(location = 8) in vec3 iNormal2;
layout(location = 9) in vec4 iColor;
layout(location = 10) in vec4 aColor;
layout(location = 11) in vec2 aTexcoord;
uniform mat4 uViewProj;
out vec3 vNormal;
out vec4 vColor;
out vec2 vTexcoord;
void main() {
  mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
  vNormal = mat3(iNormal0, iNormal1, iNormal2) * aNormal;
  vColor = iColor * aColor;
  vTexcoord = aTexcoord;
  gl_Position = uViewProj * model * vec4(aPosition, 1.0);
}
)";

const char* const kMeshFragment = R"(
in vec3 vNormal;
in vec4 vColor;
in vec2 vTexcoord;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec4 uBaseColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
  vec4 albedo = vColor * uBaseColor * texture(uTexture, vTexcoord);
  vec3 n = normalize(vNormal);
  float diffuse = max(dot(n, uLightDir), 0.0);
  fragColor = vec4(albedo.rgb * (uAmbient + uLightColor * diffuse), albedo.a);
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

}  // namespace engine::render_detail::shaders
