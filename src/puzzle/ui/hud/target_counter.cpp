/*
 * Passes a goal's values to one of two looks, chosen by the onField flag, and keeps the
 * lose-screen text in step so that ChangeCounterMode only has to switch nodes. Whether the goal is
 * met is not stored here: IsCompleted and SetCompleted go through to the chosen look. The flag
 * should be settled before OnStart, which hides the other look once and sets the width from it.
 */
#include "puzzle/ui/hud/target_counter.h"

#include <fmt/format.h>

#include "engine/animation/tweens/tweens.h"
#include "engine/scene/scene_fields.h"
#include "engine/widgets/layout/layout_source.h"
#include "engine/widgets/ui_image.h"
#include "engine/widgets/ui_text.h"
#include "puzzle/features/goals/a_level_goal.h"
#include "puzzle/ui/audio/audio_assistant.h"
#include "puzzle/ui/hud/target_win_elements.h"

namespace ember {
namespace {

// The single-value form has always used a deeper green than the double-value form.
constexpr std::string_view kSingleDoneColor = "<color=#0EB705>";
constexpr std::string_view kDoubleDoneColor = "<color=green>";
constexpr std::string_view kOpenColor = "<color=red>";

}  // namespace

void TargetCounter::Describe(Fields& fields) {
  Behaviour::Describe(fields);
  fields("WinElementsDefault", WinElementsDefault);
  fields("WinElementsOnField", WinElementsOnField);
  fields("preferredWidth", preferredWidth);
  fields("preferredWidthOnField", preferredWidthOnField);
  fields("NodeTarget", NodeTarget);
  fields("ImageOfTarget", ImageOfTarget);
  fields("LoseCounterGroup", LoseCounterGroup);
  fields("LoseCounter_Counter", LoseCounter_Counter);
  fields("LoseCounter_CheckMark", LoseCounter_CheckMark);
  fields("CompleteMarkImage", CompleteMarkImage);
  fields("CrossMarkImage", CrossMarkImage);
  fields("collectSound", collectSound);
  fields("_bounceScale", _bounceScale);
  fields("onField", onField);
}

// Dereferences the chosen look without a check, so the template must name the one that onField
// selects; the other may be left empty.
TargetWinElements& TargetCounter::WinElements() const { return onField ? *WinElementsOnField : *WinElementsDefault; }

void TargetCounter::OnStart() {
  TargetWinElements* inactive = onField ? WinElementsDefault.Get() : WinElementsOnField.Get();
  if (inactive) inactive->GetNode().SetActive(false);
  if (LayoutItem* item = GetNode().Get<LayoutItem>())
    item->preferredWidth = onField ? preferredWidthOnField : preferredWidth;
}

void TargetCounter::SetGoal(ALevelGoal& goal) { Mode = &goal; }

void TargetCounter::ShowValue(int value, int maxValue, std::optional<bool> completed) {
  // The look receives what is left, while the lose-screen text turns it round: 3 left of 10 reads
  // 7/10.
  WinElements().ShowValue(value, maxValue);
  // An unknown outcome is coloured as open, yet only a known one touches the mark further down.
  const std::string_view color = completed.value_or(false) ? kSingleDoneColor : kOpenColor;
  if (LoseCounter_Counter)
    LoseCounter_Counter->text = fmt::format("{}{}/{}</color>", color, maxValue - value, maxValue);
  if (completed) SwapCheckMark(*completed);
}

// Writes only the lose-screen parts; the number in the win look stays as it was.
void TargetCounter::ShowDoubleValue(int firstValue, int secondValue, bool completed) {
  SwapCheckMark(completed);
  const std::string_view color = completed ? kDoubleDoneColor : kOpenColor;
  if (LoseCounter_Counter) LoseCounter_Counter->text = fmt::format("{}{}</color>/{}", color, firstValue, secondValue);
}

void TargetCounter::SwapCheckMark(bool completed) {
  if (LoseCounter_CheckMark) LoseCounter_CheckMark->sprite = completed ? CompleteMarkImage : CrossMarkImage;
}

bool TargetCounter::IsCompleted() const { return WinElements().IsCompleted(); }

void TargetCounter::SetCompleted(bool isCompleted) { WinElements().SetCompleted(isCompleted); }

void TargetCounter::CompleteGoalParticlePlay() { WinElements().CompleteGoalParticlePlay(); }

void TargetCounter::ChangeCounterMode() {
  WinElements().GetNode().SetActive(false);
  if (LoseCounterGroup) LoseCounterGroup->SetActive(true);
}

void TargetCounter::PlayBounceEffect() {
  // Items can land faster than a bounce lasts, and a second sequence would pull at the same scale.
  if (_bounceEffectSequence.IsAlive() || !ImageOfTarget) return;
  Node& image = ImageOfTarget->GetNode();
  // With the default scale the picture swells to 1.15 in 0.08 seconds and is back after 0.22 in
  // all. It returns to 1, not to its earlier scale, so the picture has to rest at 1.
  _bounceEffectSequence = TweenSequence(image)
                              .Append(Tweens::Scale(image, _bounceScale, kBounceUpSeconds))
                              .Append(Tweens::Scale(image, 1, kBounceDownSeconds))
                              .WhenGone(this, [this] { _bounceEffectSequence = {}; });
  AudioAssistant::PlayOnce(collectSound);
}

void TargetCounter::OnDestroy() {
  _bounceEffectSequence.Kill();
  // Stops other tweens on the picture too, not just the bounce.
  if (ImageOfTarget) Tweens::Kill(ImageOfTarget->GetNode());
}

}  // namespace ember
