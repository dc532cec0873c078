/// The cast.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "town/characters/character_description.h"

namespace ember {

class CharacterDescriptionCollection final {
 public:
  static constexpr const char* ErrorID = "error_actor_id";

  /// Stands in for a character who is not described.
  static std::shared_ptr<const CharacterDescription> Default();

  const std::vector<std::shared_ptr<const CharacterDescription>>& Values() const { return _values; }
  /// Ignores case; `Default`, with a warning, for an unknown id.
  std::shared_ptr<const CharacterDescription> ById(std::string_view id) const;
  /// Minds case.
  bool HasId(std::string_view id) const { return Find(id) != nullptr; }
  /// Leaves the list as it is, with a warning, when the id is taken.
  void Add(std::shared_ptr<const CharacterDescription> characterDesc);

  void Describe(Fields& fields);

 private:
  std::shared_ptr<const CharacterDescription> Find(std::string_view id) const;

  std::vector<std::shared_ptr<const CharacterDescription>> _values;
};

class CharacterDescriptionCollectionAsset final : public DataAsset {
 public:
  std::vector<std::string> BubblePhrases;
  ember::CharacterDescriptionCollection CharacterDescriptionCollection;

  void Describe(Fields& fields) override;
};

}  // namespace ember
