#include "engine/render/UiRenderer.h"

#include <backends/imgui_impl_opengl3.h>
#include <fmt/format.h>
#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>

#include "engine/core/Transform.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/SceneSnapshot.h"
#include "engine/render/Sprite.h"
#include "engine/ui/UiDrawList.h"

namespace engine::render_detail {

namespace {

constexpr const char* kCjkFontPath = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
constexpr int kCjkSimplifiedChinese = 2;  // face index inside the collection
constexpr float kBakedPixelSize = 40.0f;  // larger texts scale up from this

// The font file is large: read it once per process and share it.
std::shared_ptr<std::vector<unsigned char>> LoadFontFile() {
  static std::weak_ptr<std::vector<unsigned char>> cache;
  if (auto data = cache.lock()) return data;
  std::ifstream in(kCjkFontPath, std::ios::binary | std::ios::ate);
  if (!in) return nullptr;
  const std::streamsize size = in.tellg();
  if (size <= 0) return nullptr;
  auto data = std::make_shared<std::vector<unsigned char>>(static_cast<std::size_t>(size));
  in.seekg(0);
  if (!in.read(reinterpret_cast<char*>(data->data()), size)) return nullptr;
  cache = data;
  return data;
}

ImU32 ToImColor(float r, float g, float b, float a) {
  auto c = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  return IM_COL32(c(r), c(g), c(b), c(a));
}

}  // namespace

UiRenderer::~UiRenderer() {
  if (!context_) return;
  ImGui::SetCurrentContext(context_);
  for (auto& [path, texture] : sprites_)
    if (texture) glDeleteTextures(1, &texture);
  if (backendReady_) ImGui_ImplOpenGL3_Shutdown();
  ImGui::DestroyContext(context_);
}

bool UiRenderer::Init(std::string& error) {
  IMGUI_CHECKVERSION();
  context_ = ImGui::CreateContext();
  ImGui::SetCurrentContext(context_);
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;
  io.LogFilename = nullptr;
  fontData_ = LoadFontFile();
  if (!fontData_) Log::Warning(fmt::format("CJK font {} not found: texts use the built-in font", kCjkFontPath));
  if (!ImGui_ImplOpenGL3_Init(epoxy_is_desktop_gl() ? "#version 330 core" : "#version 300 es")) {
    error = "UI backend could not start";
    return false;
  }
  backendReady_ = true;
  BuildAtlas();
  return true;
}

void UiRenderer::BuildAtlas() {
  ImGuiIO& io = ImGui::GetIO();
  io.Fonts->Clear();
  if (fontData_) {
    ranges_ = glyphs_.Ranges();
    ImFontConfig config;
    config.FontNo = kCjkSimplifiedChinese;
    config.FontDataOwnedByAtlas = false;  // the buffer is shared and reused on rebuilds
    config.OversampleH = 1;
    config.OversampleV = 1;
    font_ = io.Fonts->AddFontFromMemoryTTF(fontData_->data(), static_cast<int>(fontData_->size()), kBakedPixelSize,
                                           &config, ranges_.data());
  }
  if (!font_ || !fontData_) {
    ImFontConfig config;
    config.SizePixels = kBakedPixelSize;
    font_ = io.Fonts->AddFontDefault(&config);
  }
  io.Fonts->Build();
  if (backendReady_) {
    ImGui_ImplOpenGL3_DestroyFontsTexture();
    ImGui_ImplOpenGL3_CreateFontsTexture();
  }
  atlasDirty_ = false;
  ++atlasBuilds_;
}

void UiRenderer::PrepareFonts(const UiDrawList* ui, const SceneSnapshot& scene) {
  ImGui::SetCurrentContext(context_);
  if (ui)
    for (const auto& cmd : ui->commands)
      if (cmd.kind == UiDrawKind::Text) atlasDirty_ |= glyphs_.AddText(cmd.text);
  for (const auto& label : scene.labels) atlasDirty_ |= glyphs_.AddText(label.text);
  if (atlasDirty_ && fontData_) BuildAtlas();
  atlasDirty_ = false;
}

void UiRenderer::BeginPass(int width, int height) {
  ImGui::SetCurrentContext(context_);
  width_ = width;
  height_ = height;
  ImGuiIO& io = ImGui::GetIO();
  io.DisplaySize = ImVec2(static_cast<float>(width), static_cast<float>(height));
  io.DisplayFramebufferScale = ImVec2(1, 1);
  io.DeltaTime = 1.0f / 60.0f;
  ImGui_ImplOpenGL3_NewFrame();
  ImGui::NewFrame();
}

void UiRenderer::EndPass() {
  ImGui::Render();
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

GLuint UiRenderer::SpriteTexture(const std::string& path) {
  if (auto it = sprites_.find(path); it != sprites_.end()) return it->second;
  GLuint texture = 0;
  auto sprite = Sprite::Load(path);  // logs its own failure, once: the result is cached
  if (sprite && sprite->width() > 0) {
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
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

void UiRenderer::AddAlignedText(const std::string& text, float fontSize, float left, float top, float width,
                                float height, int hAlign, int vAlign, bool wrap, unsigned color) {
  if (text.empty() || fontSize <= 0) return;
  ImDrawList* dl = ImGui::GetBackgroundDrawList();
  const float scale = fontSize / font_->FontSize;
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
        const char* cut = font_->CalcWordWrapPositionA(scale, s, lineEnd, width);
        if (cut <= s) cut = s + 1;  // a single glyph wider than the rect still advances
        lines.push_back({s, cut});
        s = cut;
        while (s < lineEnd && *s == ' ') ++s;
      }
    } else {
      lines.push_back({s, lineEnd});
    }
    s = lineEnd + 1;
  }
  if (!text.empty() && text.back() == '\n') lines.push_back({end, end});

  const float lineHeight = fontSize;
  const float blockHeight = lineHeight * static_cast<float>(lines.size());
  float y = vAlign == static_cast<int>(UiVerticalAlign::Top)      ? top
            : vAlign == static_cast<int>(UiVerticalAlign::Middle) ? top + (height - blockHeight) * 0.5f
                                                                   : top + height - blockHeight;
  for (const auto& line : lines) {
    float lineWidth = font_->CalcTextSizeA(fontSize, FLT_MAX, 0.0f, line.begin, line.end).x;
    float x = hAlign == static_cast<int>(UiHorizontalAlign::Left)     ? left
              : hAlign == static_cast<int>(UiHorizontalAlign::Center) ? left + (width - lineWidth) * 0.5f
                                                                       : left + width - lineWidth;
    if (line.end > line.begin) dl->AddText(font_, fontSize, ImVec2(x, y), color, line.begin, line.end);
    y += lineHeight;
  }
}

void UiRenderer::AddUi(const UiDrawList& list) {
  ImDrawList* dl = ImGui::GetBackgroundDrawList();
  // The list may be laid out for another size than the surface; scale it to fit.
  const float sx = list.screenWidth > 0 ? width_ / list.screenWidth : 1.0f;
  const float sy = list.screenHeight > 0 ? height_ / list.screenHeight : 1.0f;
  for (const auto& cmd : list.commands) {
    // Draw lists are bottom-left based; ImGui is top-left based.
    float left = cmd.rect.x * sx;
    float right = cmd.rect.xMax() * sx;
    float top = height_ - cmd.rect.yMax() * sy;
    float bottom = height_ - cmd.rect.y * sy;
    ImU32 color = ToImColor(cmd.color.r, cmd.color.g, cmd.color.b, cmd.color.a);
    if (cmd.clipped)
      dl->PushClipRect(ImVec2(cmd.clip.x * sx, height_ - cmd.clip.yMax() * sy),
                       ImVec2(cmd.clip.xMax() * sx, height_ - cmd.clip.y * sy), true);
    switch (cmd.kind) {
      case UiDrawKind::Rect: dl->AddRectFilled(ImVec2(left, top), ImVec2(right, bottom), color); break;
      case UiDrawKind::Image: {
        GLuint texture = cmd.sprite.empty() ? 0 : SpriteTexture(cmd.sprite);
        if (texture)
          dl->AddImage(reinterpret_cast<ImTextureID>(static_cast<std::intptr_t>(texture)), ImVec2(left, top),
                       ImVec2(right, bottom), ImVec2(0, 0), ImVec2(1, 1), color);
        else
          dl->AddRectFilled(ImVec2(left, top), ImVec2(right, bottom), color);
        break;
      }
      case UiDrawKind::Text:
        AddAlignedText(cmd.text, cmd.fontSize * sy, left, top, right - left, bottom - top, static_cast<int>(cmd.hAlign),
                       static_cast<int>(cmd.vAlign), cmd.wrap, color);
        break;
    }
    if (cmd.clipped) dl->PopClipRect();
  }
}

void UiRenderer::AddLabels(const SceneSnapshot& scene, const Camera& camera) {
  const float tanHalf = camera.TanHalfFov();
  for (const auto& label : scene.labels) {
    if (!camera.DrawsLayer(label.layer)) continue;
    Vec3 screen = camera.WorldToScreenPoint(label.position);
    if (screen.z <= camera.nearClipPlane || screen.z > camera.farClipPlane) continue;
    float pixels = label.size * height_ / (2.0f * tanHalf * screen.z);
    if (pixels < 1.0f) continue;
    pixels = std::min(pixels, 400.0f);
    float x = screen.x, y = height_ - screen.y;
    AddAlignedText(label.text, pixels, x - 2000.0f, y - 2000.0f, 4000.0f, 4000.0f,
                   static_cast<int>(UiHorizontalAlign::Center), static_cast<int>(UiVerticalAlign::Middle), false,
                   ToImColor(label.color.r, label.color.g, label.color.b, label.color.a));
  }
}

}  // namespace engine::render_detail
