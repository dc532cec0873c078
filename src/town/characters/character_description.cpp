#include "town/characters/character_description.h"

#include "engine/animation/timelines/timeline_asset.h"

namespace ember {

void EmotionSpritePair::Describe(Fields& fields) {
  fields("Emotion", Emotion);
  fields("Sprite", Sprite);
}

void CharacterDescription::Describe(Fields& fields) {
  fields("Id", Id);
  fields("Name", Name);
  fields("IconId", IconId);
  fields("BigIconId", BigIconId);
  fields("PrefabId", PrefabId);
  fields("Emotions", Emotions);
  fields("Size", Size);
  fields("Animations", Animations);
  fields("ReactionCooldown", ReactionCooldown);
}

}  // namespace ember
