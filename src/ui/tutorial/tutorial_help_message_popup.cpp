/*
 * Fills in a hint message: its text, its place, its portrait and, when asked for, a close button.
 * The button starts hidden, and `SetCloseButton` and `CloseByButton` switch three things together:
 * whether it shows, whether its click counts and whether the popup catches touches.
 */
#include "ui/tutorial/tutorial_help_message_popup.h"

#include <array>

#include "engine/data/field_types.h"
#include "engine/scene/node.h"
#include "engine/scene/scene_fields.h"
#include "engine/text/localized_text.h"
#include "engine/widgets/canvas_group.h"
#include "engine/widgets/ui_image.h"
#include "foundation/text/localization_wrapper.h"
#include "ui/buttons/base_button.h"

namespace ember {
namespace {

/// Where each anchor puts the message, from the centre, in the interface's units.
constexpr float kSideOffset = 350;
constexpr float kTopOffset = 250;
// In the order of `TutorHelpPosition`, row by row from the top left, because the enum's value
// picks the entry.
constexpr std::array<Vec2, 9> kAnchors{{
    {-kSideOffset, kTopOffset},
    {0, kTopOffset},
    {kSideOffset, kTopOffset},
    {-kSideOffset, 0},
    {0, 0},
    {kSideOffset, 0},
    {-kSideOffset, -kTopOffset},
    {0, -kTopOffset},
    {kSideOffset, -kTopOffset},
}};

}  // namespace

void TutorialHelpMessagePopup::Describe(Fields& fields) {
  BasePopup::Describe(fields);
  fields("Localization", Localization);
  fields("Image", Image);
  fields("Position", Position);
  fields("closeButton", closeButton);
}

void TutorialHelpMessagePopup::DoAwake() {
  if (closeButton) closeButton->GetNode().SetActive(false);
}

void TutorialHelpMessagePopup::SetText(const std::string& locId) {
  // A key such as "Tutorial/Hint" is used as it is, while "Hint" gets `KeyPrefix` in front.
  const bool hasCategory = locId.find('/') != std::string::npos;
  Localization->SetKey(hasCategory ? locId : std::string(LocalizationWrapper::KeyPrefix) + locId);
}

Vec2 TutorialHelpMessagePopup::PositionOnScreen(TutorHelpPosition position) {
  // The enum starts at 1 and the table at 0: `CenterRightSide`, 6, becomes index 5, which is (350,
  // 0). Values of 0 or 10 give -1 or 9 and fall back to the centre.
  const int index = static_cast<int>(position) - static_cast<int>(TutorHelpPosition::TopLeftCorner);
  const bool isKnown = index >= 0 && index < static_cast<int>(kAnchors.size());
  return isKnown ? kAnchors[static_cast<std::size_t>(index)] : Vec2(0, 0);
}

void TutorialHelpMessagePopup::PlaceAt(TutorHelpPosition position) {
  const Vec2 offset = PositionOnScreen(position);
  Position->SetLocalPosition({offset.x, offset.y, 0});
}

void TutorialHelpMessagePopup::SetCharacter(const SpriteRef& picture) {
  if (!Image) return;
  Image->sprite = picture;
  Image->GetNode().SetActive(static_cast<bool>(picture));
  // Set as the message opens: the portrait, drawn small, comes from its page's copies, which its first sight would
  // otherwise make on the drawing thread.
  picture.ForeseeSmall();
}

void TutorialHelpMessagePopup::SetCloseButton() {
  if (!closeButton) return;
  closeButton->GetNode().SetActive(true);
  _isCloseAttached = true;
  CatchFingers(true);
  // The click is hooked up once for the popup's life; without this, each call would add another
  // listener.
  if (_isListening) return;
  _isListening = true;
  closeButton->Clicked.Add(this, [this] { CloseByButton(); });
}

void TutorialHelpMessagePopup::CloseByButton() {
  // The flag drops after the first click, so a further one does nothing until `SetCloseButton`
  // raises it again.
  if (!_isCloseAttached) return;
  Close();
  closeButton->GetNode().SetActive(false);
  // The listener stays, deaf until the button is set again.
  _isCloseAttached = false;
  CatchFingers(false);
}

void TutorialHelpMessagePopup::CatchFingers(bool catches) {
  // Without a `CanvasGroup` on the popup's node, this changes nothing.
  if (auto* group = GetNode().Get<CanvasGroup>()) group->blocksPointer = catches;
}

}  // namespace ember
