/// The base of a scene behaviour of which one instance is the main one: `Project`, the audio assistant, the profile
/// assistant. `Main()` is the instance constructed last in this run. It is not cleared when its scene goes, so it
/// answers null once that instance has been destroyed, until the next scene's instance takes its place.
#pragma once

#include "engine/core/ref.h"
#include "engine/core/run_local.h"
#include "engine/scene/behaviour.h"

namespace ember {

template <class T>
class SceneAssistant : public Behaviour {
 public:
  /// The live main instance, or null.
  static T* Main() { return dynamic_cast<T*>(MainRef->Get()); }

 protected:
  // Only the base is built yet, so the instance is kept as one and is seen as a `T` once it is whole.
  SceneAssistant() { *MainRef = Ref<SceneAssistant>(this); }

 private:
  static inline RunLocal<Ref<SceneAssistant>> MainRef;
};

}  // namespace ember
