/// The sprites that data names by id: icons of tasks, portraits, a building's options. Ids mind case.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/engine_log.h"
#include "engine/graphics/sprite_ref.h"
#include "foundation/registries/listing.h"

namespace ember {

enum class SpriteType { None = 0, Quests = 1, Buildings = 2, Comics = 4, All = -1 };

class SpriteManagerWrapper final : public DataAsset {
 public:
  struct Pair {
    std::string Id;
    /// Only of a pair that was registered in code.
    SpriteRef Sprite;
    ember::SpriteType SpriteType = ember::SpriteType::None;
    std::string SpritePath;
    int Index = 0;

    static ListingColumns<Pair> ListedAs() { return {ResourceKind::Sprite, &Pair::Id, &Pair::SpritePath}; }
    void Describe(Fields& fields);
  };

  /// The id by which data says that it has no sprite.
  static constexpr const char* ErrorID = "Error_Sprite_ID";
  /// How the engine log is told that an id has no sprite, and the error sprite shows in its place.
  static constexpr std::string_view kEmptyIdWarning = "IconId is null";
  static constexpr std::string_view kUnknownIdWarning = "There is no sprite with id: ";
  static bool TellsOfAMissingSprite(const LogLine& line);

  SpriteRef ErrorSprite;

  /// `ErrorSprite` for an empty or unknown id; empty for a known one whose path leads nowhere.
  SpriteRef ById(const std::string& iconId);
  bool HasId(std::string_view iconId) const { return !iconId.empty() && _dictionary.contains(iconId); }
  const std::vector<Pair>& GetSprites() const { return _sprites; }
  const std::vector<Pair>& Values() const { return _sprites; }

  /// The id's pair, old or new, goes to the end of the list.
  Pair& RegisterSprite(const std::string& spriteId, SpriteRef sprite);
  void RegisterSpriteWithType(const std::string& spriteId, SpriteRef sprite, SpriteType type);
  void RemoveSprite(const Pair& spriteObject);
  void setPathSprites(const std::string& id, std::string path) { _dictionaryPath[id] = std::move(path); }

  void Describe(Fields& fields) override;
  void AfterRead() override;

 private:
  Listing<Pair> _sprites;
  std::map<std::string, SpriteRef, std::less<>> _dictionary;
  std::map<std::string, std::string> _dictionaryPath;
};

}  // namespace ember
