#include "engine/render/SceneRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Culling.h"
#include "engine/render/SceneShaders.h"

namespace engine::render_detail {

namespace {

MeshInstance MakeInstance(const Mat4& model, const Color& color) {
  MeshInstance inst;
  std::memcpy(inst.model, glm::value_ptr(model), sizeof inst.model);
  inst.color[0] = color.r;
  inst.color[1] = color.g;
  inst.color[2] = color.b;
  inst.color[3] = color.a;
  return inst;
}

// Casters whose shadow would cover only a few pixels from where the camera stands: goods on
// far shelves. Their shadow is lost in the shelf's own.
constexpr float kSmallestCasterRatio = 0.008f;

// Metres the light's box reaches past the view on every side: the camera can move this far
// before the map is fitted (and its still layer drawn) again.
constexpr float kShadowMargin = 3.0f;

// A coarser caster than the mesh drawn may stand out of its own surface and shadow it in
// spots: in the map its cells stay within the offset that keeps a surface out of its own
// shadow.
constexpr float kShadowTexelsPerCell = 1.5f;

// Where a mesh stands and how far its bounding sphere reaches, in the world.
struct Sphere {
  Vec3 centre;
  float radius;
};

Sphere WorldSphere(const Mat4& model, const LocalBounds& bounds) {
  return {Vec3(model * glm::vec4((bounds.min + bounds.max) * 0.5f, 1.0f)), WorldRadius(model, bounds)};
}

bool TinyFromAfar(const Sphere& sphere, Vec3 eye) {
  return sphere.radius < kSmallestCasterRatio * glm::length(sphere.centre - eye);
}

// The level of detail for a sphere seen through `viewProj`, `pixelsAtUnitDepth` pixels per
// metre one metre in front of the eye.
int ScreenLod(const Sphere& sphere, const Mat4& viewProj, float pixelsAtUnitDepth) {
  const float depth = (viewProj * glm::vec4(sphere.centre, 1.0f)).w;
  // Around or behind the eye the sphere may fill the screen.
  if (depth <= sphere.radius) return 0;
  return ChooseLod(2.0f * sphere.radius * pixelsAtUnitDepth / depth);
}

}  // namespace

SceneRenderer::~SceneRenderer() {
  glDeleteVertexArrays(1, &lineVao_);
  glDeleteBuffers(1, &lineBuffer_);
  glDeleteVertexArrays(1, &skyVao_);
}

bool SceneRenderer::Init(std::string& error, int shadowMapSize) {
  if (!meshPrograms_.Build(error)) return false;
  if (!shadowShader_.Build(shaders::kShadowVertex, shaders::kShadowFragment, error)) return false;
  if (!skyShader_.Build(shaders::kScreenVertex, shaders::kSkyFragment, error)) return false;
  if (!lineShader_.Build(shaders::kLineVertex, shaders::kLineFragment, error)) return false;
  sky_ = {skyShader_.Uniform("uInverseViewProj"), skyShader_.Uniform("uCameraPos"), skyShader_.Uniform("uTop"),
          skyShader_.Uniform("uHorizon"), skyShader_.Uniform("uBottom")};
  shadowViewProj_ = shadowShader_.Uniform("uLightViewProj");
  lineViewProj_ = lineShader_.Uniform("uViewProj");
  meshes_.Init();
  if (shadowMapSize > 0) {
    shadowMap_ = std::make_unique<ShadowMap>();
    if (!shadowMap_->Init(shadowMapSize, error)) return false;
  }
  glGenVertexArrays(1, &skyVao_);

  glGenVertexArrays(1, &lineVao_);
  glGenBuffers(1, &lineBuffer_);
  glBindVertexArray(lineVao_);
  glBindBuffer(GL_ARRAY_BUFFER, lineBuffer_);
  glEnableVertexAttribArray(0);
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

void SceneRenderer::SortInstances(const SceneSnapshot& scene, const Camera& camera, bool casters) {
  for (auto& l : lists_) {
    for (auto& v : l.opaque) v.clear();
    for (auto& v : l.casters) v.clear();
    for (auto& v : l.translucent) v.clear();
    l.nearest = std::numeric_limits<float>::max();
  }
  presentKeys_.clear();
  seenFloors_.clear();
  View view;
  view.viewProj = camera.ViewProjectionMatrix();
  view.eye = camera.transform().position();
  view.pixelsAtUnitDepth = 0.5f * static_cast<float>(viewportHeight_) / std::max(camera.TanHalfFov(), 1e-3f);
  view.casters = casters;
  for (const auto& item : scene.meshes)
    if (camera.DrawsLayer(item.layer) && item.color.a > 0.0f) SortInstance(item, view);
  if (casters) FindShadowsInView(scene, view.viewProj, view.groundY);
}

void SceneRenderer::SortInstance(const SceneSnapshot::MeshItem& item, View& view) {
  int id = item.modelData ? meshes_.ModelId(*item.modelData) : GpuMeshes::ShapeId(item.shape);
  if (id >= static_cast<int>(lists_.size())) lists_.resize(id + 1);
  const bool opaque = item.color.a >= 0.999f;
  const LocalBounds bounds = BoundsOf(item.shape, item.modelData);
  const bool seen = MayBeVisible(view.viewProj * item.model, bounds);
  // A plane is a floor or a marking on one: it has nothing under it to shadow, and as a
  // caster it would fill the whole map.
  const bool plane = !item.modelData && item.shape == MeshShape::Plane;
  const bool mayCast = view.casters && opaque && item.castShadows && !plane;
  if (seen && plane) {
    if (opaque) seenFloors_.push_back(item.model);
    const float lowest = item.model[3].y - 0.5f * (std::abs(item.model[0].y) + std::abs(item.model[2].y));
    view.groundY = std::min(view.groundY, lowest);
  }
  if (!seen && !mayCast) return;
  const Sphere sphere = WorldSphere(item.model, bounds);
  const bool inLight = mayCast && MayBeVisible(lightViewProj_ * item.model, bounds);
  const bool caster = inLight && !TinyFromAfar(sphere, view.eye);
  // In the map a caster is as many texels across as its shadow.
  const int casterLod = inLight ? ChooseLod(2.0f * sphere.radius / shadowTexelMetres_, kShadowTexelsPerCell) : 0;
  const std::uint64_t key = inLight ? CasterKey(id, casterLod, glm::value_ptr(item.model)) : 0;
  if (inLight) presentKeys_.push_back(key);
  if (!seen && !caster) return;
  const MeshInstance instance = MakeInstance(item.model, item.color);
  // A faded shelf and its goods are as far as when opaque: the same level of detail.
  const int lod = seen ? ScreenLod(sphere, view.viewProj, view.pixelsAtUnitDepth) : 0;
  if (seen && !opaque) lists_[id].translucent[lod].push_back(instance);
  if (seen && opaque) {
    lists_[id].opaque[lod].push_back(instance);
    lists_[id].nearest = std::min(lists_[id].nearest, (view.viewProj * glm::vec4(sphere.centre, 1.0f)).w);
  }
  if (caster) lists_[id].casters[casterLod].push_back({instance, key, sphere.centre, sphere.radius, true});
}

void SceneRenderer::FindShadowsInView(const SceneSnapshot& scene, const Mat4& viewProj, float groundY) {
  // No floor in view: the shadows may fall anywhere below.
  if (groundY == std::numeric_limits<float>::max()) groundY = -std::numeric_limits<float>::max();
  for (auto& l : lists_)
    for (auto& casters : l.casters)
      for (auto& c : casters)
        c.shadowInView = ShadowMayFallInView(viewProj, c.centre, c.radius, scene.light.towardLight, groundY);
}

bool SceneRenderer::ShadowMapStillHolds() {
  casterKey_.clear();
  const float* light = glm::value_ptr(lightViewProj_);
  casterKey_.insert(casterKey_.end(), light, light + 16);
  for (int id = 0; id < static_cast<int>(lists_.size()); ++id)
    for (int lod = 0; lod < kLodLevels; ++lod) {
      const auto& casters = lists_[id].casters[lod];
      if (casters.empty()) continue;
      casterKey_.push_back(static_cast<float>(id * kLodLevels + lod));
      casterKey_.push_back(static_cast<float>(casters.size()));
      for (const auto& c : casters) {
        casterKey_.insert(casterKey_.end(), c.instance.model, c.instance.model + 16);
        casterKey_.push_back(c.shadowInView ? 1.0f : 0.0f);
      }
    }
  const bool same = shadowMapValid_ && casterKey_ == lastCasterKey_;
  std::swap(casterKey_, lastCasterKey_);
  return same;
}

void SceneRenderer::DrawShadowMap(bool lightMoved) {
  // Nothing that throws a shadow has moved, nor has the light's box: the map is as drawn.
  if (ShadowMapStillHolds()) return;
  shadowMapValid_ = true;
  casterKeys_.clear();
  for (int id = 0; id < static_cast<int>(lists_.size()); ++id)
    for (int lod = 0; lod < kLodLevels; ++lod)
      for (const auto& c : lists_[id].casters[lod]) casterKeys_.push_back(c.key);
  const bool redrawStill = shadowLayers_.Update(casterKeys_, presentKeys_, lightMoved);
  glUseProgram(shadowShader_.id());
  glUniformMatrix4fv(shadowViewProj_, 1, GL_FALSE, glm::value_ptr(lightViewProj_));
  // Only the faces turned from the light (outward faces wind counter-clockwise in its view):
  // a closed solid's far side casts the same shadow at half the pixels, and lit faces never
  // meet their own depth. The slope-scaled offset keeps the far side out of its own shadow.
  glEnable(GL_CULL_FACE);
  glFrontFace(GL_CCW);
  glCullFace(GL_FRONT);
  glDisable(GL_BLEND);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(1.5f, 3.0f);
  // The casters at rest are drawn only when their layer changes; the moving ones over a
  // copy of it every frame.
  if (redrawStill) {
    shadowMap_->Begin(ShadowMap::Layer::Still);
    DrawCasters(true);
    shadowMap_->End();
  }
  shadowMap_->Begin(ShadowMap::Layer::OverStill);
  DrawCasters(false);
  shadowMap_->End();
  glDisable(GL_POLYGON_OFFSET_FILL);
  glDisable(GL_CULL_FACE);
}

void SceneRenderer::DrawCasters(bool still) {
  for (int id = 0; id < static_cast<int>(lists_.size()); ++id)
    for (int lod = 0; lod < kLodLevels; ++lod) {
      casterSubset_.clear();
      for (const auto& c : lists_[id].casters[lod])
        if (shadowLayers_.IsStill(c.key) == still && (still || c.shadowInView))
          casterSubset_.push_back(c.instance);
      if (casterSubset_.empty()) continue;
      meshes_.UploadInstances(id, casterSubset_);
      GpuMesh& mesh = meshes_.Get(id);
      glBindVertexArray(mesh.vao);
      // Depth has no material: neighbouring batches go in one call.
      const auto& batches = mesh.lods[lod];
      for (std::size_t b = 0; b < batches.size();) {
        if (mesh.materials[batches[b].material].blend || batches[b].indexCount == 0) {
          ++b;
          continue;
        }
        const bool open = mesh.materials[batches[b].material].doubleSided;
        if (open) glDisable(GL_CULL_FACE);
        else glEnable(GL_CULL_FACE);
        const std::uint32_t first = batches[b].firstIndex;
        std::uint32_t end = first + batches[b].indexCount;
        for (++b; b < batches.size() && batches[b].firstIndex == end && !mesh.materials[batches[b].material].blend &&
                  mesh.materials[batches[b].material].doubleSided == open;
             ++b)
          end += batches[b].indexCount;
        glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(end - first), GL_UNSIGNED_INT,
                                reinterpret_cast<void*>(static_cast<std::uintptr_t>(first) * 4),
                                static_cast<GLsizei>(casterSubset_.size()));
        ++stats_.drawCalls;
      }
      stats_.shadowCasters += static_cast<int>(casterSubset_.size());
    }
}

void SceneRenderer::DrawBatches(int id, int lod, GLsizei instances, bool blended, bool all) {
  GpuMesh& mesh = meshes_.Get(id);
  glBindVertexArray(mesh.vao);
  const auto& batches = mesh.lods[lod];
  for (std::size_t b = 0; b < batches.size();) {
    const GpuMaterial& material = mesh.materials[batches[b].material];
    if ((!all && material.blend != blended) || batches[b].indexCount == 0) {
      ++b;
      continue;
    }
    const std::uint32_t first = batches[b].firstIndex;
    std::uint32_t end = first + batches[b].indexCount;
    for (++b; b < batches.size() && batches[b].firstIndex == end && SameLook(mesh.materials[batches[b].material], material);
         ++b)
      end += batches[b].indexCount;
    if (material.doubleSided) glDisable(GL_CULL_FACE);
    else glEnable(GL_CULL_FACE);
    const MeshUniforms& u = meshPrograms_.Use(shadowedView_, material.textured);
    glUniform4f(u.baseColor, material.baseColor.r, material.baseColor.g, material.baseColor.b,
                material.baseColor.a);
    glBindTexture(GL_TEXTURE_2D, material.texture);
    glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(end - first), GL_UNSIGNED_INT,
                            reinterpret_cast<void*>(static_cast<std::uintptr_t>(first) * 4), instances);
    ++stats_.drawCalls;
    stats_.triangles += static_cast<long long>((end - first) / 3) * instances;
  }
}

void SceneRenderer::DrawOpaque(int id, bool blended) {
  for (int lod = 0; lod < kLodLevels; ++lod) {
    const auto& opaque = lists_[id].opaque[lod];
    if (opaque.empty()) continue;
    meshes_.UploadInstances(id, opaque);
    DrawBatches(id, lod, static_cast<GLsizei>(opaque.size()), blended, false);
  }
}

void SceneRenderer::SetMeshUniforms(const SceneSnapshot& scene, const Camera& camera) {
  const auto& light = scene.light;
  const Atmosphere& air = camera.atmosphere;
  const Mat4 viewProj = camera.ViewProjectionMatrix();
  shadowedView_ = shadowCamera_ == &camera;
  // Maps clip space -1..1 to texture space 0..1.
  const Mat4 bias = glm::translate(Mat4(1.0f), Vec3(0.5f)) * glm::scale(Mat4(1.0f), Vec3(0.5f));
  const Mat4 shadowMatrix = bias * lightViewProj_;
  const float range = std::max(air.fogEnd - air.fogStart, 0.01f);
  meshPrograms_.ForEach([&](const MeshUniforms& u) {
    glUniformMatrix4fv(u.viewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
    glUniform3fv(u.lightDir, 1, glm::value_ptr(light.towardLight));
    glUniform3f(u.lightColor, light.color.r, light.color.g, light.color.b);
    glUniform3f(u.skyAmbient, light.ambient.r, light.ambient.g, light.ambient.b);
    glUniform3f(u.groundAmbient, light.groundAmbient.r, light.groundAmbient.g, light.groundAmbient.b);
    glUniform3f(u.fogColor, air.fogColor.r, air.fogColor.g, air.fogColor.b);
    glUniform3f(u.fog, air.fogStart, 1.0f / range, air.fog ? 1.0f : 0.0f);
    glUniform1i(u.texture, 0);
    glUniform1i(u.shadowMap, 1);
    if (!shadowedView_) return;
    glUniformMatrix4fv(u.shadowMatrix, 1, GL_FALSE, glm::value_ptr(shadowMatrix));
    glUniform1f(u.shadowStrength, std::clamp(light.shadowStrength, 0.0f, 1.0f));
    glUniform1f(u.shadowTexel, 1.0f / static_cast<float>(shadowMap_->size()));
    glUniform1f(u.shadowNormalOffset, 1.5f * shadowTexelMetres_);
  });
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, shadowedView_ ? shadowMap_->texture() : 0);
  glActiveTexture(GL_TEXTURE0);
}

void SceneRenderer::Draw(const SceneSnapshot& scene, const Camera& camera) {
  const bool castNow = shadowMap_ && scene.light.shadows && scene.light.shadowStrength > 0 && !shadowCamera_ &&
                       !camera.drawOverUi;
  // The light's box first: the casters are culled against it. It stays while the view
  // stays inside it, so that the casters at rest keep their place in the map.
  bool lightMoved = false;
  if (castNow) {
    const auto& light = scene.light;
    if (!lightHeld_ || light.towardLight != heldToward_ || light.shadowDistance != heldDistance_ ||
        !ShadowMap::Covers(lightViewProj_, camera, light.shadowDistance)) {
      lightViewProj_ = ShadowMap::Fit(camera, light.towardLight, light.shadowDistance, shadowMap_->size(),
                                      shadowTexelMetres_, kShadowMargin);
      lightHeld_ = true;
      heldToward_ = light.towardLight;
      heldDistance_ = light.shadowDistance;
      lightMoved = true;
    }
  }
  SortInstances(scene, camera, castNow);
  if (castNow) {
    DrawShadowMap(lightMoved);
    shadowCamera_ = &camera;
  }
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  // Meshes wind outwards (right-handed cross product); seen through our left-handed view
  // that is clockwise on screen.
  glFrontFace(GL_CW);
  glCullFace(GL_BACK);
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);

  SetMeshUniforms(scene, camera);
  const int count = static_cast<int>(lists_.size());
  // Near meshes first, floors last: what is hidden then fails the depth test before it is
  // shaded, which is most of the cost of a pixel on a software rasteriser.
  drawOrder_.clear();
  for (int id = 0; id < count; ++id)
    if (lists_[id].nearest < std::numeric_limits<float>::max()) drawOrder_.push_back(id);
  const int plane = GpuMeshes::ShapeId(MeshShape::Plane);
  std::stable_sort(drawOrder_.begin(), drawOrder_.end(), [&](int a, int b) {
    if ((a == plane) != (b == plane)) return b == plane;
    return lists_[a].nearest < lists_[b].nearest;
  });
  for (int id : drawOrder_) DrawOpaque(id, false);
  if (camera.clearFlags == CameraClear::SolidColor && camera.atmosphere.sky && SkyMayShow(camera)) DrawSky(camera);

  meshPrograms_.Forget();  // the sky's program is current
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  for (int id = 0; id < count; ++id) {
    const auto& translucent = lists_[id].translucent;
    // Blending materials of opaque instances: their instances go up again (rare: only
    // models with glass or the like).
    bool hasBlended = false;
    for (const auto& m : meshes_.Get(id).materials) hasBlended |= m.blend;
    if (hasBlended) DrawOpaque(id, true);
    for (int lod = 0; lod < kLodLevels; ++lod) {
      if (translucent[lod].empty()) continue;
      meshes_.UploadInstances(id, translucent[lod]);
      DrawBatches(id, lod, static_cast<GLsizei>(translucent[lod].size()), true, true);
    }
  }

  glDisable(GL_CULL_FACE);
  DrawLines(scene, camera);

  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glBindVertexArray(0);
}

void SceneRenderer::DrawModelAlone(const ModelData& model, const Mat4& viewProj, Vec3 eye) {
  const int id = meshes_.ModelId(model);
  const Vec3 towardLight = glm::normalize(eye - (model.boundsMin + model.boundsMax) * 0.5f + Vec3(0, 1, 0) * 0.5f *
                                                    glm::length(model.boundsMax - model.boundsMin));
  shadowedView_ = false;
  meshPrograms_.ForEach([&](const MeshUniforms& u) {
    glUniformMatrix4fv(u.viewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
    glUniform3fv(u.lightDir, 1, glm::value_ptr(towardLight));
    glUniform3f(u.lightColor, 0.6f, 0.6f, 0.6f);
    glUniform3f(u.skyAmbient, 0.5f, 0.5f, 0.52f);
    glUniform3f(u.groundAmbient, 0.34f, 0.33f, 0.32f);
    glUniform3f(u.fog, 0, 1, 0);
    glUniform1i(u.texture, 0);
  });
  glActiveTexture(GL_TEXTURE0);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glFrontFace(GL_CW);
  glCullFace(GL_BACK);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  meshes_.UploadInstances(id, {MakeInstance(Mat4(1.0f), Color::White())});
  DrawBatches(id, 0, 1, false, false);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  DrawBatches(id, 0, 1, true, false);
  glDisable(GL_BLEND);
  glBindVertexArray(0);
}

bool SceneRenderer::SkyMayShow(const Camera& camera) const {
  // Looking down on a floor that fills the view (the store from above), a sky pass would
  // test every pixel's depth for none.
  const Mat4 inverse = glm::inverse(camera.ViewProjectionMatrix());
  for (const Mat4& floor : seenFloors_)
    if (PlaneFillsView(inverse, floor)) return false;
  return true;
}

void SceneRenderer::DrawSky(const Camera& camera) {
  const Atmosphere& air = camera.atmosphere;
  Mat4 inverse = glm::inverse(camera.ViewProjectionMatrix());
  Vec3 eye = camera.transform().position();
  glUseProgram(skyShader_.id());
  glUniformMatrix4fv(sky_.inverseViewProj, 1, GL_FALSE, glm::value_ptr(inverse));
  glUniform3fv(sky_.cameraPos, 1, glm::value_ptr(eye));
  glUniform3f(sky_.top, air.skyTop.r, air.skyTop.g, air.skyTop.b);
  glUniform3f(sky_.horizon, air.skyHorizon.r, air.skyHorizon.g, air.skyHorizon.b);
  glUniform3f(sky_.bottom, air.skyBottom.r, air.skyBottom.g, air.skyBottom.b);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glBindVertexArray(skyVao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  ++stats_.drawCalls;
}

void SceneRenderer::DrawLines(const SceneSnapshot& scene, const Camera& camera) {
  lineVertices_.clear();
  Vec3 eye = camera.transform().position();
  auto push = [this](const Vec3& p, const Color& c) {
    lineVertices_.insert(lineVertices_.end(), {p.x, p.y, p.z, c.r, c.g, c.b, c.a});
  };
  for (const auto& line : scene.lines) {
    if (!camera.DrawsLayer(line.layer)) continue;
    for (std::size_t i = 0; i + 1 < line.points.size(); ++i) {
      Vec3 a = line.points[i], b = line.points[i + 1];
      Vec3 along = b - a;
      Vec3 side = glm::cross(along, eye - (a + b) * 0.5f);
      float len = glm::length(side);
      if (glm::length(along) < 1e-6f || len < 1e-6f) continue;
      side *= line.width * 0.5f / len;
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
  glDepthMask(GL_TRUE);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(lineVertices_.size() / 7));
  ++stats_.drawCalls;
}

}  // namespace engine::render_detail
