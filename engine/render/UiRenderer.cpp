/*
 * Draws the UI list and the world labels through an ImGui context of its own, with a font atlas
 * that grows to fit the texts it meets. In a frame PrepareFonts comes first: it notes the sizes
 * and characters wanted and may rebuild the atlas, which replaces the fonts and so must not happen
 * inside a pass. A pass is then BeginPass, AddUi or AddLabels as needed, and EndPass, which issues
 * the GL calls. Font sizes are grouped in buckets, and a text whose bucket is not baked yet
 * borrows a close one. Sprite textures load on first use and stay until destruction.
 */
#include "engine/render/UiRenderer.h"

#include <backends/imgui_impl_opengl3.h>
#include <fmt/format.h>
#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <cstdlib>
#include <fstream>

#include "engine/core/Transform.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/FontCheck.h"
#include "engine/render/ModelIcons.h"
#include "engine/render/SceneSnapshot.h"
#include "engine/render/Sprite.h"
#include "engine/ui/UiDrawList.h"

namespace engine::render_detail {

namespace {

#ifdef __EMSCRIPTEN__
// The browser build packs a cut of the font with only the game's own characters.
constexpr const char* kCjkFontPath = "/fonts/cjk-subset.otf";
constexpr int kCjkSimplifiedChinese = 0;
#else
constexpr const char* kCjkFontPath = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
constexpr int kCjkSimplifiedChinese = 2;  // face index inside the collection
#endif
constexpr float kLargestLabel = 400.0f;  // pixels; nearer labels stop growing
constexpr int kFramesBetweenBuilds = 300;  // at most this often for sizes alone (5 s at 60 fps)

// The system's font, or the one SUPERMARKET_FONT names (trying another font, or a damaged one).
const char* FontPath() {
  const char* path = std::getenv("SUPERMARKET_FONT");
  return path && *path ? path : kCjkFontPath;
}

// The font file is large: read it once per process and share it. Nothing, with the reason
// in `problem`, when it is missing or would not be safe to rasterise.
std::shared_ptr<std::vector<unsigned char>> LoadFontFile(std::string& problem) {
  // Weak, so the bytes go when the last renderer holding them goes, and a later call reads the
  // file again. Failures are not remembered.
  static std::weak_ptr<std::vector<unsigned char>> cache;
  if (auto data = cache.lock()) return data;
  problem = "not found";
  std::ifstream in(FontPath(), std::ios::binary | std::ios::ate);
  if (!in) return nullptr;
  const std::streamsize size = in.tellg();
  // A failed tellg gives -1, which must be caught before the cast to unsigned; the upper limit
  // holds before any memory is allocated.
  if (size < 0 || static_cast<std::uint64_t>(size) > kMaxFontBytes) {
    problem = "damaged: larger than a font can be";
    return nullptr;
  }
  auto data = std::make_shared<std::vector<unsigned char>>(static_cast<std::size_t>(size));
  in.seekg(0);
  if (!in.read(reinterpret_cast<char*>(data->data()), size)) return nullptr;
  // Checks the same face index that BuildAtlas will ask for, before the rasteriser sees the bytes.
  // An empty answer means the font passed.
  if (problem = CheckFont(data->data(), data->size(), kCjkSimplifiedChinese); !problem.empty()) {
    problem = "damaged: " + problem;
    return nullptr;
  }
  cache = data;
  return data;
}

// Channels are clamped, then rounded to the nearest byte: 0.5 becomes 128 and 1.7 becomes 255.
ImU32 ToImColor(float r, float g, float b, float a) {
  auto c = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  return IM_COL32(c(r), c(g), c(b), c(a));
}

}  // namespace

// Needs the GL context still current, since it deletes textures. The backend keeps its state in
// the ImGui context, so it shuts down before that context is destroyed.
UiRenderer::~UiRenderer() {
  if (!context_) return;
  ImGui::SetCurrentContext(context_);
  for (auto& [path, texture] : sprites_)
    if (texture) glDeleteTextures(1, &texture);
  if (backendReady_) ImGui_ImplOpenGL3_Shutdown();
  ImGui::DestroyContext(context_);
}

// A missing or damaged font only costs a warning; a backend that cannot start is a failure. After
// a failure the ImGui context stays for the destructor, which skips the backend because
// backendReady_ is still false.
bool UiRenderer::Init(std::string& error) {
  IMGUI_CHECKVERSION();
  context_ = ImGui::CreateContext();
  ImGui::SetCurrentContext(context_);
  ImGuiIO& io = ImGui::GetIO();
  // Null names keep ImGui from writing its settings and log files.
  io.IniFilename = nullptr;
  io.LogFilename = nullptr;
  std::string problem;
  fontData_ = LoadFontFile(problem);
  if (!fontData_)
    Log::Warning(fmt::format("CJK font {} {}: texts use the built-in font", Log::Printable(FontPath()), problem));
  if (!ImGui_ImplOpenGL3_Init(ContextIsGlEs() ? "#version 300 es" : "#version 330 core")) {
    error = "UI backend could not start";
    return false;
  }
  // Set before BuildAtlas, which uploads the font texture only when the backend is ready.
  backendReady_ = true;
  BuildAtlas();
  return true;
}

// Bakes every size in buckets_ again from nothing. Clearing the atlas frees its fonts, so the
// pointers in fonts_ are dropped with it and any ImFont obtained earlier is invalid afterwards.
void UiRenderer::BuildAtlas() {
  ImGuiIO& io = ImGui::GetIO();
  io.Fonts->Clear();
  fonts_.clear();
  ranges_.clear();
  // At least one size must exist: FontFor falls back on some entry of fonts_ and would step back
  // from the end of an empty map.
  if (buckets_.sets().empty()) buckets_.Add(FontBuckets::BucketFor(16), "");
  for (const auto& [size, glyphs] : buckets_.sets()) {
    ImFont* font = nullptr;
    if (fontData_) {
      // A reference into the map: its entries do not move as further sizes are inserted, so the
      // pointer given to the atlas below stays valid through Build.
      auto& ranges = ranges_[size] = glyphs.Ranges();
      ImFontConfig config;
      config.FontNo = kCjkSimplifiedChinese;
      config.FontDataOwnedByAtlas = false;  // the buffer is shared and reused on rebuilds
      // One sample per pixel each way. Oversampling enlarges the glyphs in the atlas, which a big
      // character set at several sizes would pay for many times.
      config.OversampleH = 1;
      config.OversampleV = 1;
      font = io.Fonts->AddFontFromMemoryTTF(fontData_->data(), static_cast<int>(fontData_->size()),
                                            static_cast<float>(size), &config, ranges.data());
    }
    // The built-in font fills in at the same size, so every baked size has an entry in fonts_ and
    // the at() in FontFor finds it.
    if (!font) {
      ImFontConfig config;
      config.SizePixels = static_cast<float>(size);
      font = io.Fonts->AddFontDefault(&config);
    }
    fonts_[size] = font;
  }
  io.Fonts->Build();
  if (backendReady_) {
    // The old texture shows the previous atlas, whose glyph coordinates no longer apply.
    ImGui_ImplOpenGL3_DestroyFontsTexture();
    ImGui_ImplOpenGL3_CreateFontsTexture();
  }
  // A copy, because buckets_ goes on growing between builds while baked_ must keep telling what
  // the atlas really contains.
  baked_ = buckets_.sets();
  atlasDirty_ = false;
  atlasUrgent_ = false;
  framesSinceBuild_ = 0;
  ++atlasBuilds_;
}

namespace {
// Control characters such as newlines need no glyph, and the 16-bit ranges cannot name characters
// above 0xffff. Counting either as missing would rule out every size for the text.
bool Holds(const GlyphSet& set, const std::string& text) {
  for (std::size_t pos = 0; pos < text.size();) {
    char32_t cp = GlyphSet::Decode(text, pos);
    if (cp >= 0x20 && cp <= 0xffff && !set.Contains(cp)) return false;
  }
  return true;
}
// Stand-ins are kept close in size: down to 0.6 of it (scaled up, it blurs a little until
// its own size is baked) or up to two and a half times larger (scaled down, it stays sharp).
bool CloseInSize(int baked, int wanted) { return baked * 10 >= wanted * 6 && baked * 10 <= wanted * 25; }
}  // namespace

// For bucket 20, any baked size from 12 to 50 that holds the whole text will do.
bool UiRenderer::Baked(int bucket, const std::string& text) const {
  for (const auto& [size, set] : baked_)
    if (CloseInSize(size, bucket) && Holds(set, text)) return true;
  return false;
}

// Looks only at what is baked, so the font may differ in size from `pixels`; callers pass their
// own size when drawing and ImGui scales the glyphs.
ImFont* UiRenderer::FontFor(float pixels, const std::string& text) const {
  const int wanted = FontBuckets::BucketFor(pixels);
  ImFont* best = nullptr;
  int bestDistance = 1 << 30;
  for (const auto& [size, set] : baked_) {
    if (!CloseInSize(size, wanted) || !Holds(set, text)) continue;
    // Larger sizes first among equals: scaled down stays sharper than scaled up.
    const int distance = size >= wanted ? size - wanted : 2 * (wanted - size);
    // A smaller size counts its distance twice: for a wanted 20, a baked 26 scores 6 and a baked
    // 16 scores 8, so 26 wins.
    if (distance < bestDistance) {
      bestDistance = distance;
      best = fonts_.at(size);
    }
  }
  if (best) return best;
  // No close size has all the characters: take the next size up, or the largest if the wanted one
  // is beyond them all. BuildAtlas leaves fonts_ with at least one entry, so stepping back is
  // valid.
  auto it = fonts_.lower_bound(wanted);
  if (it == fonts_.end()) --it;
  return it->second;
}

// At depth z the view is 2 * tanHalf * z world units high, and the label takes its share of the
// surface's height: size 0.5 at depth 10 with tanHalf 0.5 on 1080 pixels gives 54. Uses height_,
// so PrepareFonts or BeginPass must have run.
float UiRenderer::LabelPixels(const Vec3& position, float size, const Camera& camera) const {
  Vec3 screen = camera.WorldToScreenPoint(position);
  if (screen.z <= camera.nearClipPlane || screen.z > camera.farClipPlane) return 0;
  const float tanHalf = camera.TanHalfFov();
  float pixels = size * static_cast<float>(height_) / (2.0f * tanHalf * screen.z);
  // Under one pixel counts as not drawn, so such a label adds no font size either.
  return pixels < 1.0f ? 0 : std::min(pixels, kLargestLabel);
}

// Makes this renderer's context current first, because BuildAtlas works on whichever context ImGui
// has current.
void UiRenderer::PrepareFonts(const UiDrawList* ui, const SceneSnapshot& scene, int width, int height) {
  ImGui::SetCurrentContext(context_);
  width_ = width;
  height_ = height;
  if (ui) {
    // The same scale that AddUi applies, so the bucket noted here is the one FontFor looks for.
    const float sy = ui->screenHeight > 0 && height_ > 0 ? height_ / ui->screenHeight : 1.0f;
    for (const auto& cmd : ui->commands)
      if (cmd.kind == UiDrawKind::Text) NoteText(FontBuckets::BucketFor(cmd.fontSize * sy), cmd.text);
  }
  for (const auto& label : scene.labels)
    for (const Camera* camera : scene.cameras) {
      // A label is noted once for each camera that draws it, since its pixel size depends on its
      // depth in that view.
      if (!camera->DrawsLayer(label.layer)) continue;
      if (float pixels = LabelPixels(label.position, label.size, *camera); pixels > 0)
        NoteText(FontBuckets::BucketFor(pixels), label.text);
    }
  // A rebuild bakes every size again: a text whose size is not baked yet is drawn from a
  // close size meanwhile, and the sizes wait to be baked together, unless no close size
  // has its characters.
  ++framesSinceBuild_;
  // An urgent build happens in this same frame, before the passes, so new characters already show
  // in it.
  if (atlasDirty_ && (atlasUrgent_ || framesSinceBuild_ >= kFramesBetweenBuilds)) BuildAtlas();
}

// Add reports whether the text brought anything new to its bucket; a text seen before at that size
// ends here, which keeps the per-frame cost low.
void UiRenderer::NoteText(int bucket, const std::string& text) {
  if (!buckets_.Add(bucket, text)) return;
  atlasDirty_ = true;
  // Asks what is baked, not buckets_, which already includes this text. Once urgent, the flag
  // stays until the rebuild and the search is skipped.
  if (!atlasUrgent_ && !Baked(bucket, text)) atlasUrgent_ = true;
}

// Opens an ImGui frame that EndPass must close before the next pass begins. The size given here is
// also what AddUi and AddLabels use to flip and scale.
void UiRenderer::BeginPass(int width, int height) {
  ImGui::SetCurrentContext(context_);
  width_ = width;
  height_ = height;
  ImGuiIO& io = ImGui::GetIO();
  io.DisplaySize = ImVec2(static_cast<float>(width), static_cast<float>(height));
  io.DisplayFramebufferScale = ImVec2(1, 1);
  // ImGui requires a positive frame time; nothing drawn here animates by it, so a fixed value
  // does.
  io.DeltaTime = 1.0f / 60.0f;
  ImGui_ImplOpenGL3_NewFrame();
  ImGui::NewFrame();
}

// Render closes the frame and gathers the draw data, which is then drawn into the framebuffer
// bound at this moment.
void UiRenderer::EndPass() {
  ImGui::Render();
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

// Returns 0 for an image that failed to load, which AddUi draws as a plain rectangle.
GLuint UiRenderer::SpriteTexture(const std::string& path) {
  if (auto it = sprites_.find(path); it != sprites_.end()) return it->second;
  GLuint texture = 0;
  auto sprite = Sprite::Load(path);  // logs its own failure, once: the result is cached
  if (sprite && sprite->width() > 0) {
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // There are no mipmaps, and GL's default minifying filter needs them: without this the texture
    // would be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, sprite->width(), sprite->height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 sprite->pixels().data());
  }
  sprites_.emplace(path, texture);
  return texture;
}

// Draws back to front: shadow, outline, then the text itself, so the fill covers the inner part of
// the outline.
void UiRenderer::AddStyledLine(ImFont* font, float fontSize, float x, float y, const char* begin, const char* end,
                               const TextStyle& style) {
  ImDrawList* dl = ImGui::GetBackgroundDrawList();
  // Whole pixels: a glyph baked at its size stays sharp only where it lands on the grid.
  x = std::round(x);
  y = std::round(y);
  if (style.dropShadow) {
    // The shadow moves further out with the font size and the outline: at 32 pixels with an
    // outline of 2 it is 2 + 1 = 3 pixels.
    const float d = std::max(1.0f, std::round(fontSize * 0.06f)) + std::round(style.outlineWidth * 0.5f);
    // The shadow takes 45 percent of the text's alpha, so it fades with the text: 255 gives 114.
    const ImU32 alpha = (style.color >> IM_COL32_A_SHIFT) & 0xff;
    dl->AddText(font, fontSize, ImVec2(x + d, y + d), IM_COL32(0, 0, 0, alpha * 45 / 100), begin, end);
  }
  if (style.outlineWidth > 0) {
    // Copies around a circle; more of them as the outline widens, so it has no gaps.
    const float r = style.outlineWidth;
    // Eight copies at radius 1.5 lie about 1.15 pixels apart; sixteen at radius 3 keep nearly the
    // same spacing.
    const int steps = r <= 1.5f ? 8 : 16;
    for (int i = 0; i < steps; ++i) {
      const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(steps);
      dl->AddText(font, fontSize, ImVec2(x + r * std::cos(a), y + r * std::sin(a)), style.outlineColor, begin, end);
    }
  }
  dl->AddText(font, fontSize, ImVec2(x, y), style.color, begin, end);
}

// Splits the text into lines first, because the block's height must be known before the first line
// can be placed. The lines point into `text` and copy nothing.
void UiRenderer::AddAlignedText(const std::string& text, float fontSize, float left, float top, float width,
                                float height, int hAlign, int vAlign, bool wrap, const TextStyle& style) {
  if (text.empty() || fontSize <= 0) return;
  ImFont* font = FontFor(fontSize, text);
  // The wrap call wants a factor on the baked size, not pixels: 30 pixels from a font baked at 20
  // is 1.5.
  const float scale = fontSize / font->FontSize;
  struct Line {
    const char* begin;
    const char* end;
  };
  std::vector<Line> lines;
  const char* s = text.data();
  const char* end = s + text.size();
  while (s < end) {
    const char* lineEnd = static_cast<const char*>(std::memchr(s, '\n', end - s));
    if (!lineEnd) lineEnd = end;
    if (wrap && width > 0) {
      while (s < lineEnd) {
        const char* cut = font->CalcWordWrapPositionA(scale, s, lineEnd, width);
        if (cut <= s) cut = s + 1;  // a single glyph wider than the rect still advances
        lines.push_back({s, cut});
        s = cut;
        while (s < lineEnd && *s == ' ') ++s;
      }
    } else {
      lines.push_back({s, lineEnd});
    }
    // Steps over the newline, or past the end after the last line, which ends the loop.
    s = lineEnd + 1;
  }
  // The loop stops at a final newline without a line after it. "a\n" thus counts as two lines, and
  // the empty one still takes its height in the alignment.
  if (!text.empty() && text.back() == '\n') lines.push_back({end, end});

  const float lineHeight = fontSize;
  const float blockHeight = lineHeight * static_cast<float>(lines.size());
  // Two lines of 20 in a rect 100 high start 30 below its top when centred. A block taller than
  // the rect spills over evenly at both ends.
  float y = vAlign == static_cast<int>(UiVerticalAlign::Top)      ? top
            : vAlign == static_cast<int>(UiVerticalAlign::Middle) ? top + (height - blockHeight) * 0.5f
                                                                   : top + height - blockHeight;
  for (const auto& line : lines) {
    // Measured line by line, so each is aligned by its own width.
    float lineWidth = font->CalcTextSizeA(fontSize, FLT_MAX, 0.0f, line.begin, line.end).x;
    float x = hAlign == static_cast<int>(UiHorizontalAlign::Left)     ? left
              : hAlign == static_cast<int>(UiHorizontalAlign::Center) ? left + (width - lineWidth) * 0.5f
                                                                       : left + width - lineWidth;
    // An empty line draws nothing but still moves y down.
    if (line.end > line.begin) AddStyledLine(font, fontSize, x, y, line.begin, line.end, style);
    y += lineHeight;
  }
}

// Commands are drawn in list order, so later ones cover earlier ones.
void UiRenderer::AddUi(const UiDrawList& list) {
  ImDrawList* dl = ImGui::GetBackgroundDrawList();
  // The list may be laid out for another size than the surface; scale it to fit.
  const float sx = list.screenWidth > 0 ? width_ / list.screenWidth : 1.0f;
  const float sy = list.screenHeight > 0 ? height_ / list.screenHeight : 1.0f;
  for (const auto& cmd : list.commands) {
    // Draw lists are bottom-left based; ImGui is top-left based.
    float left = cmd.rect.x * sx;
    float right = cmd.rect.xMax() * sx;
    // The flip swaps the edges: with a surface 1080 high and a scale of 2, a rect from y 10 to 30
    // gets its top at 1020 and its bottom at 1060.
    float top = height_ - cmd.rect.yMax() * sy;
    float bottom = height_ - cmd.rect.y * sy;
    ImU32 color = ToImColor(cmd.color.r, cmd.color.g, cmd.color.b, cmd.color.a);
    if (cmd.clipped)
      dl->PushClipRect(ImVec2(cmd.clip.x * sx, height_ - cmd.clip.yMax() * sy),
                       ImVec2(cmd.clip.xMax() * sx, height_ - cmd.clip.y * sy), true);
    switch (cmd.kind) {
      case UiDrawKind::Rect: dl->AddRectFilled(ImVec2(left, top), ImVec2(right, bottom), color); break;
      case UiDrawKind::Image: {
        // An icon is rendered bottom row first: its texture coordinates run upwards.
        if (GLuint icon = icons_ && !cmd.model.empty() ? icons_->Get(cmd.model) : 0) {
          dl->AddImage(reinterpret_cast<ImTextureID>(static_cast<std::intptr_t>(icon)), ImVec2(left, top),
                       ImVec2(right, bottom), ImVec2(0, 1), ImVec2(1, 0), color);
          break;
        }
        // Without a model icon the sprite is tried; with no sprite either, or one that failed to
        // load, the rect is filled with the command's colour.
        GLuint texture = cmd.sprite.empty() ? 0 : SpriteTexture(cmd.sprite);
        if (texture)
          dl->AddImage(reinterpret_cast<ImTextureID>(static_cast<std::intptr_t>(texture)), ImVec2(left, top),
                       ImVec2(right, bottom), ImVec2(0, 0), ImVec2(1, 1), color);
        else
          dl->AddRectFilled(ImVec2(left, top), ImVec2(right, bottom), color);
        break;
      }
      case UiDrawKind::Text: {
        const UiColor& o = cmd.outlineColor;
        // The outline scales by sy like the font size, so it keeps its proportion to the glyphs.
        TextStyle style{color, cmd.outlineWidth * sy, ToImColor(o.r, o.g, o.b, o.a), cmd.dropShadow};
        AddAlignedText(cmd.text, cmd.fontSize * sy, left, top, right - left, bottom - top, static_cast<int>(cmd.hAlign),
                       static_cast<int>(cmd.vAlign), cmd.wrap, style);
        break;
      }
    }
    // The breaks above leave only the switch, so each pushed clip rect is popped here and cannot
    // affect the next command.
    if (cmd.clipped) dl->PopClipRect();
  }
}

// Works for one camera and belongs in a pass of that camera's surface, since the size and the flip
// of y use height_.
void UiRenderer::AddLabels(const SceneSnapshot& scene, const Camera& camera) {
  for (const auto& label : scene.labels) {
    if (!camera.DrawsLayer(label.layer)) continue;
    const float pixels = LabelPixels(label.position, label.size, camera);
    if (pixels <= 0) continue;
    Vec3 screen = camera.WorldToScreenPoint(label.position);
    float x = screen.x, y = height_ - screen.y;
    const Color& c = label.color;
    const Color& o = label.outlineColor;
    // The outline's alpha is multiplied by the text's, so fading the label's colour fades both.
    TextStyle style{ToImColor(c.r, c.g, c.b, c.a), label.outlineWidth, ToImColor(o.r, o.g, o.b, o.a * c.a),
                    label.dropShadow};
    // The box is centred on the label's point and so is the text in it: x - 2000 + (4000 - w) / 2
    // is x - w / 2. With no wrapping or clipping, the box's size does not limit the text.
    AddAlignedText(label.text, pixels, x - 2000.0f, y - 2000.0f, 4000.0f, 4000.0f,
                   static_cast<int>(UiHorizontalAlign::Center), static_cast<int>(UiVerticalAlign::Middle), false,
                   style);
  }
}

}  // namespace engine::render_detail
