/// The two looks of the pre-level popup: that of an ordinary level and that of a hard one.
#pragma once

#include <string>

#include "engine/graphics/sprite_ref.h"
#include "engine/scene/behaviour.h"
#include "engine/text/text_style.h"

namespace ember {

class Match3LevelInfoReskin final : public Behaviour {
 public:
  SpriteRef playButtonBackground_simple;
  std::string background_simple_path;
  std::string targetsBackground_simple_path;
  std::string headline_simple_path;
  SpriteRef playButtonBackground_hard;
  TextGradient titleGradient_hard;
  std::string background_hard_path;
  std::string targetsBackground_hard_path;
  std::string headline_hard_path;

  void Describe(Fields& fields) override;
};

}  // namespace ember
