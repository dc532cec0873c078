/*
 * Places the text box, fills it with the wrapped line and points an arrow from it at the speaker.
 * `Say` sets the line and arms the button again, and `Show` then reveals the bubble and starts
 * counting moves. `OnClick` and `WaitSwap` only set `clicked` and `swapped`, which a caller can
 * poll; neither hides the bubble. After each update `FollowConnector` moves, turns and stretches
 * the arrow, since the speaker may have moved.
 */
#include "puzzle/ui/tutorial/speech_bubble_match3.h"

#include <algorithm>
#include <cmath>

#include "engine/core/strings.h"
#include "engine/scene/node.h"
#include "engine/scene/scene_fields.h"
#include "engine/widgets/canvas_group.h"
#include "engine/widgets/controls/ui_button.h"
#include "engine/widgets/ui_text.h"
#include "foundation/text/localization_wrapper.h"
#include "puzzle/board/animation/content_animator.h"
#include "puzzle/board/session/session_info.h"
#include "puzzle/rules/matching/match_three_swap_rule.h"
#include "puzzle/rules/pipeline/level_rule.h"

namespace ember {
namespace {

// How far below the `Center` place the `Bottom` place lies.
constexpr float kAlignStep = 3;
/// From the screen's edges to a line shown in the upper corner, in the interface's units.
constexpr float kCornerMargin = 16;
const Rect kUpperRightCorner{{1, 1}, {1, 1}};
const Rect kMiddle{{0.5f, 0.5f}, {0.5f, 0.5f}};
/// The circles stand at these shares of the way from the text box's corner to the character.
constexpr float kBigBubbleShare = 0.65f;
constexpr float kSmallBubbleShare = 0.8f;
// From the box's position up and to the left, to the point where the line of circles starts.
const Vec3 kCornerOffset{-0.5f, 0.5f, 0};
constexpr float kArrowTurn = 90;
constexpr float kBottomArrowTilt = 5;
constexpr float kFullTurn = 360;
constexpr float kDegreesPerRadian = 57.29577951f;

}  // namespace

void SpeechBubbleMatch3::WrapLineDescription::Describe(Fields& fields) {
  // Only the two limits are listed; the separator and the line break keep the values given in the
  // struct.
  fields("maxWordCoutPerLine", maxWordCoutPerLine);
  fields("maxCharCoutPerLine", maxCharCoutPerLine);
}

void SpeechBubbleMatch3::Describe(Fields& fields) {
  Match3Root::Describe(fields);
  fields("animator", animator);
  fields("arrow", arrow);
  fields("bubble", bubble);
  fields("label", label);
  fields("clickHandler", clickHandler);
  fields("BigBubble", BigBubble);
  fields("SmallBubble", SmallBubble);
  fields("Speaker", Speaker);
  fields("_wrapLineDescription", _wrapLineDescription);
  fields("deltaConnector", deltaConnector);
  fields("basePoint", basePoint);
  fields("besideCharacter", besideCharacter);
  fields("_localization", _localization);
}

void SpeechBubbleMatch3::OnCreate() {
  Match3Root::OnCreate();
  if (!animator) animator = GetNode().Get<ContentAnimator>();
  // The bubble is made on its first showing, after the line has been said: whether a tap is awaited is the line's.
  if (UiButton* button = clickHandler.Get()) button->clicked.Add(this, [this] { OnClick(); });
}

// `setYDelta` only stores its value, so it must come before this call to move the box. With the
// default `basePoint` and no delta, `Center` puts the box at (1.5, 1) from the node and `Bottom`
// at (1.5, -2). A number outside the enum leaves the box's x and y alone, yet is stored as the
// mode.
void SpeechBubbleMatch3::SetAlign(int align) {
  const Vec3 base = basePoint + Vec3{0, _YDelta, 0};
  Node* box = bubble.Get();
  const auto mode = static_cast<AlignMode>(align);
  if (box && mode == AlignMode::Upper) {
    PlaceInTheUpperCorner(*box);
  } else if (box && (mode == AlignMode::Center || mode == AlignMode::Bottom)) {
    const Vec3 offset = mode == AlignMode::Bottom ? Vec3{0, -kAlignStep, 0} : Vec3{0, 0, 0};
    box->SetAnchors(kMiddle);
    box->SetPosition(GetNode().Position() + base + offset);
  }
  if (box) {
    const Vec3 local = box->LocalPosition();
    box->SetLocalPosition({local.x, local.y, 0});
  }
  _alignMode = mode;
}

void SpeechBubbleMatch3::PlaceInTheUpperCorner(Node& box) {
  // Right of the board and above the booster bar on every screen from 4:3 to 21:9; the pause button, which the line
  // would otherwise half cover, waits wholly under it.
  box.SetAnchors(kUpperRightCorner);
  // Half the size comes off along with the margin, so that the box's edges and not its middle keep
  // 16 units from the screen's: a box of 200 by 100 goes to (-116, -66).
  const Vec2 half = box.Size() / 2.0f;
  box.SetAnchoredPosition({-kCornerMargin - half.x, -kCornerMargin - half.y});
  if (_YDelta != 0) box.SetPosition(box.Position() + Vec3{0, _YDelta, 0});
}

void SpeechBubbleMatch3::Say(const std::string& text, Node* characterPosition) {
  // An empty text hides the box and leaves the label's old words in place. The rest of the method
  // still runs, so the button is armed for a silent step too.
  if (Node* box = bubble.Get()) box->SetActive(!text.empty());
  if (!text.empty()) {
    const std::string line = _localization ? _localization->GetText(text, kTextCategory) : text;
    if (UiText* field = label.Get()) field->text = SplitText(line);
  }
  if (Node* big = BigBubble.Get()) big->SetActive(false);
  if (Node* small = SmallBubble.Get()) small->SetActive(false);
  if (Node* villager = Speaker.Get()) villager->SetActive(!characterPosition);
  if (characterPosition) {
    if (Node* box = bubble.Get()) {
      // The world position comes first and the offset is added in local units, so
      // `besideCharacter` scales with the bubble's parent.
      box->SetPosition(characterPosition->Position());
      box->SetLocalPosition(box->LocalPosition() + besideCharacter);
      const Vec3 local = box->LocalPosition();
      box->SetLocalPosition({local.x, local.y, 0});
    }
    arrowConnector = *characterPosition;
    if (Node* pointer = arrow.Get()) {
      pointer->SetActive(true);
      const Vec3 target = characterPosition->Position() + deltaConnector;
      // Only the sign of x matters here: it mirrors the arrow towards the target, and
      // `FollowConnector` keeps x while it writes the length into y.
      pointer->SetLocalScale(target.x < pointer->Position().x ? Vec3{1, 1, 1} : Vec3{-1, 1, 1});
    }
  } else if (Node* pointer = arrow.Get()) {
    pointer->SetActive(false);
  }
  // Undoes what `OnClick` did for the line before: without this the next step would find its tap
  // already made and the button switched off.
  clicked = false;
  if (UiButton* button = clickHandler.Get()) button->GetNode().SetActive(true);
}

std::string SpeechBubbleMatch3::SplitText(std::string_view text) const {
  // Words are parted by the separator alone, and lengths count letters, not bytes: a line in any language wraps alike.
  constexpr std::string_view kBlank = " \t\r\n";
  const std::size_t first = text.find_first_not_of(kBlank);
  // A text of blanks alone becomes empty, gives no words and so returns an empty string.
  text = first == std::string_view::npos ? std::string_view{}
                                         : text.substr(first, text.find_last_not_of(kBlank) - first + 1);
  std::vector<std::string> words;
  const std::string& separator = _wrapLineDescription.separator;
  for (std::size_t start = 0; start <= text.size();) {
    // Without a further separator the piece runs to the end of the text. Two separators in a row
    // give an empty piece, which is dropped, and the step of at least one keeps an empty separator
    // from looping forever.
    const std::size_t end = std::min(text.find(separator, start), text.size());
    if (end > start) words.emplace_back(text.substr(start, end - start));
    start = end + std::max<std::size_t>(separator.size(), 1);
  }
  const auto length = [](std::string_view piece) { return static_cast<int>(DecodeUtf8(piece).size()); };

  std::string result;
  std::string line;
  int wordsOnLine = 0;
  bool lineClosed = false;
  for (const std::string& word : words) {
    // The break is written before the next word rather than after a full line, so the result never
    // ends with one.
    if (lineClosed) result += _wrapLineDescription.lineBreak;
    lineClosed = false;
    line += word + _wrapLineDescription.separator;
    // The length of the word just placed is added once more as room for a next one. With a limit
    // of 20, a word of ten letters closes its line alone, as 11 + 10 is 21. The word limit works
    // the same way: at 3, "one two three four" gives "one two three " and "four ", each line
    // keeping its trailing separator.
    const bool tooLong = length(line) + length(word) > _wrapLineDescription.maxCharCoutPerLine;
    const bool tooMany = wordsOnLine + 2 > _wrapLineDescription.maxWordCoutPerLine;
    if (tooLong || tooMany) {
      result += line;
      line.clear();
      wordsOnLine = 0;
      lineClosed = true;
    } else {
      ++wordsOnLine;
    }
  }
  result += line;
  return result;
}

Routine SpeechBubbleMatch3::Show() {
  GetNode().SetActive(true);
  CatchTouches(true);
  // Started before the clip is awaited, so that a move made while the bubble still appears is
  // counted.
  StartRoutine(WaitSwap());
  if (ContentAnimator* clips = animator.Get()) co_await clips->PlayAndWait("Show");
}

Routine SpeechBubbleMatch3::Hide() {
  // Its step is over: while it fades, a finger on it reaches what lies behind, the board included.
  CatchTouches(false);
  if (ContentAnimator* clips = animator.Get()) co_await clips->PlayAndWait("Hide");
  GetNode().SetActive(false);
}

void SpeechBubbleMatch3::CatchTouches(bool catches) {
  if (auto* group = GetNode().Get<CanvasGroup>()) group->blocksPointer = catches;
}

Routine SpeechBubbleMatch3::WaitSwap() {
  swapped = false;
  while (!Current() || !Current()->Rule().IsInit) co_await NextFrame{};
  // The count is taken once the rule is ready. Any change from it ends the wait, and so does the
  // end of the session, after which `swapped` is set as well.
  const int moves = Current()->GetMovesCount();
  while (Current() && Current()->GetMovesCount() == moves) co_await NextFrame{};
  swapped = true;
}

void SpeechBubbleMatch3::OnClick() {
  // A tap within the lock is dropped whole: `clicked` stays as it was and the button stays active
  // for another try.
  if (!MatchThreeSwapRule::IsClickTimeAllow()) return;
  // The click time belongs to the swap rule, so a tap on the bubble also holds back whatever else
  // asks that rule.
  MatchThreeSwapRule::SetClickTime();
  clicked = true;
  if (UiButton* button = clickHandler.Get()) button->GetNode().SetActive(false);
}

void SpeechBubbleMatch3::OnLateUpdate() { FollowConnector(); }

void SpeechBubbleMatch3::FollowConnector() {
  Node* connector = arrowConnector.Get();
  Node* pointer = arrow.Get();
  if (!connector || !pointer) return;
  const Vec3 target = connector->Position() + deltaConnector;
  // Must come before the angle is worked out, which reads the arrow's new local position.
  pointer->SetPosition(target);

  const Vec3 local = pointer->LocalPosition();
  // The direction from the parent's origin to the tip, brought into 0 to 360 and then turned by
  // 90. A tip at local (1, 1) gives 45 and ends at 135, or at 130 for `Bottom`.
  float angle = std::atan2(local.y, local.x) * kDegreesPerRadian;
  if (angle < 0) angle += kFullTurn;
  angle += kArrowTurn;
  if (_alignMode == AlignMode::Bottom) angle -= kBottomArrowTilt;
  pointer->SetLocalAngle(angle);

  if (Node* box = bubble.Get()) {
    const Vec3 from = box->Position() + kCornerOffset;
    if (Node* big = BigBubble.Get()) big->SetPosition(from + (target - from) * kBigBubbleShare);
    if (Node* small = SmallBubble.Get()) small->SetPosition(from + (target - from) * kSmallBubbleShare);
  }
  if (Node* parent = pointer->Parent()) {
    const float parentScale = parent->WorldScale().y;
    if (parentScale != 0) {
      // The world distance is divided by the parent's scale because the result is used as a local
      // scale: 6 units under a parent scaled by 2 give 3. A parent scaled to zero is skipped, as
      // it would divide by zero.
      const float length = glm::distance(Vec3{target.x, target.y, 0}, parent->Position()) / parentScale;
      const Vec3 scale = pointer->LocalScale();
      pointer->SetLocalScale({scale.x, length, 1});
    }
  }
}

}  // namespace ember
