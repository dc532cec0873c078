/// The town's play button. It shows the number of the next level, in the look of an ordinary or a hard one.
#pragma once

#include <memory>

#include "engine/assets/asset_ref.h"
#include "engine/graphics/sprite_ref.h"
#include "ui/buttons/popup_button.h"
#include "ui/hud/match3_level_listener.h"

namespace ember {

class Contexts;
struct LevelDesign;
class TextStyle;
class UiText;

class PlayMatch3Button final : public NamedPopupButton, public IMatch3LevelListener {
 public:
  PlayMatch3Button() : NamedPopupButton("Match3LevelInfoPopup") {}

  SpriteRef buttonBackground_simple;
  SpriteRef buttonBackground_hard;
  AssetRef<TextStyle> buttonMaterial_simple;
  AssetRef<TextStyle> buttonMaterial_hard;

  /// The message that every level there is has been won, with the heroine beside it and a close button.
  static void TellOfTheEnd(Contexts& contexts);

  void LevelChangedHandler(int newValue) override;
  void ReskinButton(bool isHard);

  void Describe(Fields& fields) override;

 private:
  void OnAfterInjection() override;
  void ClickAction() override;
  void OfferLevel();

  Ref<UiText> _label;
  /// The record of the level that the button offers.
  std::shared_ptr<const LevelDesign> _currentDesign;
};

}  // namespace ember
