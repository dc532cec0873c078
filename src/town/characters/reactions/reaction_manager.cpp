/*
 * Builds the reaction manager from its collection assets and picks out reactions by character. At
 * run time RecacheReactions swaps in a freshly built manager.
 */
#include "town/characters/reactions/reaction_manager.h"

#include "ecs/contexts.h"
#include "ecs/contexts/characters_context.h"
#include "ecs/contexts/input_context.h"
#include "ecs/contexts/player_data_context.h"
#include "engine/data/field_types.h"
#include "town/characters/character_action_queue.h"

namespace ember {

std::vector<std::shared_ptr<const ReactionDescription>> ReactionManager::GetReactionsFor(
    std::string_view characterId) const {
  std::vector<std::shared_ptr<const ReactionDescription>> found;
  for (const ReactionCollection& collection : _collections) {
    for (const auto& reaction : collection.Reactions) {
      // Uses the reaction without a null check, relying on collections that leave out failed
      // builds.
      if (reaction->CharacterId == characterId) found.push_back(reaction);
    }
  }
  return found;
}

std::shared_ptr<ReactionManager> ReactionManagerAsset::Create() const {
  std::vector<ReactionCollection> collections;
  collections.reserve(Reactions.size());
  for (const AssetRef<ReactionCollectionAsset>& asset : Reactions) {
    // An unset reference still yields an empty collection, so positions match those of the asset's
    // list.
    collections.push_back(asset ? asset->Create() : ReactionCollection{});
  }
  return std::make_shared<ReactionManager>(std::move(collections));
}

void ReactionManagerAsset::RecacheReactions(Contexts& contexts) const {
  for (CharactersEntity& character : contexts.characters.Group(CharactersMatcher::AIQueue()).Entities()) {
    // Entities whose queue pointer is null are passed over.
    if (character.aIQueue().value) character.aIQueue().value->Clear();
  }
  // Must come before the check is requested, so that the new manager is in place by then.
  contexts.playerData.ReplaceReactionManager(Create());
  contexts.input.CheckReactions();
}

void ReactionManagerAsset::Describe(Fields& fields) { fields("Reactions", Reactions); }

}  // namespace ember
