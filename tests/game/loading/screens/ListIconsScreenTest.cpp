// The goods list with 3D icons, drawn offscreen: the entries' models show on the list,
// over the UI, through a camera of the "3DUI" layer. Set LOADING_SCREENS_DIR to keep the
// picture.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "../LoadingFixture.h"
#include "engine/render/Display.h"
#include "engine/render/MeshRenderer.h"
#include "game/scene/ModelOverUi.h"
#include "support/Png.h"

namespace loading_test {
namespace {

using test_support::Png;

// (x, y) with the origin at the bottom-left, as the UI places things.
Png Read(const std::string& path) { return test_support::ReadPng(path, Png::Origin::Bottom); }

class ListIcons : public LoadingFixture {
 protected:
  void SetUp() override {
    LoadingFixture::SetUp();
    // Pure colours, so that each model is told apart on the picture.
    catalogue.rows[0].look.color = engine::Color::Red();
    catalogue.rows[1].look.color = engine::Color::FromBytes(0, 255, 0);
    catalogue.rows[2].look.color = engine::Color::FromBytes(0, 0, 255);
    Load([this](engine::World& w) {
      camera->cullingMask = engine::kAllLayers & ~engine::Layers::Bit(SceneLayers::kModelUi);
      auto* ui = w.CreateObject("UI Camera");
      ui->transform().SetPosition({0, 500, 0});
      uiCamera = ui->AddComponent<engine::Camera>();
      uiCamera->cullingMask = engine::Layers::Bit(SceneLayers::kModelUi);
      uiCamera->clearFlags = engine::CameraClear::DepthOnly;
      uiCamera->drawOverUi = true;
      uiCamera->depth = 1;
      // Each entry's place for its model over its card follows the UI camera.
      auto* drop = list->templateUI->GetComponent<DropItemUI>();
      drop->modelRoot->sceneObject().AddComponent<ModelOverUi>()->camera = uiCamera;
      drop->modelScale = 60;
    });
    // The icons draw their rows' pure colours rather than the kinds' packaged models.
    for (std::size_t i = 0; i < 3; ++i)
      for (auto* mesh : config->configs[i].icon3d->GetComponents<engine::MeshRenderer>()) {
        mesh->model.clear();
        mesh->color = catalogue.rows[i].look.color;
      }
    display = engine::Display::Open(world, engine::DisplayOptions{.offscreen = true});
    if (!display) GTEST_SKIP() << "no offscreen GL context can be made on this machine";
    const char* keep = std::getenv("LOADING_SCREENS_DIR");
    dir = keep ? std::filesystem::path(keep)
               : std::filesystem::temp_directory_path() / ("loading-screens-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
  }
  void TearDown() override {
    display.reset();
    if (!std::getenv("LOADING_SCREENS_DIR")) std::filesystem::remove_all(dir);
  }

  engine::Camera* uiCamera = nullptr;
  std::unique_ptr<engine::Display> display;
  std::filesystem::path dir;
};

TEST_F(ListIcons, EachEntryShowsItsKindsModelOverTheList) {
  // The entries' other presentation: filled with models instead of sprites.
  auto goods = std::make_shared<ItemList::GoodsList>(
      ItemList::GoodsList{{GoodItemType::Cola, 1}, {GoodItemType::Chips1, 2}, {GoodItemType::Cube, 3}});
  list->SetGoodsData(goods);
  list->itemRender = [this, goods](DropItemUI& entry, std::int32_t i) {
    const auto& d = (*goods)[static_cast<std::size_t>(i)];
    entry.SetIcon3d(d.count, d.type, config->GetGoodsConfig(d.type)->icon3d.get());
  };
  // The 2D fill gave the entries their kinds; a model is only made for a new kind.
  for (auto* entry : list->shownEntries()) entry->type = GoodItemType::None;
  list->SetItemCount(3);
  for (auto* entry : list->shownEntries()) ASSERT_NE(entry->shownModel(), nullptr);
  Step();
  const auto path = (dir / "list-icons.png").string();
  ASSERT_TRUE(display->DrawAndSaveNow(path));
  const Png png = Read(path);
  ASSERT_EQ(png.width, 1280);
  // The strongest channel at each entry's centre is its model's colour.
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const engine::Vec2 c = EntryCentre(static_cast<std::size_t>(i));
    const unsigned char* p = png.At(static_cast<int>(c.x), static_cast<int>(c.y));
    const int strongest = p[0] >= p[1] && p[0] >= p[2] ? 0 : (p[1] >= p[2] ? 1 : 2);
    EXPECT_EQ(strongest, i) << int(p[0]) << "," << int(p[1]) << "," << int(p[2]);
    EXPECT_LT(p[(i + 1) % 3], 90) << "not the white card";
  }
}

}  // namespace
}  // namespace loading_test
