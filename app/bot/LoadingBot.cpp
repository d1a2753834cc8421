/*
 * Works as a step machine that queues touches frame by frame: Choose picks an entry and leads to
 * Scroll or Press, Scroll returns to Choose, and Press runs on through Rise, Carry, Hover and Rest
 * back to Choose. BeforeFrame counts frames_ up before it looks at the step, and each timed step
 * is entered with the count at 0, so its first frame sees 1. from_, to_ and at_ hand the finger's
 * path from one step to the next. At the end of Rise, DropPoint picks a place in the world and
 * projects it to the pixel Carry heads for.
 */
#include "app/bot/LoadingBot.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/loading/DropItemUI.h"
#include "game/loading/TruckCarrier.h"

using engine::Vec2;
using engine::Vec3;
using Velmora::Orvel::Scripts::ItemList;

namespace {

// Steps are timed in frames, not seconds. From touch down to lift a hold takes 4 + 10 + 4 = 18
// frames.
constexpr int kRiseFrames = 4;
constexpr int kCarryFrames = 10;
constexpr int kHoverFrames = 4;
constexpr int kRestFrames = 12;
constexpr int kScrollFrames = 6;
constexpr int kMaxScrollTries = 4;  // then the entry is pressed where it shows
constexpr float kAboveList = 60;  // pixels above the list's top where a hold surely begins
// How far from the walls the bot keeps its drops, beyond half the held goods' width: the
// sideways scatter of a hold's column and a little more.
constexpr float kWallMargin = 0.7f;
// Spots it looks at before each drop; it drops where the pile is lowest, as a player who
// spreads the load would.
constexpr int kSpotsLookedAt = 6;

engine::UiRect RectOf(const engine::SceneObject& object) {
  auto* rect = object.GetComponent<engine::RectTransform>();
  return rect ? rect->WorldRect() : engine::UiRect{};
}

}  // namespace

LoadingBot::LoadingBot(engine::World& world, bool miss, int fingerId) : world_(world), miss_(miss), finger_(fingerId), random_(engine::Random::seed() ^ 0x5eed1u) {}

ItemList* LoadingBot::List() {
  if (!list_) list_ = world_.FindObjectOfType<ItemList>();
  return list_.get();
}

void LoadingBot::MoveTo(Vec2 p) {
  world_.Service<engine::Input>().scripted().TouchMove(finger_, p);
  at_ = p;
}

void LoadingBot::Choose(ItemList& list) {
  const auto entries = list.shownEntries();
  // The step stays Choose here, so the list is asked again every frame and finished_ falls back to
  // false if entries appear.
  if (entries.empty()) {
    finished_ = true;
    return;
  }
  finished_ = false;
  auto* entry = entries[static_cast<std::size_t>(random_.Range(0, static_cast<int>(entries.size())))];
  const engine::UiRect view = RectOf(list.sceneObject());
  const engine::UiRect r = RectOf(entry->sceneObject());
  const bool hidden = r.x < view.x || r.xMax() > view.xMax();
  // The count runs over successive draws, which may land on different entries, and goes back to 0
  // only when one is pressed.
  if (hidden && scrollTries_ < kMaxScrollTries) {
    ++scrollTries_;
    // A sideways drag along the list brings it towards the middle.
    const float dx = std::clamp(view.centerX() - r.centerX(), -view.width * 0.45f, view.width * 0.45f);
    // The drag is centred on the view. With a view 800 wide centred at 500 and an entry at 900, dx
    // is -400 clamped to -360, so the finger goes from 680 to 320. The next line stretches shorter
    // drags to at least 40 pixels.
    from_ = {view.centerX() - dx * 0.5f, view.y + view.height * 0.5f};
    to_ = {from_.x + (dx < 0 ? std::min(dx, -40.0f) : std::max(dx, 40.0f)), from_.y};
    world_.Service<engine::Input>().scripted().TouchDown(finger_, from_);
    down_ = true;
    at_ = from_;
    ++scrolls_;
    step_ = Step::Scroll;
    return;
  }
  scrollTries_ = 0;
  at_ = {r.centerX(), r.centerY()};
  step_ = Step::Press;
}

std::optional<Vec2> LoadingBot::DropPoint(bool beside) {
  auto* carrier = world_.FindObjectOfType<Velmora::Orvel::Scripts::TruckCarrier>();
  auto* volume = carrier ? carrier->sceneObject().GetComponent<engine::BoxCollider>() : nullptr;
  engine::Camera* camera = engine::Camera::Main(world_);
  if (!volume || !camera) return std::nullopt;
  const auto& tr = carrier->transform();
  const Vec3 half = volume->size.value() * 0.5f;
  const float v = random_.Range(-0.35f, 0.35f) * half.z;
  Vec3 world;
  if (beside) {
    // On the ground, a few units off the side the camera looks at.
    const float off = half.x + random_.Range(2.5f, 4.0f);
    const Vec3 a = tr.TransformPoint(volume->center.value() + Vec3{off, -half.y, v});
    const Vec3 b = tr.TransformPoint(volume->center.value() + Vec3{-off, -half.y, v});
    const Vec3 eye = camera->transform().position();
    world = glm::distance(a, eye) < glm::distance(b, eye) ? a : b;
    if (auto* truckRoot = carrier->sceneObject().parent()) world.y = truckRoot->transform().position().y;
  } else {
    world = LowestSpot(tr, volume->center.value(), half, HeldWidth());
  }
  const Vec3 screen = camera->WorldToScreenPoint(world);
  // A point behind the camera has no usable pixel. Rise then falls back to a fixed place on the
  // screen.
  if (screen.z <= 0) return std::nullopt;
  return Vec2{screen.x, screen.y};
}

// Falls back to 1 when the selected row, its prefab or the prefab's box can't be found, so
// LowestSpot still has a width to work with.
float LoadingBot::HeldWidth() {
  ItemList* list = List();
  const Velmora::Orvel::GoodItemConfig* row = nullptr;
  if (!list || !list->config || !list->config->TryGetConfig(list->selected, row) || !row->prefab) return 1;
  auto* box = row->prefab->GetComponent<engine::BoxCollider>();
  if (!box) return 1;
  const Vec3 size = box->size.value() * row->prefab->transform().lossyScale();
  return std::max(size.x, size.z);
}

engine::Vec3 LoadingBot::LowestSpot(const engine::Transform& volume, const Vec3& centre, const Vec3& half,
                                    float heldWidth) {
  auto& physics = world_.Service<engine::PhysicsWorld>();
  const float room = heldWidth * 0.5f + kWallMargin;
  // For goods 1 wide, room is 0.5 + 0.7 = 1.2: a half width of 2 leaves 0.8 either side of the
  // centre. Goods too wide for the bed give a span of 0, which means the middle line.
  const float spanX = std::max(0.0f, half.x - room), spanZ = std::max(0.0f, half.z - room);
  Vec3 best{0, 0, 0};
  float lowest = std::numeric_limits<float>::infinity();
  for (int i = 0; i < kSpotsLookedAt; ++i) {
    const float u = random_.Range(-spanX, spanX);
    const float v = random_.Range(-spanZ, spanZ);
    const Vec3 floor = volume.TransformPoint(centre + Vec3{u, -half.y + 0.1f, v});
    const Vec3 top = volume.TransformPoint(centre + Vec3{u, half.y, v});
    // What lies there, seen from above: the floor or the pile on it.
    float height = floor.y;
    // The ray runs 0.2 past a point raised 0.1 above the volume's bottom, so it can still meet the
    // bed itself when nothing lies on it.
    if (auto hit = physics.Raycast(engine::Ray{top, glm::normalize(floor - top)}, glm::distance(top, floor) + 0.2f))
      height = hit->point.y;
    if (height < lowest) lowest = height, best = floor;
  }
  return best;
}

void LoadingBot::BeforeFrame() {
  auto& input = world_.Service<engine::Input>().scripted();
  ItemList* list = List();
  if (!list) return;
  ++frames_;
  switch (step_) {
    case Step::Choose:
      frames_ = 0;
      Choose(*list);
      return;
    case Step::Scroll: {
      const float f = std::min(1.0f, static_cast<float>(frames_) / kScrollFrames);
      // Frames 1 to 6 move the finger, the sixth exactly onto to_; the lift follows on frame 7.
      if (frames_ <= kScrollFrames) {
        MoveTo(from_ + (to_ - from_) * f);
        return;
      }
      input.TouchUp(finger_);
      down_ = false;
      step_ = Step::Choose;
      return;
    }
    case Step::Press:
      input.TouchDown(finger_, at_);
      down_ = true;
      from_ = at_;
      frames_ = 0;
      step_ = Step::Rise;
      return;
    case Step::Rise: {
      const engine::UiRect view = RectOf(list->sceneObject());
      const float top = std::max(view.yMax(), list->ListHeight()) + kAboveList;
      // from_ stays at the pressed point for the whole rise, so each frame adds a quarter of the
      // way straight up.
      MoveTo({from_.x, from_.y + (top - from_.y) * static_cast<float>(frames_) / kRiseFrames});
      if (frames_ < kRiseFrames) return;
      // holds_ counts finished holds, so with miss_ set the 4th, 8th and 12th go beside the truck.
      const bool beside = miss_ && (holds_ + 1) % 4 == 0;
      const auto& ui = world_.Service<engine::UiSystem>();
      Vec2 target = DropPoint(beside).value_or(Vec2{ui.screenWidth() * 0.5f, ui.screenHeight() * 0.6f});
      // A target lower on the screen than this would carry the goods back over the list.
      target.y = std::max(target.y, top);
      from_ = at_;
      to_ = target;
      frames_ = 0;
      step_ = Step::Carry;
      return;
    }
    case Step::Carry:
      MoveTo(from_ + (to_ - from_) * (static_cast<float>(frames_) / kCarryFrames));
      if (frames_ >= kCarryFrames) frames_ = 0, step_ = Step::Hover;
      return;
    case Step::Hover:
      // Asks for the picture one frame before the lift. holds_ goes up at the lift, so the first
      // three holds are 0 to 2 here and 1 to 3 in Rest.
      if (frames_ == kHoverFrames - 1 && holds_ < 3) cue_ = true;
      if (frames_ < kHoverFrames) return;  // held still: the goods hover over the spot
      input.TouchUp(finger_);
      down_ = false;
      ++holds_;
      frames_ = 0;
      step_ = Step::Rest;
      return;
    case Step::Rest:
      if (frames_ == kRestFrames && holds_ <= 3) cue_ = true;  // the labels are up
      if (frames_ >= kRestFrames) step_ = Step::Choose;
      return;
  }
}
