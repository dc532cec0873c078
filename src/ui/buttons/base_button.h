/// A button that systems can see and block. It sits beside a `UiButton`, and does nothing until it is injected.
///
/// Its entity is named after its popup and its `ButtonName`, which together must be unique.
#pragma once

#include <string>

#include "ui/buttons/game_ui_injectable.h"

namespace ember {

class UiButton;

class BaseButton : public GameUIInjectable {
 public:
  /// Its class's name without "Button", unless the template gives one.
  std::string ButtonName;
  Ref<UiButton> Button;
  /// Raised by a click that was allowed, after its sound and `ClickAction`.
  Event<> Clicked;

  bool IsAllowClick() const;
  /// What a click of `Button` does.
  void OnClick();

  void Describe(Fields& fields) override;

 protected:
  /// An override calls these three.
  virtual void OnValidate();
  void OnCreate() override;
  void AfterInjection() override;

  /// Also for a button that is `Blocked`.
  virtual void BeforeClickAction() {}
  virtual void ClickAction() {}
  virtual void OnDestroyAction() {}

  /// Says what the click does to the popup that the entity refers to.
  void RequestPopup(bool open);

 private:
  void OnBuilt() final { OnValidate(); }
  void OnDestroy() final;
};

}  // namespace ember
