/// A piece of logic that a loop runs in phases, and the ordered list that runs many. A system overrides the phases it
/// needs. It is an `Object`, so its listeners and subscriptions can end with it.
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "engine/core/object.h"

namespace ember {

class System : public Object {
 public:
  /// Once, before the first pass.
  virtual void Initialize() {}
  /// In every pass.
  virtual void Execute() {}
  /// In every pass, after all systems of the loop have executed.
  virtual void Cleanup() {}
  /// Once, when the loop ends.
  virtual void TearDown() {}

  /// Switches reactive systems on and off; the others run regardless.
  virtual void SetReacting(bool /*isReacting*/) {}
};

/// Runs each phase of its systems in the order in which they were added. An error ends only the step of the system that
/// raised it. Lists nest.
class SystemList : public System {
 public:
  template <class T, class... Args>
  T& Add(Args&&... args) {
    return static_cast<T&>(Add(std::make_unique<T>(std::forward<Args>(args)...)));
  }
  System& Add(std::unique_ptr<System> system);

  void Initialize() override;
  void Execute() override;
  void Cleanup() override;
  void TearDown() override;
  void SetReacting(bool isReacting) override;

 private:
  template <class Step>
  void RunEach(const char* phase, Step step);

  std::vector<std::unique_ptr<System>> _systems;
};

}  // namespace ember
