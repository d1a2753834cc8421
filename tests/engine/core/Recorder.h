/*
 * Turns the order of component callbacks into a list of strings that a test can compare.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/core/World.h"

// A component that appends "<name>.<callback>" to a shared list in every callback.
class Recorder : public engine::Component {
  ENGINE_COMPONENT(Recorder)
 public:
  Recorder(std::vector<std::string>* log, std::string name) : log_(log), name_(std::move(name)) {}
  void OnCreate() override { Add("create"); }
  void OnEnable() override { Add("enable"); }
  void OnDisable() override { Add("disable"); }
  void OnFirstFrame() override { Add("first"); }
  void OnUpdate() override { Add("update"); }
  void OnAfterUpdate() override { Add("after"); }
  void OnPhysicsStep() override { Add("physics"); }
  void OnDestroy() override { Add("destroy"); }

 private:
  void Add(const char* what) { log_->push_back(name_ + "." + what); }
  // Owned by the test, which must keep it alive until the component has ended, as OnDestroy writes
  // to it too. It is not checked for null, so null works only where no callback runs, as inside a
  // template.
  std::vector<std::string>* log_;
  std::string name_;
};
