/// The puzzle scene's place for dialogues, in its interface: the dim overlay on a canvas of its own, the canvas above
/// it on which the speech bubble and whatever a step lifts are drawn, and the one speech bubble of the scene. The
/// bubble's button is a scene button, so that a replay can press it as the player did.
#pragma once

#include "engine/core/ref.h"
#include "puzzle/board/scene_assistant.h"

namespace ember {

class Canvas;
class SpeechBubbleMatch3;
class UiImage;

class DialogueLayer final : public SceneAssistant<DialogueLayer> {
 public:
  Ref<Canvas> canvas;
  Ref<Canvas> canvasBlack;
  Ref<UiImage> black;
  Ref<SpeechBubbleMatch3> bubble;

  void Describe(Fields& fields) override;
};

}  // namespace ember
