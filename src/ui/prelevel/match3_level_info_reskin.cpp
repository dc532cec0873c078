/*
 * Binds both looks by name so that data can fill them; picking one of them is left to the code
 * that reads the fields.
 */
#include "ui/prelevel/match3_level_info_reskin.h"

#include "engine/data/field_types.h"

namespace ember {

// Only the hard look has a title gradient, and the button backgrounds are sprite references where
// the other pictures are paths.
void Match3LevelInfoReskin::Describe(Fields& fields) {
  Behaviour::Describe(fields);
  fields("playButtonBackground_simple", playButtonBackground_simple);
  fields("background_simple_path", background_simple_path);
  fields("targetsBackground_simple_path", targetsBackground_simple_path);
  fields("headline_simple_path", headline_simple_path);
  fields("playButtonBackground_hard", playButtonBackground_hard);
  fields("titleGradient_hard", titleGradient_hard);
  fields("background_hard_path", background_hard_path);
  fields("targetsBackground_hard_path", targetsBackground_hard_path);
  fields("headline_hard_path", headline_hard_path);
}

}  // namespace ember
