/// All the reactions of the town's characters, built once from their assets.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/assets/asset_pack.h"
#include "engine/assets/asset_ref.h"
#include "town/characters/reactions/reaction_description.h"

namespace ember {

class Contexts;

class ReactionManager final {
 public:
  ReactionManager() = default;
  explicit ReactionManager(std::vector<ReactionCollection> collections) : _collections(std::move(collections)) {}

  const std::vector<ReactionCollection>& Collections() const { return _collections; }
  /// In collection order, then reaction order; minds case.
  std::vector<std::shared_ptr<const ReactionDescription>> GetReactionsFor(std::string_view characterId) const;

 private:
  std::vector<ReactionCollection> _collections;
};

class ReactionManagerAsset final : public DataAsset {
 public:
  std::vector<AssetRef<ReactionCollectionAsset>> Reactions;

  /// A new one each time, with one collection for each asset.
  std::shared_ptr<ReactionManager> Create() const;
  /// While the game runs: empties the characters' queues, builds the reactions anew and asks for a check. The
  /// characters keep the reactions they were given.
  void RecacheReactions(Contexts& contexts) const;

  void Describe(Fields& fields) override;
};

}  // namespace ember
