/// The parent of the popups' views. That of the scene injected last is in use.
#pragma once

#include "engine/animation/key_curve.h"
#include "ui/root/injectable_collection.h"

namespace ember {

class CanvasGroup;

class UICanvas final : public InjectableBehavour, public IReinjectable {
 public:
  /// Faded in while any popup is open.
  Ref<CanvasGroup> PopupBackground;
  float BackgroundShowTime = 0.5f;
  KeyCurve BackgroundShowCurve;

  void Reinject() override;
  void Describe(Fields& fields) override;

 private:
  void OnInject() override;
};

}  // namespace ember
