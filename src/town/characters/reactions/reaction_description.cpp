/*
 * Turns authored assets into reactions whose lists are shared and read-only. A collection asset
 * builds its reactions one by one and keeps those that succeed, so its result holds no null
 * pointers. The Describe methods tie the authored fields to their names in the data.
 */
#include "town/characters/reactions/reaction_description.h"

#include "engine/data/field_types.h"
#include "foundation/authoring_markers.h"
#include "foundation/log.h"
#include "town/characters/actions/composite_action.h"

namespace ember {

bool ReactionDescription::operator==(const ReactionDescription& other) const {
  // The scene filter, triggers and actions are compared as pointers, not by content: a copy equals
  // its source, but two reactions built separately from one asset differ.
  return Id == other.Id && CharacterId == other.CharacterId && SceneFilter == other.SceneFilter &&
         ConditionType == other.ConditionType && Triggers == other.Triggers && Actions == other.Actions &&
         Priority == other.Priority;
}

void CharacterActionAsset::Describe(Fields& fields) {
  fields("TargetCharacter", TargetCharacter);
  fields("value", value);
}

std::shared_ptr<const ReactionDescription> ReactionDescriptionAsset::Create() const {
  // Covers the whole build, so an exception from any part discards the half-filled reaction and
  // the caller gets null.
  try {
    auto reaction = std::make_shared<ReactionDescription>();
    reaction->Id = AssetName();
    reaction->CharacterId = CharacterId;
    // A copy of its own, so later edits to the asset's list do not reach a reaction already built.
    reaction->SceneFilter = std::make_shared<const std::vector<std::string>>(SceneFilter);
    reaction->ConditionType = ConditionType;
    reaction->Cooldown = Cooldown;
    reaction->MaxCallsPerSession = MaxCallsPerSession;
    reaction->Priority = Priority;

    auto actions = std::make_shared<std::vector<std::shared_ptr<const CompositeActionDescription>>>();
    // Shares the action itself and leaves the target character behind. A null action is added as
    // it stands, keeping the positions of the authored list.
    for (const CharacterActionAsset& action : Actions) actions->push_back(action.value);
    reaction->Actions = std::move(actions);

    auto triggers = std::make_shared<std::vector<std::shared_ptr<const IReactionTrigger>>>();
    for (const ReactionTriggerDescription& trigger : Triggers) triggers->push_back(trigger.Create());
    reaction->Triggers = std::move(triggers);
    return reaction;
  } catch (const std::exception& error) {
    Log::MessageError("Can't parse a reaction description: " + AssetName());
    Log::MessageException(error);
    return nullptr;
  }
}

void ReactionDescriptionAsset::Describe(Fields& fields) {
  fields("CharacterId", CharacterId, CharacterIdAttribute{});
  fields("SceneFilter", SceneFilter);
  fields("ConditionType", ConditionType);
  fields("Triggers", Triggers);
  fields("Actions", Actions);
  fields("Priority", Priority);
  fields("Cooldown", Cooldown);
  fields("MaxCallsPerSession", MaxCallsPerSession);
}

ReactionCollection ReactionCollectionAsset::Create() const {
  ReactionCollection collection;
  for (const AssetRef<ReactionDescriptionAsset>& asset : Reactions) {
    if (!asset) continue;
    // One reaction that fails to build is skipped without losing the others.
    if (auto reaction = asset->Create()) collection.Reactions.push_back(std::move(reaction));
  }
  return collection;
}

void ReactionCollectionAsset::Describe(Fields& fields) { fields("Reactions", Reactions); }

}  // namespace ember
