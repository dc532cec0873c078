#include "ui/root/popup_shadow.h"

#include "ecs/contexts.h"
#include "ecs/contexts/game_ui_context.h"
#include "engine/animation/tweens/tweens.h"
#include "engine/scene/scene_fields.h"
#include "engine/widgets/ui_image.h"

namespace ember {
namespace {

constexpr float kVeilSeconds = 0.2f;

}  // namespace

void PopupShadow::Describe(Fields& fields) {
  InjectableBehavour::Describe(fields);
  fields("_image", _image);
  fields("_veil", _veil);
  fields("_veilAlpha", _veilAlpha);
}

void PopupShadow::OnInject() { _contexts->gameUI.ReplacePopupShadow(this); }

void PopupShadow::Reinject() {
  if (_contexts->gameUI.hasPopupShadow() && _contexts->gameUI.popupShadow().value) return;
  OnInject();
  // The popups that it lay under were closed while another shadow was in use.
  if (!_contexts->gameUI.PopupIsOpened()) Hide();
}

void PopupShadow::Hide() { SetShown(false); }

void PopupShadow::SetSiblingIndex(int maxIndex) {
  SetShown(true);
  // Coming from above, it pushes that sibling up by taking its place.
  GetNode().SetSiblingIndex(GetNode().SiblingIndex() > maxIndex ? maxIndex : maxIndex - 1);
}

void PopupShadow::SetShown(bool isShown) {
  _image->SetEnabled(isShown);
  if (!_veil) return;
  Tweens::Kill(*_veil);
  Tweens::Fade(*_veil, isShown ? _veilAlpha : 0, kVeilSeconds).Unscaled();
}

}  // namespace ember
