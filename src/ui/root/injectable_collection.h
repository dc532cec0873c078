/// Injects a whole tree of views at once. A scene's loop holds one.
#pragma once

#include <vector>

#include "foundation/injectable_behavour.h"

namespace ember {

/// A view that registers itself, and does so again when the one that took its place has gone with its scene.
class IReinjectable {
 public:
  virtual void Reinject() = 0;

 protected:
  ~IReinjectable() = default;
};

class InjectableCollection final : public InjectableBehavour, public IReinjectable {
 public:
  void Reinject() override;
  void Describe(Fields& fields) override;

 private:
  void OnCreate() override { Gather(); }
  void OnInject() override;
  /// Once, on creation or on an injection that comes before it.
  void Gather();

  /// Takes all that are at or below its node, in place of those listed.
  bool _autoGrab = true;
  std::vector<Ref<InjectableBehavour>> _injectableBehavours;
  std::vector<Ref<IReinjectable>> _reInjectables;
  bool _hasGathered = false;
};

}  // namespace ember
