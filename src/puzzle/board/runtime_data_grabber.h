/// Sits on the puzzle scene's main camera, through which the puzzle objects that the scene's author placed find the
/// scene's hub.
#pragma once

#include "engine/core/ref.h"
#include "engine/scene/behaviour.h"

namespace ember {

class RunTimeData;

class RuntimeDataGrabber final : public Behaviour {
 public:
  /// May be preset by the scene's author.
  Ref<RunTimeData> RunTimeDataRef;

  /// The cached hub, or the scene's one, which is then cached; null when the scene has none.
  RunTimeData* GrabRunTimeData();

  void Describe(Fields& fields) override;
};

}  // namespace ember
