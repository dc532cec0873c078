/// How a character booster looks: the figure beside the board, the bar's icon and colour, the character's big picture,
/// and the object that the character hands over when the booster fires.
#pragma once

#include "engine/assets/asset_ref.h"
#include "engine/core/math.h"
#include "engine/graphics/sprite_ref.h"

namespace ember {

class Fields;

struct BusterDecorationDesc {
  /// Side decorations of the panel; nothing reads them.
  SpriteRef LeftDecoration;
  SpriteRef RightDecoration;
  /// The animated character shown beside the board.
  TemplateRef<> Character;
  /// The booster's icon on the progress bar.
  SpriteRef Icon;
  /// The colour of the bar's filler.
  Rgba PanelColor{1, 1, 1, 1};
  SpriteRef BigIcon;
  /// The object in the character's hand, and its picture.
  TemplateRef<> BonusPrefab;
  SpriteRef BonusIcon;
  /// The effect that a booster which starts from the hand shows there.
  TemplateRef<> StartEffect;
  bool NeedFlipY = false;

  void Describe(Fields& fields);
};

}  // namespace ember
