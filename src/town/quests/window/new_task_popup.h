/// The toast that tells of a task newly on offer. The popup's own view only holds the toast's template; each toast
/// is a copy of it, stacked below those already on the screen. A toast slides in only while the town is in front:
/// one offered while the player leaves for a level, or still on the screen then, waits at its edge and comes in once
/// the town is back and no window is open.
#pragma once

#include <string>

#include "engine/animation/tweens/tween.h"
#include "engine/assets/asset_ref.h"
#include "engine/graphics/sprite_ref.h"
#include "ui/popups/base_popup.h"

namespace ember {

class UiImage;
class UiText;

class NewTaskPopup final : public BasePopup {
 public:
  /// How far the first toast slides in, in interface units; each later one slides that much further.
  static constexpr float BaseMoveOffset = 370;

  TemplateRef<NewTaskPopup> newTaskPrefab;
  Ref<UiImage> _image;
  Ref<UiText> _shortDescription;
  float _baseMoveTime = 0.5f;

  /// Fills a fresh toast, slides it in, and after a while out again and away; `offset` counts from 1 for the first
  /// toast on the screen.
  void SetInfoInView(SpriteRef sprite, const std::string& shortDescription, int offset);
  /// Whether it waits at its edge for the town to come back.
  bool IsWaiting() const { return _isWaiting; }

  void Describe(Fields& fields) override;

 protected:
  void OnDisableAction() override;

 private:
  void OnUpdate() override;
  bool IsTownShown() const;
  /// Slides in from its place at the edge, stays a while, and leaves for good.
  void Arrive();
  /// Back to its place at the edge, to arrive again when the town is shown.
  void HoldBack();

  int _offset = 1;
  /// Its place at the edge, below the toasts that came before it.
  Vec2 _edge{};
  Tween _sequence;
  bool _isWaiting = false;
  bool _isLeaving = false;
};

}  // namespace ember
