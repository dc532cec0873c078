/// Say, in a `Describe`, which registry an id or a list of ids keys into:
///
///     fields("IconId", IconId, SpriteObjectAttribute{});
///
/// The game takes no notice. The test of the shipped data fails, with file and place, on an id that the registry lacks.
/// An empty id always passes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ember {

/// What a town object is; a set of flags.
enum class SceneObjectType : std::uint8_t { None = 0, Building = 2, Garbage = 4, Point = 8, All = 14 };

template <class Marker>
struct AuthoringMarker {
  static void Verify(const std::string& id) {
    if (!id.empty()) Marker::RequireKnown(id);
  }
  static void Verify(const std::vector<std::string>& ids) {
    for (const std::string& id : ids) Verify(id);
  }
};

/// A template of `PrefabsManager`.
struct PrefabObjectAttribute : AuthoringMarker<PrefabObjectAttribute> {
  static void RequireKnown(const std::string& id);
};

/// A sprite of `SpriteManagerWrapper`.
struct SpriteObjectAttribute : AuthoringMarker<SpriteObjectAttribute> {
  static void RequireKnown(const std::string& id);
};

/// A key that `LocalizationWrapper` finds without a prefix.
struct LocalizationKeyAttribute : AuthoringMarker<LocalizationKeyAttribute> {
  static void RequireKnown(const std::string& id);
};

/// A task of one of the quests.
struct QuestTaskAttribute : AuthoringMarker<QuestTaskAttribute> {
  static void RequireKnown(const std::string& id);
};

/// One of the described characters.
struct CharacterIdAttribute : AuthoringMarker<CharacterIdAttribute> {
  static void RequireKnown(const std::string& id);
};

/// An object of one of the town's scenes.
struct SceneObjectAttribute : AuthoringMarker<SceneObjectAttribute> {
  static void RequireKnown(const std::string& id);
};

}  // namespace ember
