/// Shows the points that a hit or a match earned as a short floating number on the board.
#pragma once

#include <string>

#include "engine/assets/asset_ref.h"
#include "engine/core/math.h"
#include "puzzle/board/item_color.h"
#include "puzzle/board/match3_root.h"

namespace ember {

class ScoreEffect;

class EffectManager final : public Match3Root {
 public:
  /// The floating number's template, one of the catalogue's.
  TemplateRef<ember::ScoreEffect> ScoreEffect;
  bool ShowPoints = true;

  /// Nothing for a score below 1.
  void ShowScore(Vec3 position, int score, ItemColor color, float scale);
  /// Any text, tinted with a real colour and in its own colour otherwise.
  void Emit(Vec3 position, const std::string& score, ItemColor color, float scale);

  void Describe(Fields& fields) override;
};

}  // namespace ember
