/// A behaviour that needs the contexts. A scene's loop injects those that its scene lists; whoever makes one later
/// injects it.
#pragma once

#include <string>

#include "engine/scene/behaviour.h"

namespace ember {

class Contexts;

class InjectableBehavour : public Behaviour {
 public:
  /// May be repeated, and runs `OnInject` each time.
  void Inject(Contexts& contexts) {
    _contexts = &contexts;
    OnInject();
  }

  /// The popup that it is a part of is closed for good.
  virtual void Kill() {}

  /// A popup's parts put its name in front of their own.
  void SetPrefixName(std::string prefix) { _prefix = std::move(prefix); }
  const std::string& GetPrefix() const { return _prefix; }

 protected:
  virtual void OnInject() {}

  /// Null until injected.
  Contexts* _contexts = nullptr;

 private:
  std::string _prefix;
};

}  // namespace ember
