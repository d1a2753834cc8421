#pragma once
// Draws the UI's draw list and the 3D labels with Dear ImGui's background draw list, in
// passes between the camera passes. Keeps the font atlas covering every character seen.
#include "engine/render/GlApi.h"

#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/FontBuckets.h"

struct ImGuiContext;
struct ImFont;

namespace engine {

class Camera;
struct SceneSnapshot;
struct UiDrawList;

namespace render_detail {

class ModelIcons;

class UiRenderer {
 public:
  UiRenderer() = default;
  ~UiRenderer();
  UiRenderer(const UiRenderer&) = delete;
  UiRenderer& operator=(const UiRenderer&) = delete;

  bool Init(std::string& error);
  // Before any pass of a frame: grows the font atlas when new characters appear.
  // Label sizes depend on the surface's height.
  void PrepareFonts(const UiDrawList* ui, const SceneSnapshot& scene, int width, int height);

  void BeginPass(int width, int height);
  void AddUi(const UiDrawList& list);
  void AddLabels(const SceneSnapshot& scene, const Camera& camera);
  void EndPass();

  int atlasBuilds() const { return atlasBuilds_; }
  // Where images of models get their icons; without one they draw as their sprite would.
  void SetModelIcons(ModelIcons* icons) { icons_ = icons; }

  // How a text is drawn besides its colour.
  struct TextStyle {
    unsigned color = 0;
    float outlineWidth = 0;  // pixels
    unsigned outlineColor = 0;
    bool dropShadow = false;
  };

 private:
  void BuildAtlas();
  // The baked font to draw `text` at `pixels` with: its own size when baked with every
  // character of the text, else the nearest close size that has them all.
  ImFont* FontFor(float pixels, const std::string& text) const;
  // Whether a baked size close to `bucket` holds every character of the text.
  bool Baked(int bucket, const std::string& text) const;
  void NoteText(int bucket, const std::string& text);
  GLuint SpriteTexture(const std::string& path);
  void AddAlignedText(const std::string& text, float fontSize, float left, float top, float width, float height,
                      int hAlign, int vAlign, bool wrap, const TextStyle& style);
  void AddStyledLine(ImFont* font, float fontSize, float x, float y, const char* begin, const char* end,
                     const TextStyle& style);
  // The pixel height of a 3D label through a camera; 0 when it is not drawn.
  float LabelPixels(const Vec3& position, float size, const Camera& camera) const;

  ImGuiContext* context_ = nullptr;
  bool backendReady_ = false;
  std::shared_ptr<std::vector<unsigned char>> fontData_;
  FontBuckets buckets_;
  std::map<int, ImFont*> fonts_;  // by baked size
  std::map<int, std::vector<unsigned short>> ranges_;  // the atlas keeps pointers into these
  bool atlasDirty_ = true;
  bool atlasUrgent_ = false;  // a text has characters no baked size holds
  int framesSinceBuild_ = 0;
  std::map<int, GlyphSet> baked_;  // what the atlas holds, by size
  int atlasBuilds_ = 0;
  int width_ = 0, height_ = 0;
  std::unordered_map<std::string, GLuint> sprites_;  // 0 = failed to load
  ModelIcons* icons_ = nullptr;
};

}  // namespace render_detail
}  // namespace engine
