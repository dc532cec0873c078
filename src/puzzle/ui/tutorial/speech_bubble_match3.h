/// The bubble in which a talk step says its line: the line wrapped into short lines, an arrow and two small circles
/// towards the speaking character, which it follows every frame. It tells the step whether the player tapped it
/// (`clicked`) and whether a move has been made since it showed (`swapped`).
///
/// The tap comes through `clickHandler`, a button of the scene that the replay tracks; the bubble listens to it and
/// lets it through only while a tap is awaited and the swap rule's click lock allows one.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/routines/routine.h"
#include "foundation/text/localization_wrapper.h"
#include "puzzle/board/animation/animated.h"
#include "puzzle/board/match3_root.h"

namespace ember {

class ContentAnimator;
class UiButton;
class UiText;

class SpeechBubbleMatch3 final : public Match3Root, public IAnimated {
 public:
  enum class AlignMode { Center = 0, Upper = 1, Bottom = 2 };

  struct WrapLineDescription {
    int maxWordCoutPerLine = 3;
    int maxCharCoutPerLine = 20;
    std::string separator = " ";
    std::string lineBreak = "\n";
    void Describe(Fields& fields);
  };

  /// The category of the lines' texts.
  static constexpr std::string_view kTextCategory = "match3_tutorial";

  Ref<ContentAnimator> animator;
  Ref<Node> arrow;
  /// The text box.
  Ref<Node> bubble;
  Ref<UiText> label;
  Ref<UiButton> clickHandler;
  Ref<Node> BigBubble;
  Ref<Node> SmallBubble;
  /// A villager who says the line when no character stands beside the board; the level's character speaks instead.
  Ref<Node> Speaker;
  WrapLineDescription _wrapLineDescription;
  /// From the character's place to the arrow's tip.
  Vec3 deltaConnector{0.5f, 1.8f, 0};
  /// Where the text box stands, from the middle of the bubble's rectangle, before the offset of its placement.
  Vec3 basePoint{1.5f, 1, 0};
  /// Where the text box stands instead while a character beside the board says the line: from the character's place,
  /// in the bubble's own units, so that its tail stays short and clear of the board.
  Vec3 besideCharacter{0, 0, 0};

  bool clicked = false;
  bool swapped = false;
  Ref<Node> arrowConnector;

  void SetLocalization(LocalizationWrapper* service) { _localization = service; }
  void setYDelta(float dy) { _YDelta = dy; }
  /// Places the text box: in the screen's upper right corner for `Upper`, else beside the board.
  void SetAlign(int align);
  /// Shows the line; `characterPosition` may be null, and then no arrow is drawn and the villager says it.
  void Say(const std::string& text, Node* characterPosition);
  Routine Show();
  /// Lets touches through from its start, and goes.
  Routine Hide();
  Routine WaitSwap();
  void OnClick();
  std::string SplitText(std::string_view text) const;

  std::vector<std::string> GetAnimationNames() const override { return {"Show", "Hide"}; }
  void Describe(Fields& fields) override;

 private:
  void OnCreate() override;
  void OnLateUpdate() override;
  void FollowConnector();
  void CatchTouches(bool catches);
  void PlaceInTheUpperCorner(Node& box);

  Ref<LocalizationWrapper> _localization;
  float _YDelta = 0;
  AlignMode _alignMode = AlignMode::Center;
};

}  // namespace ember
