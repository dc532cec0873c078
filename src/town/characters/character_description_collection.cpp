/*
 * Holds the cast in a flat list that is searched from the front. `ById` is the forgiving lookup
 * and never returns null, while `Find` returns null for an unknown id and serves `Add`. Because
 * only `ById` ignores case, "Anna" and "anna" can both be added, and `ById` then gives the earlier
 * one for either.
 */
#include "town/characters/character_description_collection.h"

#include "engine/core/strings.h"
#include "foundation/log.h"
#include "foundation/registries/sprite_manager_wrapper.h"

namespace ember {

std::shared_ptr<const CharacterDescription> CharacterDescriptionCollection::Default() {
  // Made on first use and shared by all callers. It can be told by `ErrorID`, which differs from
  // the `DefaultID` of a fresh description; its name and prefab stay empty.
  static const auto kDefault = std::make_shared<const CharacterDescription>(CharacterDescription{
      .Id = ErrorID, .IconId = SpriteManagerWrapper::ErrorID, .BigIconId = SpriteManagerWrapper::ErrorID});
  return kDefault;
}

std::shared_ptr<const CharacterDescription> CharacterDescriptionCollection::ById(std::string_view id) const {
  for (const std::shared_ptr<const CharacterDescription>& description : _values) {
    if (description && EqualsIgnoringCase(description->Id, id)) return description;
  }
  Log::MessageWarningFormat("There is no charactedDesc with id: {0}", id);
  return Default();
}

void CharacterDescriptionCollection::Add(std::shared_ptr<const CharacterDescription> characterDesc) {
  // The description must not be null, as its id is read before anything else.
  if (Find(characterDesc->Id)) return Log::MessageWarning("There is a description with id: " + characterDesc->Id);
  _values.push_back(std::move(characterDesc));
}

std::shared_ptr<const CharacterDescription> CharacterDescriptionCollection::Find(std::string_view id) const {
  for (const std::shared_ptr<const CharacterDescription>& description : _values) {
    if (description && description->Id == id) return description;
  }
  return nullptr;
}

void CharacterDescriptionCollection::Describe(Fields& fields) { fields("_values", _values); }

void CharacterDescriptionCollectionAsset::Describe(Fields& fields) {
  fields("BubblePhrases", BubblePhrases);
  fields("CharacterDescriptionCollection", CharacterDescriptionCollection);
}

}  // namespace ember
