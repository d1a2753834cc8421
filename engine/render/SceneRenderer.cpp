/*
 * Turns a SceneSnapshot into OpenGL draw calls for one camera. Init must succeed first: it builds
 * both shaders and gives each shape a fixed mesh plus a refillable instance buffer. Draw sorts the
 * visible items into lists per shape, draws each non-empty list with one instanced call, and ends
 * with lines built on the CPU as quads facing the camera. Clear is a separate step that belongs
 * before Draw. The lists are members, so their capacity is reused from call to call.
 */
#include "engine/render/SceneRenderer.h"

#include <cstddef>
#include <cstring>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/ShapeGeometry.h"

namespace engine::render_detail {

namespace {

// The locations must match the attribute setup in Init. Matrices arrive as separate columns
// because one attribute holds at most four components.
const char* kMeshVertex = R"(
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
uniform mat4 uViewProj;
out vec3 vNormal;
out vec4 vColor;
void main() {
  mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
  vNormal = mat3(iNormal0, iNormal1, iNormal2) * aNormal;
  vColor = iColor;
  gl_Position = uViewProj * model * vec4(aPosition, 1.0);
}
)";

// The normal is normalized here because scaling and interpolation both change its length. A face
// turned away from the light gets a diffuse term of 0 and shows only ambient.
const char* kMeshFragment = R"(
in vec3 vNormal;
in vec4 vColor;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
out vec4 fragColor;
void main() {
  vec3 n = normalize(vNormal);
  float diffuse = max(dot(n, uLightDir), 0.0);
  fragColor = vec4(vColor.rgb * (uAmbient + uLightColor * diffuse), vColor.a);
}
)";

// Line positions are already in world space, so there is no model matrix.
const char* kLineVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
uniform mat4 uViewProj;
out vec4 vColor;
void main() {
  vColor = aColor;
  gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

const char* kLineFragment = R"(
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

SceneRenderer::Instance MakeInstance(const Mat4& model, const Color& color) {
  SceneRenderer::Instance inst;
  std::memcpy(inst.model, glm::value_ptr(model), sizeof inst.model);
  // The inverse transpose keeps normals perpendicular under uneven scale: with scale (2, 1, 1),
  // normal (1, 1, 0) becomes (0.5, 1, 0), still at right angles to the stretched tangent (2, -1,
  // 0).
  glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(model)));
  std::memcpy(inst.normal, glm::value_ptr(normal), sizeof inst.normal);
  inst.color[0] = color.r;
  inst.color[1] = color.g;
  inst.color[2] = color.b;
  inst.color[3] = color.a;
  return inst;
}

}  // namespace

// The GL context must still be current here. Deleting name 0 does nothing, so a renderer whose
// Init failed or never ran can be destroyed too.
SceneRenderer::~SceneRenderer() {
  for (auto& m : meshes_) {
    glDeleteVertexArrays(1, &m.vao);
    GLuint buffers[] = {m.vertexBuffer, m.indexBuffer, m.instanceBuffer};
    glDeleteBuffers(3, buffers);
  }
  glDeleteVertexArrays(1, &lineVao_);
  glDeleteBuffers(1, &lineBuffer_);
}

// A shader that fails to build ends Init before any buffer or vertex array is created, leaving
// their handles at 0.
bool SceneRenderer::Init(std::string& error) {
  if (!meshShader_.Build(kMeshVertex, kMeshFragment, error)) return false;
  if (!lineShader_.Build(kLineVertex, kLineFragment, error)) return false;
  meshViewProj_ = meshShader_.Uniform("uViewProj");
  meshLightDir_ = meshShader_.Uniform("uLightDir");
  meshLightColor_ = meshShader_.Uniform("uLightColor");
  meshAmbient_ = meshShader_.Uniform("uAmbient");
  lineViewProj_ = lineShader_.Uniform("uViewProj");

  for (int s = 0; s < kMeshShapeCount; ++s) {
    ShapeGeometry geometry = ShapeGeometry::Build(static_cast<MeshShape>(s));
    GpuMesh& m = meshes_[s];
    glGenVertexArrays(1, &m.vao);
    glGenBuffers(1, &m.vertexBuffer);
    glGenBuffers(1, &m.indexBuffer);
    glGenBuffers(1, &m.instanceBuffer);
    // The vertex array records each attribute with the array buffer bound at that moment, and the
    // index buffer as well. The order of binds below therefore matters, and drawing later needs
    // only this one bind for its inputs.
    glBindVertexArray(m.vao);
    glBindBuffer(GL_ARRAY_BUFFER, m.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, geometry.vertices.size() * sizeof(ShapeGeometry::Vertex), geometry.vertices.data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(ShapeGeometry::Vertex),
                          reinterpret_cast<void*>(offsetof(ShapeGeometry::Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(ShapeGeometry::Vertex),
                          reinterpret_cast<void*>(offsetof(ShapeGeometry::Vertex, normal)));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, geometry.indices.size() * sizeof(std::uint32_t), geometry.indices.data(),
                 GL_STATIC_DRAW);
    m.indexCount = static_cast<GLsizei>(geometry.indices.size());

    glBindBuffer(GL_ARRAY_BUFFER, m.instanceBuffer);
    const auto stride = static_cast<GLsizei>(sizeof(Instance));
    // The model matrix takes locations 2 to 5, one column of four floats each; column 2 starts 32
    // bytes into it.
    for (int col = 0; col < 4; ++col) {
      glEnableVertexAttribArray(2 + col);
      glVertexAttribPointer(2 + col, 4, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<void*>(offsetof(Instance, model) + col * 4 * sizeof(float)));
      // A divisor of 1 advances the attribute once per instance instead of once per vertex.
      glVertexAttribDivisor(2 + col, 1);
    }
    // Normal columns hold three floats without padding, so column 2 starts 24 bytes in.
    for (int col = 0; col < 3; ++col) {
      glEnableVertexAttribArray(6 + col);
      glVertexAttribPointer(6 + col, 3, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<void*>(offsetof(Instance, normal) + col * 3 * sizeof(float)));
      glVertexAttribDivisor(6 + col, 1);
    }
    glEnableVertexAttribArray(9);
    glVertexAttribPointer(9, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Instance, color)));
    glVertexAttribDivisor(9, 1);
  }

  glGenVertexArrays(1, &lineVao_);
  glGenBuffers(1, &lineBuffer_);
  glBindVertexArray(lineVao_);
  glBindBuffer(GL_ARRAY_BUFFER, lineBuffer_);
  glEnableVertexAttribArray(0);
  // Each line vertex is seven floats, 28 bytes: position, then colour from byte 12. DrawLines
  // writes them in this order.
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 7 * sizeof(float), nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, 7 * sizeof(float), reinterpret_cast<void*>(3 * sizeof(float)));
  glBindVertexArray(0);
  return true;
}

void SceneRenderer::Clear(const Camera& camera) {
  switch (camera.clearFlags) {
    case CameraClear::SolidColor: {
      const Color& c = camera.backgroundColor;
      glClearColor(c.r, c.g, c.b, 1.0f);
      // glClear leaves depth alone while depth writes are masked off, so the mask is opened first.
      glDepthMask(GL_TRUE);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      break;
    }
    case CameraClear::DepthOnly:
      glDepthMask(GL_TRUE);
      glClear(GL_DEPTH_BUFFER_BIT);
      break;
    case CameraClear::Nothing: break;
  }
}

void SceneRenderer::DrawInstances(MeshShape shape, const std::vector<Instance>& instances) {
  if (instances.empty()) return;
  GpuMesh& mesh = meshes_[static_cast<int>(shape)];
  // A plane has one face; it stays visible from below.
  if (shape == MeshShape::Plane) glDisable(GL_CULL_FACE);
  else glEnable(GL_CULL_FACE);
  glBindVertexArray(mesh.vao);
  glBindBuffer(GL_ARRAY_BUFFER, mesh.instanceBuffer);
  // Orphan the old store so the driver need not wait for the previous frame.
  glBufferData(GL_ARRAY_BUFFER, instances.size() * sizeof(Instance), nullptr, GL_STREAM_DRAW);
  glBufferSubData(GL_ARRAY_BUFFER, 0, instances.size() * sizeof(Instance), instances.data());
  glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr,
                          static_cast<GLsizei>(instances.size()));
}

void SceneRenderer::Draw(const SceneSnapshot& scene, const Camera& camera) {
  for (auto& v : opaque_) v.clear();
  for (auto& v : translucent_) v.clear();
  for (const auto& item : scene.meshes) {
    // Items on layers this camera skips, or with no opacity at all, never reach a list.
    if (!camera.DrawsLayer(item.layer) || item.color.a <= 0.0f) continue;
    // Alpha 0.9 goes to the blended pass, while 0.9995 counts as opaque and still writes depth.
    auto& list = item.color.a < 0.999f ? translucent_ : opaque_;
    list[static_cast<int>(item.shape)].push_back(MakeInstance(item.model, item.color));
  }

  Mat4 viewProj = camera.ViewProjectionMatrix();
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  // Shapes wind outwards (right-handed cross product); seen through our left-handed view
  // that is clockwise on screen.
  glFrontFace(GL_CW);
  glCullFace(GL_BACK);
  // Set outright, so scissor or blend state left by other GL code cannot crop or mix the opaque
  // pass.
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);

  // The uniform calls below act on the program in use, so this comes first.
  glUseProgram(meshShader_.id());
  glUniformMatrix4fv(meshViewProj_, 1, GL_FALSE, glm::value_ptr(viewProj));
  glUniform3fv(meshLightDir_, 1, glm::value_ptr(scene.light.towardLight));
  glUniform3f(meshLightColor_, scene.light.color.r, scene.light.color.g, scene.light.color.b);
  glUniform3f(meshAmbient_, scene.light.ambient.r, scene.light.ambient.g, scene.light.ambient.b);
  for (int s = 0; s < kMeshShapeCount; ++s) DrawInstances(static_cast<MeshShape>(s), opaque_[s]);

  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  // Translucent meshes are tested against the opaque depth but write none, so one of them cannot
  // block another drawn later.
  glDepthMask(GL_FALSE);
  for (int s = 0; s < kMeshShapeCount; ++s) DrawInstances(static_cast<MeshShape>(s), translucent_[s]);

  // Line quads may wind either way on screen, so culling must be off. Blending stays on for their
  // alpha.
  glDisable(GL_CULL_FACE);
  DrawLines(scene, camera);

  // Needed even though DrawLines opens the mask, because it returns early when there are no lines.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glBindVertexArray(0);
}

void SceneRenderer::DrawLines(const SceneSnapshot& scene, const Camera& camera) {
  lineVertices_.clear();
  Vec3 eye = camera.transform().position();
  auto push = [this](const Vec3& p, const Color& c) {
    lineVertices_.insert(lineVertices_.end(), {p.x, p.y, p.z, c.r, c.g, c.b, c.a});
  };
  for (const auto& line : scene.lines) {
    if (!camera.DrawsLayer(line.layer)) continue;
    // Written as i + 1 < size so that an empty list does not wrap around below zero.
    for (std::size_t i = 0; i + 1 < line.points.size(); ++i) {
      Vec3 a = line.points[i], b = line.points[i + 1];
      Vec3 along = b - a;
      // The cross product is at right angles to both the segment and the direction to the eye,
      // which turns the quad's flat side to the camera.
      Vec3 side = glm::cross(along, eye - (a + b) * 0.5f);
      float len = glm::length(side);
      // A repeated point, or a segment aimed straight at the eye, has no usable side vector;
      // skipping it avoids a division by zero.
      if (glm::length(along) < 1e-6f || len < 1e-6f) continue;
      // Rescales side to half the width: width 0.2 and len 4 give a factor of 0.025 and a side 0.1
      // long.
      side *= line.width * 0.5f / len;
      // Two triangles sharing the diagonal from a - side to b + side, six vertices per segment.
      for (const Vec3& p : {a - side, a + side, b + side, a - side, b + side, b - side}) push(p, line.color);
    }
  }
  if (lineVertices_.empty()) return;
  glUseProgram(lineShader_.id());
  Mat4 viewProj = camera.ViewProjectionMatrix();
  glUniformMatrix4fv(lineViewProj_, 1, GL_FALSE, glm::value_ptr(viewProj));
  glBindVertexArray(lineVao_);
  glBindBuffer(GL_ARRAY_BUFFER, lineBuffer_);
  glBufferData(GL_ARRAY_BUFFER, lineVertices_.size() * sizeof(float), lineVertices_.data(), GL_STREAM_DRAW);
  // Draw arrives here with depth writes off from the translucent pass; lines do write depth.
  glDepthMask(GL_TRUE);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(lineVertices_.size() / 7));
}

}  // namespace engine::render_detail
