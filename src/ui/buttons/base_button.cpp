/*
 * Carries a click of the `UiButton` to the entity, then to the subclass and to the listeners of
 * `Clicked`. `OnValidate` has to come first: `OnCreate` subscribes to the button it finds, and
 * `AfterInjection` names the entity by the name it settles.
 */
#include "ui/buttons/base_button.h"

#include "ecs/contexts.h"
#include "ecs/contexts/game_ui_context.h"
#include "engine/core/strings.h"
#include "engine/scene/scene_fields.h"
#include "engine/widgets/controls/ui_button.h"
#include "ui/sound/music_player.h"

namespace ember {

void BaseButton::Describe(Fields& fields) {
  GameUIInjectable::Describe(fields);
  fields("ButtonName", ButtonName);
  fields("Button", Button);
}

void BaseButton::OnValidate() {
  if (ButtonName.empty()) {
    // The name is that of the most derived class, so an unnamed `StarsButton` becomes "Stars".
    const std::string& className = TypeName(typeid(*this));
    ButtonName = className.ends_with("Button") ? ReplaceAll(className, "Button", "") : className;
  }
  if (!Button) Button = GetNode().Get<UiButton>();
}

void BaseButton::OnCreate() { Button->clicked.Add(this, &BaseButton::OnClick); }

void BaseButton::AfterInjection() {
  Entity->SetButton(true);
  Entity->AddName(GetPrefix() + ButtonName);
  Entity->AddRealName(ButtonName);
}

bool BaseButton::IsAllowClick() const { return Entity && !Entity->isBlocked() && !_contexts->GlobalButtonsBlocking; }

void BaseButton::OnClick() {
  if (!Entity || _contexts->GlobalButtonsBlocking) return;
  BeforeClickAction();
  // Set before the block is checked, so systems also hear of taps on a blocked button, which gets
  // no sound, `ClickAction` or `Clicked`.
  if (Entity) Entity->SetClick(true);
  if (!IsAllowClick()) return;
  MusicPlayer::Play(MusicPlayer::buttonTapKey);
  ClickAction();
  Clicked.Raise();
}

void BaseButton::RequestPopup(bool open) {
  if (!Entity) return;
  Entity->SetOpen(open);
  Entity->SetClose(!open);
}

void BaseButton::OnDestroy() {
  Clicked.Clear();
  OnDestroyAction();
}

}  // namespace ember
