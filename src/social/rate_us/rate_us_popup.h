/// The request to rate the game: five marks, with a finger that sweeps across them. A high mark opens the game's store
/// page and closes the popup; a low one thanks the player in the popup itself. Either is stored, and the request never
/// comes again; closing it without a mark only keeps it from coming again in this run.
#pragma once

#include <string>

#include "engine/animation/tweens/tween.h"
#include "ui/popups/base_popup.h"

namespace ember {

class UiImage;
class UiText;

class RateUsPopup final : public BasePopup {
 public:
  static constexpr const char* kRatedKey = "GameWasRated";
  /// Marks above this open the store page.
  static constexpr int kHighestLowMark = 3;

  Ref<UiText> titleText;
  Ref<UiText> someText;
  Ref<Node> RateMarks;
  Ref<UiImage> helpFinger;
  Ref<Node> firstRate;
  Ref<Node> lastRate;
  /// Takes the place of the marks once a low mark has been thanked for, and closes the popup.
  Ref<Node> thanksButton;
  float _offset = 40;
  float _animTime = 0.9f;
  float _fingerDefaultScaleValue = 1;
  float _fingerTappedScaleValue = 0.8f;
  std::string titleKey;
  std::string someTextKey;
  std::string titleAfterKey;
  std::string someTextAfterKey;

  /// It was opened in this run; never cleared.
  bool firstSessionShowed = false;
  bool alreadyRated = false;
  bool rateUsShowed = false;
  /// The level last seen by the system that opens it.
  int lastLevel = 0;

  void CheckRatedInfo();
  /// Bound to the marks, 1 to 5.
  void RateButtonClick(int rateValue);
  /// Bound to the cross.
  void RateWindowClosed();

  bool IsFingerMoving() const { return _helpMoveFingerSequence.IsPlaying(); }

  void Describe(Fields& fields) override;

 protected:
  void OnOpenAction() override;
  void OnCloseAction() override;

 private:
  void ShowTexts(const std::string& title, const std::string& body);
  /// The marks, or the button that closes the thanks.
  void ShowMarks(bool marks);
  void StartFingerAnimation();
  void KillAnimation();
  Vec2 FingerPlace(const Node& mark) const;

  TweenSequence _helpMoveFingerSequence;
};

}  // namespace ember
