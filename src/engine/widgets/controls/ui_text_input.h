/// A field to type in. It has the keyboard from a click or `Focus` until another takes it or it is disabled. The caret
/// is always at the end, and text that outgrows the label moves so that the caret stays in view.
#pragma once

#include <span>
#include <string>

#include "engine/text/alignment.h"
#include "engine/widgets/controls/ui_control.h"
#include "platform/input_source.h"

namespace ember {

class UiText;

class UiTextInput final : public UiControl {
 public:
  /// The field that has the keyboard, or null.
  static UiTextInput* Focused();

  UiTextInput() { squash = 0; }

  /// Writing it directly changes what is shown and tells nobody.
  std::string text;
  /// For typing, in characters; 0 sets none.
  int characterLimit = 0;
  /// Wraps, and takes Enter as a line break instead of submitting.
  bool isMultiline = false;
  /// A node below this one.
  Ref<UiText> label;
  /// Active while the text is empty.
  Ref<Node> placeholder;
  Event<const std::string&> changed;
  Event<const std::string&> submitted;

  void Focus();
  bool HasFocus() const { return Focused() == this; }
  /// Called in the input phase for the field that has the keyboard.
  void Type(std::span<const InputEvent> keystrokes);

  /// Where the caret stands in the label's box: at the end of the text, or, while the field is empty and its hint
  /// shows, just before the hint's first letter, so that it never strikes through the hint.
  Vec2 CaretPen() const;

  void OnPointerClick(const PointerEvent& event) override;
  void BeginChildren(Painter& painter) const override;
  void EndChildren(Painter& painter, const UiLook& look) const override;
  void Describe(Fields& fields) override;

 private:
  void OnCreate() override;
  void OnEnable() override { ShowText(); }
  void OnDisable() override;
  void OnLateUpdate() override { ShowText(); }

  void Press(InputKey key);
  void Append(std::u32string_view typed);
  void Edit(std::u32string_view characters);
  void ShowText();
  void PaintCaret(Painter& painter, const UiLook& look) const;

  /// The label's own, for as long as the text fits.
  Alignment _alignment = Alignment::Left;
  double _lastEditTime = 0;
};

}  // namespace ember
