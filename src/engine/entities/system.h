/// A piece of logic that a loop runs in phases, and the ordered list that runs many. A system overrides the phases it
/// needs. It is an `Object`, so its listeners and subscriptions can end with it.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/object.h"

namespace ember {

class Collector;

class System : public Object {
 public:
  /// Once, before the first pass.
  virtual void Initialize() {}
  /// In every pass. A system that keeps this one, which does nothing, is not called for it again.
  virtual void Execute();
  /// In every pass, after all systems of the loop have executed. Likewise left out while it does nothing.
  virtual void Cleanup();
  /// Once, when the loop ends.
  virtual void TearDown() {}

  /// Switches reactive systems on and off; the others run regardless.
  virtual void SetReacting(bool /*isReacting*/) {}
  /// The collector without whose entities `Execute` does nothing, if there is one.
  virtual Collector* Trigger() { return nullptr; }

 private:
  friend class SystemList;

  static constexpr std::uint8_t kExecutes = 1;
  static constexpr std::uint8_t kCleansUp = 2;

  /// The steps that are known to do nothing, found as the base's are first called.
  std::uint8_t _idleSteps = 0;
};

/// Runs each phase of its systems in the order in which they were added. An error ends only the step of the system that
/// raised it. Lists nest.
///
/// A system with a `Trigger` is passed over in `Execute` while its collector has gathered nothing since its last turn,
/// without being looked at: a loop of many resting systems then costs a tick a few words instead of a visit to each.
/// So is one that has no `Execute` of its own, in `Execute`, and one that has no `Cleanup`, in `Cleanup`.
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
  /// Bit `position % 64` of word `position / 64` stands for the system at that position.
  using Bits = std::vector<std::uint64_t>;

  template <class Step>
  void RunEach(const char* phase, Step step);
  /// Copies what the system was found to do nothing in, so that it is not visited for that step again.
  void NoteIdleSteps(std::size_t position, const System& system);

  /// The systems that `Execute` calls: those without a trigger, and those whose trigger has gathered something since
  /// their last turn. Before the systems, whose collectors may still gather while the list is being destroyed.
  Bits _due;
  Bits _hasTrigger;
  /// Those whose own `Execute` is not known to do nothing.
  Bits _executes;
  /// Those whose own `Cleanup` is not known to do nothing.
  Bits _cleansUp;
  std::vector<std::unique_ptr<System>> _systems;
};

}  // namespace ember
