/// What is authored about one character.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/asset_ref.h"

namespace ember {

class TimelineAsset;

struct EmotionSpritePair {
  std::string Emotion;
  std::string Sprite;

  void Describe(Fields& fields);
};

struct CharacterDescription {
  static constexpr const char* DefaultID = "_Error_Character_Id";

  std::string Id = DefaultID;
  std::string Name;
  /// The small and the large portrait.
  std::string IconId;
  std::string BigIconId;
  /// The template of its view.
  std::string PrefabId;
  std::vector<EmotionSpritePair> Emotions;
  /// In the isometric world.
  Vec3 Size{1, 1, 1};
  std::vector<AssetRef<TimelineAsset>> Animations;
  /// The least time, in seconds, from the end of an action to the next ambient reaction.
  float ReactionCooldown = 10;

  /// The sprite of the first pair with exactly that emotion.
  std::optional<std::string> GetEmotion(std::string_view emotion) const;

  void Describe(Fields& fields);
};

}  // namespace ember
