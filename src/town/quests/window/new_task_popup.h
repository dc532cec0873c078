/// The toast that tells of a task newly on offer. The popup's own view only holds the toast's template; each toast
/// is a copy of it, stacked below those already on the screen.
#pragma once

#include <string>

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

  void Describe(Fields& fields) override;
};

}  // namespace ember
