/// The view of a popup, at the root of its template.
#pragma once

#include "engine/scene/behaviour.h"

namespace ember {

class GameUIEntity;

// TODO(#4): injection, showing and hiding, and the request to be destroyed.
class BasePopup : public Behaviour {
 public:
  /// The popup's entity, once it is injected.
  Ref<GameUIEntity> Entity;
};

}  // namespace ember
