#pragma once
// A headless world with one scripted component that runs a step of test code inside a
// frame's update stage, before the hub's own update.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "game/framework/EventMessage.h"
#include "game/framework/GlobalEventHandler.h"

namespace spine_test {

class Driver : public engine::Component {
  ENGINE_COMPONENT(Driver)
 public:
  std::function<void()> during;
  void OnUpdate() override {
    if (auto fn = std::exchange(during, {})) fn();
  }
};

// A listener that writes "<name>.<method>@<frame>:<message>" for every delivery.
class Ear : public engine::Component {
  ENGINE_COMPONENT(Ear)
 public:
  Ear(std::vector<std::string>* log, std::string name) : log_(log), name_(std::move(name)) {}
  void OnA(const Velmora::Orvel::Scripts::EventMessagePtr& m) { Note("A", m); }
  void OnB(const Velmora::Orvel::Scripts::EventMessagePtr& m) { Note("B", m); }
  std::function<void(const Velmora::Orvel::Scripts::EventMessagePtr&)> alsoOnA;
  std::vector<Velmora::Orvel::Scripts::EventMessage*> received;

 private:
  void Note(const char* method, const Velmora::Orvel::Scripts::EventMessagePtr& m) {
    received.push_back(m.get());
    std::string text = m && m->data.has_value() ? std::to_string(std::any_cast<int>(m->data)) : "-";
    log_->push_back(name_ + "." + method + "@" + std::to_string(world().clock().frameCount()) + ":" + text);
    if (alsoOnA && std::string(method) == "A") alsoOnA(m);
  }
  std::vector<std::string>* log_;
  std::string name_;
};

class HubFixture : public testing::Test {
 protected:
  using Hub = Velmora::common::GlobalEventHandler;
  using Evt = Velmora::common::GlobalEvt;
  using Cb = Velmora::Orvel::Scripts::EventCallback;

  void SetUp() override {
    // The hub is made at scene load, as the game's flow controller makes it.
    world.RegisterScene("hub", [](engine::World& w) {
      w.CreateObject("driver")->AddComponent<Driver>();
      Hub::instance();
    });
    world.LoadScene("hub");
    driver = world.FindObjectOfType<Driver>();
  }

  // One frame; `fn` runs during its update stage.
  void Frame(std::function<void()> fn = {}) {
    driver->during = std::move(fn);
    world.Step(dt);
  }
  Ear* MakeEar(const std::string& name) { return world.CreateObject(name)->AddComponent<Ear>(&log, name); }
  static Velmora::Orvel::Scripts::EventMessagePtr Msg(int value) {
    return std::make_shared<Velmora::Orvel::Scripts::EventMessage>(value);
  }
  std::uint64_t frame() { return world.clock().frameCount(); }
  std::string At(std::uint64_t f) { return "@" + std::to_string(f); }

  std::vector<std::string> log;  // outlives the world
  engine::World world;
  Driver* driver = nullptr;
  double dt = 1.0 / 60.0;
};

}  // namespace spine_test
