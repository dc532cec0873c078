/*
 * Binds the authored fields of a character to their keys in the data and looks up the sprite for
 * an emotion. Strings that stand for a sprite, a prefab or a localized text carry an attribute
 * that says so.
 */
#include "town/characters/character_description.h"

#include "engine/animation/timelines/timeline_asset.h"
#include "foundation/authoring_markers.h"

namespace ember {

void EmotionSpritePair::Describe(Fields& fields) {
  fields("Emotion", Emotion);
  fields("Sprite", Sprite, SpriteObjectAttribute{});
}

void CharacterDescription::Describe(Fields& fields) {
  fields("Id", Id);
  fields("Name", Name, LocalizationKeyAttribute{});
  fields("IconId", IconId, SpriteObjectAttribute{});
  fields("BigIconId", BigIconId, SpriteObjectAttribute{});
  fields("PrefabId", PrefabId, PrefabObjectAttribute{});
  fields("Emotions", Emotions);
  fields("Size", Size);
  fields("Animations", Animations);
  fields("ReactionCooldown", ReactionCooldown);
}

// An unknown emotion gives no value rather than an error sprite, so the caller has to choose the
// fallback.
std::optional<std::string> CharacterDescription::GetEmotion(std::string_view emotion) const {
  for (const EmotionSpritePair& pair : Emotions) {
    if (pair.Emotion == emotion) return pair.Sprite;
  }
  return std::nullopt;
}

}  // namespace ember
