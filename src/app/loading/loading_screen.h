/// The picture that covers a change of scene. There is one for the whole run, active only while it can be seen.
#pragma once

#include "engine/animation/tweens/tween.h"
#include "engine/assets/asset_ref.h"
#include "engine/core/ref.h"
#include "engine/graphics/sprite_ref.h"
#include "engine/scene/behaviour.h"

namespace ember {

class Canvas;
class CanvasGroup;
class TimelineAsset;
class TimelineDirector;
class UiImage;
class UiText;

class LoadingScreen final : public Behaviour {
 public:
  Ref<TimelineDirector> Director;
  /// Scenes change when it has ended, so it must outlast the fade.
  AssetRef<TimelineAsset> Show;
  Ref<CanvasGroup> Background;
  /// From the start of the fading out to the deactivation.
  float animationTime = 0.3f;
  Ref<UiText> loadingText;
  Ref<UiImage> mainImage;
  /// A hint, in place of `mainImage`.
  Ref<UiImage> customImage;
  Ref<Canvas> canvas;
  /// Starts the puzzle as soon as the screen has gone.
  bool WaitForMatch = false;

  /// Calls off a hide that is under way.
  void DoShowAnimation();
  void DoHide(float delay);
  void DoShow();
  void UpdateOrder();
  /// `loadScene` says that a level is about to be played.
  void SetHint(bool hint, bool loadScene);
  /// An empty one brings the usual picture back.
  void SetSprite(const SpriteRef& sprite);

  /// Whether the last hide has completed.
  bool IsCompleted() const { return _isCompleted; }
  void OnComplete() { _isCompleted = true; }
  void OnComplete_WithDisabling();

  void Describe(Fields& fields) override;

 private:
  void OnEnable() override { HideParts(); }
  void HideParts();
  void ShowLabel();
  void FadeOut();

  TweenSequence loadScreenSequence;
  RoutineHandle _hideStep;
  bool _isCompleted = false;
};

}  // namespace ember
