#pragma once
// Draws the UI's draw list and the 3D labels with Dear ImGui's background draw list, in
// passes between the camera passes. Keeps the font atlas covering every character seen.
#include <epoxy/gl.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/GlyphSet.h"

struct ImGuiContext;
struct ImFont;

namespace engine {

class Camera;
struct SceneSnapshot;
struct UiDrawList;

namespace render_detail {

class UiRenderer {
 public:
  UiRenderer() = default;
  ~UiRenderer();
  UiRenderer(const UiRenderer&) = delete;
  UiRenderer& operator=(const UiRenderer&) = delete;

  bool Init(std::string& error);
  // Before any pass of a frame: grows the font atlas when new characters appear.
  void PrepareFonts(const UiDrawList* ui, const SceneSnapshot& scene);

  void BeginPass(int width, int height);
  void AddUi(const UiDrawList& list);
  void AddLabels(const SceneSnapshot& scene, const Camera& camera);
  void EndPass();

  const GlyphSet& glyphs() const { return glyphs_; }
  int atlasBuilds() const { return atlasBuilds_; }

 private:
  void BuildAtlas();
  GLuint SpriteTexture(const std::string& path);
  void AddAlignedText(const std::string& text, float fontSize, float left, float top, float width, float height,
                      int hAlign, int vAlign, bool wrap, unsigned color);

  ImGuiContext* context_ = nullptr;
  bool backendReady_ = false;
  ImFont* font_ = nullptr;
  std::shared_ptr<std::vector<unsigned char>> fontData_;
  GlyphSet glyphs_;
  std::vector<unsigned short> ranges_;
  bool atlasDirty_ = true;
  int atlasBuilds_ = 0;
  int width_ = 0, height_ = 0;
  std::unordered_map<std::string, GLuint> sprites_;  // 0 = failed to load
};

}  // namespace render_detail
}  // namespace engine
