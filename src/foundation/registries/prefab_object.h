/// A template under an id, and the rules that the two registries of templates share.
#pragma once

#include <string>

#include "engine/scene/node.h"
#include "foundation/registries/listing.h"

namespace ember {

enum class PrefabObjectType { Character, WorldObject, Effect, Props, Other };

struct PrefabObject {
  std::string Id;
  /// The template's root, to be instantiated. A registry loads it from `GameObjectPath` before it hands the record out;
  /// it is absent if nothing is there.
  Ref<Node> GameObject;
  PrefabObjectType Type = PrefabObjectType::Other;
  std::string GameObjectPath;
  int Index = 0;

  /// What an unknown id gives: an empty object.
  static PrefabObject Invalid();
  /// From the built-in resources, unless it is loaded already.
  PrefabObject& Prepare();

  static ListingColumns<PrefabObject> ListedAs();
  void Describe(Fields& fields);
};

namespace prefab_list {

/// Ignores case. Logs a miss.
PrefabObject* Find(std::vector<PrefabObject>& prefabs, std::string_view id);
/// Minds case.
bool HasId(const std::vector<PrefabObject>& prefabs, std::string_view id);
/// Throws for an id that is taken.
void Register(std::vector<PrefabObject>& prefabs, PrefabObject prefab);
/// Throws at the first record without an id or a template, or whose view claims another id.
void Validate(std::vector<PrefabObject>& prefabs);

}  // namespace prefab_list

}  // namespace ember
