/// Lies among the popups' views, under the topmost, and keeps fingers from all that is below.
#pragma once

#include "ui/root/injectable_collection.h"

namespace ember {

class UiImage;

class PopupShadow final : public InjectableBehavour, public IReinjectable {
 public:
  void Hide();
  /// Shows it, just under the sibling that has this index.
  void SetSiblingIndex(int maxIndex);

  void Reinject() override;
  void Describe(Fields& fields) override;

 private:
  void OnInject() override;
  void SetShown(bool isShown);

  /// Switched at once.
  Ref<UiImage> _image;
  /// Optional: a picture that fades after `_image`, so that the screen does not flash.
  Ref<UiImage> _veil;
  float _veilAlpha = 0.6f;
};

}  // namespace ember
