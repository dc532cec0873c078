/*
 * Fades the covering picture in and out and swaps its image and sorting order. `DoShowAnimation`
 * builds the kept sequence, and a later hide plays that same sequence backwards. Showing and
 * hiding share `_hideStep`, the handle of whichever step of a hide is pending. A hide that runs to
 * its end marks the screen as completed, switches its node off and may then start the puzzle.
 */
#include "app/loading/loading_screen.h"

#include <utility>

#include "ecs/contexts.h"
#include "ecs/contexts/assets_context.h"
#include "engine/animation/timelines/timeline_director.h"
#include "engine/animation/tweens/tweens.h"
#include "engine/scene/scene_fields.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/canvas_group.h"
#include "engine/widgets/ui_image.h"
#include "engine/widgets/ui_text.h"
#include "foundation/config/loading_config.h"
#include "foundation/roots/resource_root.h"

namespace ember {
namespace {

constexpr float kFadeSeconds = 0.3f;
constexpr float kPauseBeforeFade = 0.01f;
constexpr int kOrderWhileSwitching = 30;
constexpr int kOrderAfterSwitch = 5;

}  // namespace

// The node has to be active beforehand, because `OnEnable` hides the parts again.
void LoadingScreen::DoShowAnimation() {
  // A pending hide would otherwise still reach `OnComplete_WithDisabling` and switch the new
  // screen off.
  _hideStep.Stop();
  loadScreenSequence.Kill();
  // The tweens of `ShowLabel` and `FadeOut` are not part of the sequence, so killing that alone
  // would leave them working against the new fade.
  Tweens::Kill(*Background);
  Tweens::Kill(loadingText->GetNode());

  HideParts();
  Background->alpha = 0;
  Background->GetNode().SetActive(true);
  loadScreenSequence = TweenSequence(*this);
  loadScreenSequence.AppendPause(kPauseBeforeFade).Join(Tweens::Fade(*Background, 1, kFadeSeconds));
  loadScreenSequence.Kept().WhenDone(this, [this] { ShowLabel(); });
}

void LoadingScreen::DoHide(float delay) {
  // A second call replaces the first, and the delay counts from the latest.
  _hideStep.Stop();
  _hideStep = CallAfter(delay, [this] { FadeOut(); });
}

void LoadingScreen::DoShow() {
  _isCompleted = false;
  canvas->sortingOrder = kOrderWhileSwitching;
}

void LoadingScreen::UpdateOrder() { canvas->sortingOrder = kOrderAfterSwitch; }

void LoadingScreen::SetHint(bool hint, bool loadScene) {
  if (!hint) return SetSprite({});
  const ResourceRoot& resources = *Contexts::sharedInstance().assets.resourceRoot().value;
  SetSprite(resources.LoadingConfig->GetInstance().GetSprite(loadScene));
  if (loadScene) LoadingConfig::UpdateSaveInfo();
}

// Exactly one of the two pictures is active afterwards.
void LoadingScreen::SetSprite(const SpriteRef& sprite) {
  customImage->sprite = sprite;
  customImage->GetNode().SetActive(static_cast<bool>(sprite));
  mainImage->GetNode().SetActive(!sprite);
}

void LoadingScreen::OnComplete_WithDisabling() {
  OnComplete();
  loadScreenSequence.Kill();
  GetNode().SetActive(false);
  // Cleared as it is read, so that a later hide does not start the puzzle again.
  if (std::exchange(WaitForMatch, false)) Contexts::sharedInstance().StartMatch3();
}

void LoadingScreen::Describe(Fields& fields) {
  Behaviour::Describe(fields);
  fields("Director", Director);
  fields("Show", Show);
  fields("Background", Background);
  fields("animationTime", animationTime);
  fields("loadingText", loadingText);
  fields("mainImage", mainImage);
  fields("customImage", customImage);
  fields("canvas", canvas);
  fields.Action("DoShow", this, &LoadingScreen::DoShow);
  fields.Action("OnComplete", this, &LoadingScreen::OnComplete);
}

void LoadingScreen::HideParts() {
  loadingText->GetNode().SetActive(false);
  Background->GetNode().SetActive(false);
}

void LoadingScreen::ShowLabel() {
  Node& label = loadingText->GetNode();
  label.SetLocalScale(0);
  label.SetActive(true);
  Tweens::Scale(label, 1, kFadeSeconds);
}

void LoadingScreen::FadeOut() {
  Tweens::Scale(loadingText->GetNode(), 0, kFadeSeconds);
  Tweens::Fade(*Background, 0, kFadeSeconds);
  loadScreenSequence.PlayBackwards();
  // Kept in the same handle as the delay, so a new show can stop a hide in either step. An
  // `animationTime` below `kFadeSeconds` would cut the fade short.
  _hideStep = CallAfter(animationTime, [this] { OnComplete_WithDisabling(); });
}

}  // namespace ember
