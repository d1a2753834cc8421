#pragma once
// What the shopping floor needs to know of the game flow, which sits above it: whether
// the shopping phase is being played. The flow controller on "Canvas" answers it.
class IPlayPhase {
 public:
  virtual bool IsGamePlaying() const = 0;

 protected:
  ~IPlayPhase() = default;
};
