/*
 * Shows the marks with a finger looping over them and handles the two ways out, a mark or the
 * cross. Opening puts the popup back into its first state, so the thanks for an earlier mark do
 * not linger. A mark goes to analytics and into the player's data as a named value, while the
 * cross stores only a time.
 */
#include "social/rate_us/rate_us_popup.h"

#include "ecs/contexts.h"
#include "ecs/contexts/assets_context.h"
#include "ecs/contexts/player_data_context.h"
#include "engine/animation/tweens/tweens.h"
#include "engine/engine.h"
#include "engine/scene/scene_fields.h"
#include "engine/widgets/ui_image.h"
#include "engine/widgets/ui_text.h"
#include "foundation/authoring_markers.h"
#include "foundation/config/game_config_manager.h"
#include "foundation/roots/resource_root.h"
#include "foundation/text/localization_wrapper.h"
#include "foundation/time/server_time.h"
#include "persistence/data_types.h"
#include "platform/device.h"
#include "platform/platform.h"
#include "social/analytics/firebase_manager.h"

namespace ember {
namespace {

constexpr float kPressSeconds = 0.2f;
constexpr float kReturnShare = 0.5f;
/// The request comes back no sooner than this after it was closed without a mark.
constexpr double kNextOpenDelayHours = 24;

}  // namespace

void RateUsPopup::Describe(Fields& fields) {
  BasePopup::Describe(fields);
  fields("titleText", titleText);
  fields("someText", someText);
  fields("RateMarks", RateMarks);
  fields("helpFinger", helpFinger);
  fields("firstRate", firstRate);
  fields("lastRate", lastRate);
  fields("thanksButton", thanksButton);
  fields("_offset", _offset);
  fields("_animTime", _animTime);
  fields("_fingerDefaultScaleValue", _fingerDefaultScaleValue);
  fields("_fingerTappedScaleValue", _fingerTappedScaleValue);
  fields("titleKey", titleKey, LocalizationKeyAttribute{});
  fields("someTextKey", someTextKey, LocalizationKeyAttribute{});
  fields("titleAfterKey", titleAfterKey, LocalizationKeyAttribute{});
  fields("someTextAfterKey", someTextAfterKey, LocalizationKeyAttribute{});
  fields.Action("RateButtonClick", this, &RateUsPopup::RateButtonClick);
  fields.Action("RateWindowClosed", this, &RateUsPopup::RateWindowClosed);
}

// Refreshes the flag from the player's data, where a missing value counts as not rated. Whoever
// decides about opening calls this first, since the flag alone may be out of date.
void RateUsPopup::CheckRatedInfo() {
  alreadyRated = Contexts::sharedInstance().playerData.GetIntValue(kRatedKey, 0) == 1;
}

void RateUsPopup::ShowTexts(const std::string& title, const std::string& body) {
  const Ref<LocalizationWrapper> texts = _contexts ? _contexts->Localization() : nullptr;
  // Without contexts or localization the labels keep the text they have.
  if (!texts) return;
  if (titleText) titleText->text = texts->GetText(title);
  if (someText) someText->text = texts->GetText(body);
}

void RateUsPopup::ShowMarks(bool marks) {
  if (RateMarks) RateMarks->SetActive(marks);
  if (thanksButton) thanksButton->SetActive(!marks);
}

void RateUsPopup::OnOpenAction() {
  BasePopup::OnOpenAction();
  ShowMarks(true);
  ShowTexts(titleKey, someTextKey);
  StartFingerAnimation();
}

void RateUsPopup::OnCloseAction() {
  BasePopup::OnCloseAction();
  // Only the sign of being open is cleared. `firstSessionShowed` stays set and keeps the control
  // system from opening the popup again.
  rateUsShowed = false;
  KillAnimation();
}

// With an offset of 40 a mark at (100, 0) puts the finger at (140, -40).
Vec2 RateUsPopup::FingerPlace(const Node& mark) const { return mark.AnchoredPosition() + Vec2(_offset, -_offset); }

void RateUsPopup::StartFingerAnimation() {
  if (!helpFinger || !firstRate || !lastRate) return;
  Node& finger = helpFinger->GetNode();
  finger.SetActive(true);
  const Vec2 start = FingerPlace(*firstRate);
  const Vec2 end = FingerPlace(*lastRate);
  finger.SetAnchoredPosition(start);
  finger.SetLocalScale(Vec3(_fingerDefaultScaleValue));
  // With the default values one round is a press to 0.8 in 0.2 s, a sweep of 0.9 s and a return of
  // 0.45 s, during which the finger grows back to 1. The round ends in the place and size it began
  // with, so the endless repeat shows no jump.
  _helpMoveFingerSequence = TweenSequence(*this)
                                .Append(Tweens::Scale(finger, _fingerTappedScaleValue, kPressSeconds))
                                .Append(Tweens::MoveAnchored(finger, end, _animTime))
                                .Append(Tweens::MoveAnchored(finger, start, _animTime * kReturnShare))
                                .Join(Tweens::Scale(finger, _fingerDefaultScaleValue, _animTime * kReturnShare));
  _helpMoveFingerSequence.Endless();
}

void RateUsPopup::KillAnimation() {
  if (helpFinger) helpFinger->GetNode().SetActive(false);
  // A mark, the cross and the closing can all come here during one showing; a later call finds
  // nothing left to kill.
  if (_helpMoveFingerSequence.IsPlaying()) _helpMoveFingerSequence.Kill();
}

void RateUsPopup::RateButtonClick(int rateValue) {
  // Marks 4 and 5 take the way to the store, 1 to 3 the way to the thanks.
  if (rateValue > kHighestLowMark) {
    const GameConfigManager* config = nullptr;
    // Any link of the chain to the config may be missing. No page opens then, but the popup still
    // closes and the mark is still stored.
    if (_contexts && _contexts->assets.hasResourceRoot() && _contexts->assets.resourceRoot().value) {
      config = _contexts->assets.resourceRoot().value->GameConfig.Get();
    }
    if (config && !config->GooglePlayLink().empty())
      CurrentPlatform().GetDevice().OpenAddress(config->GooglePlayLink());
    Close();
  } else {
    ShowMarks(false);
    ShowTexts(titleAfterKey, someTextAfterKey);
  }
  if (FirebaseManager* analytics = Analytics()) analytics->RateUsAction(rateValue);
  alreadyRated = true;
  // A named value asks for a save of its own.
  Contexts::sharedInstance().playerData.SetIntValue(kRatedKey, 1);
  KillAnimation();
}

void RateUsPopup::RateWindowClosed() {
  KillAnimation();
  const Ref<ServerTime> clock = ServerTime::SharedInstance();
  PlayerDataContext& player = Contexts::sharedInstance().playerData;
  // A point in server time, as ticks: closed at 15:00, it holds 15:00 of the next day. Without a
  // server clock the earlier value stays.
  if (clock) player.ReplaceRateUsNextOpen((clock->Now() + TimeSpan::FromHours(kNextOpenDelayHours)).Ticks());
  player.Save(DataTypes::Resources);
}

}  // namespace ember
