/*
 * Turns calls from outside into the look of one option, and a tap into a `Click` flag on the
 * option's entity. The setters skip widgets that the template left unset. A tap does not touch the
 * check mark or the scale: they change only when `Set` or `ScaleEffect` is called.
 */
#include "ui/building_choice/building_option_toggle.h"

#include "ecs/contexts.h"
#include "ecs/contexts/game_ui_context.h"
#include "engine/animation/tweens/tweens.h"
#include "engine/scene/scene_fields.h"
#include "engine/widgets/ui_image.h"
#include "engine/widgets/ui_text.h"
#include "ui/sound/music_player.h"

namespace ember {
namespace {

constexpr float kChosenScale = 1.2f;
constexpr float kScaleSeconds = 0.15f;

}  // namespace

void BuildingOptionToggle::Set(SpriteRef icon, bool isChosen) {
  if (Icon) Icon->sprite = icon;
  Set(isChosen);
}

void BuildingOptionToggle::Set(bool isChosen) {
  if (CheckMark) CheckMark->SetActive(isChosen);
  ScaleEffect(isChosen);
}

void BuildingOptionToggle::ScaleEffect(bool isChosen) {
  Tweens::Scale(GetNode(), isChosen ? kChosenScale : 1.0f, kScaleSeconds).Eased(Ease::InOutSine);
}

// The text is written even while the price is hidden, so the label is never behind the last call.
void BuildingOptionToggle::ShowPrice(bool isShown, int price) {
  if (PriceRoot) PriceRoot->SetActive(isShown);
  if (Price) Price->text = std::to_string(price);
}

void BuildingOptionToggle::OnClick() {
  MusicPlayer::Play(MusicPlayer::buttonTapKey);
  if (Entity) Entity->SetClick(true);
}

void BuildingOptionToggle::Describe(Fields& fields) {
  GameUIInjectable::Describe(fields);
  fields("Icon", Icon);
  fields("CheckMark", CheckMark);
  fields("PriceRoot", PriceRoot);
  fields("Price", Price);
  // A template can bind its button to this action by name; the class itself subscribes to no
  // button.
  fields.Action("OnClick", this, &BuildingOptionToggle::OnClick);
}

void BuildingOptionToggle::AfterInjection() {
  Entity->AddBuildingOptionToggle(*this);
  Entity->SetButton(true);
}

}  // namespace ember
