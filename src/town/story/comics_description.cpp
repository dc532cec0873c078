/*
 * Ties the members of a comic and its phrases to the field names of their data, and marks which
 * strings are text keys, character ids or sprite ids.
 */
#include "town/story/comics_description.h"

#include "engine/data/field_types.h"
#include "foundation/authoring_markers.h"

namespace ember {

void ComicsPhraseDescription::Describe(Fields& fields) {
  fields("ComicsPhraseType", ComicsPhraseType);
  fields("PhraseId", PhraseId, LocalizationKeyAttribute{});
  fields("LeftCharacter", LeftCharacter, CharacterIdAttribute{});
  fields("RightCharacter", RightCharacter, CharacterIdAttribute{});
  fields("LeftCharacterEmotion", LeftCharacterEmotion);
  fields("RightCharacterEmotion", RightCharacterEmotion);
  fields("LeftBallon", LeftBallon);
  fields("RightBallon", RightBallon);
  fields("LeftBackgroundSprite", LeftBackgroundSprite, SpriteObjectAttribute{});
  fields("RightBackgroundSprite", RightBackgroundSprite, SpriteObjectAttribute{});
  fields("EventOnFinish", EventOnFinish);
}

// The order of this list is the order in which the player shows the pages.
void ComicsDescription::Describe(Fields& fields) { fields("Phrases", Phrases); }

}  // namespace ember
