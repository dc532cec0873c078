/// A character with a hint, at one of nine places on the screen, with a close button when asked for one.
#pragma once

#include <string>

#include "engine/graphics/sprite_ref.h"
#include "ui/popups/base_popup.h"

namespace ember {

class BaseButton;
class LocalizedText;
class Node;
class UiImage;

enum class TutorHelpPosition {
  TopLeftCorner = 1,
  TopCenter = 2,
  TopRightCorner = 3,
  CenterLeftSide = 4,
  Center = 5,
  CenterRightSide = 6,
  BottomLeftCorner = 7,
  BottomCenter = 8,
  BottomRightCorner = 9,
};

class TutorialHelpMessagePopup final : public BasePopup {
 public:
  Ref<LocalizedText> Localization;
  /// The character's picture; see `SetCharacter`.
  Ref<UiImage> Image;
  /// What is placed at the anchor.
  Ref<Node> Position;
  Ref<BaseButton> closeButton;

  /// By key; a key without a "/" is one of the game's texts, in "Local/".
  void SetText(const std::string& locId);
  /// The place of an anchor, from the centre of the screen; the centre itself for an unknown one.
  static Vec2 PositionOnScreen(TutorHelpPosition position);
  /// Places `Position` at the anchor.
  void PlaceAt(TutorHelpPosition position);
  /// Shows the character with this picture, or no one without a picture, where an image would show a plain rectangle.
  void SetCharacter(const SpriteRef& picture);
  /// Shows the close button, whose click closes the popup. Until then the hint lets fingers through to what it points
  /// at; with its cross it is a message of its own that catches them, or the cross could not be touched.
  void SetCloseButton();

  bool IsHidingPopupsUnder() const override { return false; }
  bool CanBeHidedByPopupsAbove() const override { return false; }

  void Describe(Fields& fields) override;

 private:
  void DoAwake() override;
  void CloseByButton();
  void CatchFingers(bool catches);

  bool _isCloseAttached = false;
  bool _isListening = false;
};

}  // namespace ember
