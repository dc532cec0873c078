/// Popups that are little more than their templates.
#pragma once

#include <functional>
#include <string>

#include "ui/popups/base_popup.h"

namespace ember {

class BaseButton;
class UiText;

/// A turning clock for while something is awaited. It neither covers other popups nor gives way to them.
class WaitPopup final : public BasePopup {
 public:
  /// The caller runs the result when its wait is over.
  static std::function<void()> ShowAndGetCloseCallback();

  bool IsHidingPopupsUnder() const override { return false; }
  bool CanBeHidedByPopupsAbove() const override { return false; }
  void Describe(Fields& fields) override;

 private:
  void OnUpdate() override;
  void CloseAction();

  Ref<Node> _hoursHand;
  Ref<Node> _minutesHand;
};

class WarningPopup final : public BasePopup {
 public:
  void SetTextAndShow(std::string text);
  void Describe(Fields& fields) override;

 private:
  Ref<UiText> _warningText;
};

/// The frame of a list of messages.
class MessagePopup final : public BasePopup {
 public:
  Ref<Node> MessagesRoot;
  Ref<BaseButton> AcceptAllButton;
  TemplateRef<> DividerPrefab;
  TemplateRef<> FacebookMessagePrefab;
  TemplateRef<> InviteButtonMessagePrefab;

  void Describe(Fields& fields) override;
};

class TipPopup final : public BasePopup {};

class CongratulationsWindow final : public BasePopup {
 public:
  /// Closes every popup.
  void Continue();
  void Describe(Fields& fields) override;
};

}  // namespace ember
