/// Praise for the player: a named text with a sound and an animation, which also adds its points to the score. The
/// entries are the level rule's `ScoreBonus` list.
#pragma once

#include <string>

#include "engine/core/ref.h"
#include "puzzle/board/match3_root.h"

namespace ember {

class ClipPlayer;
class UiText;

struct ScoreBonus {
  std::string name;
  int score = 1;
  /// A sound's name.
  std::string clip;
  std::string text;
  int id = 0;

  void Describe(Fields& fields);
};

class Feedback final : public Match3Root {
 public:
  /// Adds the points of the entry of that name, and shows it unless it is showing already. An unknown name does
  /// nothing.
  void Play(const std::string& scoreBonusName);

  void Describe(Fields& fields) override;

 private:
  Routine Show(ScoreBonus entry);
  bool IsShowing() const;

  Ref<ClipPlayer> _animation;
  Ref<UiText> _text;
};

}  // namespace ember
