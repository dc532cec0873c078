/*
 * Edits text from keystrokes and paints a caret after it. `Type` hands keys to `Press` and typed
 * text to `Append`; whatever they change goes through `Edit`, which stores the text, restarts the
 * blink and raises `changed`. The label is not touched there: `ShowText` carries `text` over on
 * enabling and in the late update. One reference shared by all fields records which of them has
 * the keyboard.
 */
#include "engine/widgets/controls/ui_text_input.h"

#include <cmath>

#include "engine/core/run_local.h"
#include "engine/core/strings.h"
#include "engine/graphics/painter.h"
#include "engine/scene/scene_fields.h"
#include "engine/text/font.h"
#include "engine/widgets/ui_text.h"

namespace ember {
namespace {

constexpr double kBlinkSeconds = 1;
/// A share of the font size.
constexpr float kCaretWidth = 0.07f;

RunLocal<Ref<UiTextInput>> focusedInput;

}  // namespace

UiTextInput* UiTextInput::Focused() { return focusedInput->Get(); }

void UiTextInput::Focus() {
  if (!IsRunning()) return;
  *focusedInput = this;
  _lastEditTime = GameTime::RealNow();
}

void UiTextInput::Type(std::span<const InputEvent> keystrokes) {
  for (const InputEvent& keystroke : keystrokes) {
    // Checked again for each keystroke, because a listener called for the one before may have
    // disabled the field.
    if (!IsUsable()) return;
    if (const auto* key = std::get_if<KeyEvent>(&keystroke)) {
      Press(key->key);
    } else if (const auto* typed = std::get_if<TextEvent>(&keystroke)) {
      Append(DecodeUtf8(typed->text));
    }
  }
}

void UiTextInput::OnPointerClick(const PointerEvent&) {
  if (IsUsable()) Focus();
}

void UiTextInput::BeginChildren(Painter& painter) const {
  if (!label) return painter.PushClip(GetNode().LocalRect());
  const Node& box = label->GetNode();
  const auto inOwnSpace = [&](Vec2 point) { return Vec2(GetNode().ToLocal(box.ToWorld({point, 0}))); };
  // The caret stands outside the box of the text at either edge, so the clip is widened by two
  // caret widths: 7 units a side at a font size of 50.
  const Vec2 caretRoom(2 * kCaretWidth * label->fontSize, 0);
  painter.PushClip({inOwnSpace(box.LocalRect().min - caretRoom), inOwnSpace(box.LocalRect().max + caretRoom)});
}

void UiTextInput::EndChildren(Painter& painter, const UiLook& look) const {
  // Time counts from the last edit or focus, so the caret is lit for the first half second after
  // either and stays lit during quick typing.
  const bool isLit = std::fmod(GameTime::RealNow() - _lastEditTime, kBlinkSeconds) < kBlinkSeconds / 2;
  if (label && HasFocus() && isLit) PaintCaret(painter, look);
  painter.PopClip();
}

void UiTextInput::Describe(Fields& fields) {
  UiControl::Describe(fields);
  fields("text", text);
  fields("characterLimit", characterLimit);
  fields("isMultiline", isMultiline);
  fields("label", label);
  fields("placeholder", placeholder);
}

void UiTextInput::OnCreate() {
  if (label) _alignment = label->alignment;
}

void UiTextInput::OnDisable() {
  UiControl::OnDisable();
  if (HasFocus()) *focusedInput = nullptr;
}

void UiTextInput::Press(InputKey key) {
  if (key == InputKey::Backspace && !text.empty()) {
    const std::u32string characters = DecodeUtf8(text);
    Edit(std::u32string_view(characters).substr(0, characters.size() - 1));
  } else if (key == InputKey::Enter) {
    // Listeners get a copy, so one that clears `text` does not change the argument under the
    // others.
    isMultiline ? Append(U"\n") : submitted.Raise(std::string(text));
  }
}

void UiTextInput::Append(std::u32string_view typed) {
  std::u32string characters = DecodeUtf8(text);
  for (const char32_t code : typed) {
    // The limit counts code points, not bytes. With a limit of 5 and 4 present, typing "ab" adds
    // only the "a".
    const bool hasRoom = characterLimit <= 0 || std::ssize(characters) < characterLimit;
    const bool canShow = code == U'\n' ? isMultiline : code >= U' ' && Service<Font>().Has(code);
    if (hasRoom && canShow) characters.push_back(code);
  }
  Edit(characters);
}

void UiTextInput::Edit(std::u32string_view characters) {
  const std::string edited = EncodeUtf8(characters);
  if (edited == text) return;
  text = edited;
  _lastEditTime = GameTime::RealNow();
  changed.Raise(edited);
}

void UiTextInput::ShowText() {
  if (placeholder) placeholder->SetActive(text.empty());
  if (!label) return;
  label->text = text;
  label->hasMarkup = false;
  label->wraps = isMultiline;
  // Measured after the text, markup and wrapping are set, since the layout follows from them. Text
  // that is too large is aligned to its end, which keeps the caret in view.
  const Vec2 excess = label->Layout().bounds.Size() - label->GetNode().Size();
  if (isMultiline) {
    label->alignment = excess.y > 0 ? Alignment::BottomLeft : _alignment;
  } else {
    label->alignment = excess.x > 0 ? Alignment::Right : _alignment;
  }
}

Vec2 UiTextInput::CaretPen() const {
  const TextLayout& layout = label->Layout();
  Vec2 pen = layout.endPen;
  if (!text.empty() || !placeholder || !placeholder->IsActive()) return pen;
  const UiText* hint = placeholder->Get<UiText>();
  if (!hint || hint->Layout().glyphs.empty()) return pen;
  // The hint shares the label's box in the fields of the kit; its first letter is placed from the same corner.
  const auto corner = [](const Node& node) { return Vec2(node.LocalPosition()) + node.LocalRect().At({0, 1}); };
  const Vec2 offset = corner(*placeholder) - corner(label->GetNode());
  // The caret is one caret width wide and starts two before the hint, which leaves a gap of one:
  // at a font size of 100 it starts 14 units before the hint and ends 7 before it.
  pen.x = hint->Layout().bounds.min.x + offset.x - 2 * kCaretWidth * layout.fontSize;
  return pen;
}

void UiTextInput::PaintCaret(Painter& painter, const UiLook& look) const {
  const Node& box = label->GetNode();
  const TextLayout& layout = label->Layout();
  const Vec2 pen = box.LocalRect().At({0, 1}) + CaretPen();
  painter.SetTransform(look.distortion * box.WorldMatrix());
  painter.Fill(
      {},
      {pen - Vec2(0, Font::kDescent / 2) * layout.fontSize, pen + Vec2(kCaretWidth, Font::kAscent) * layout.fontSize},
      label->color.WithAlpha(label->color.a * look.alpha));
}

}  // namespace ember
