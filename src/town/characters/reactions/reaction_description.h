/// A reaction: what a character may do by itself when its triggers allow it, how urgently, and how often.
#pragma once

#include <climits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/asset_pack.h"
#include "engine/core/date_time.h"
#include "town/characters/reactions/reaction_trigger.h"

namespace ember {

class CompositeActionDescription;

enum class ConditionType { All, Any };

struct ReactionDescription {
  /// The name of the asset it was built from.
  std::string Id;
  std::string CharacterId;
  /// When not empty, the reaction fires only in these scenes.
  std::shared_ptr<const std::vector<std::string>> SceneFilter = std::make_shared<std::vector<std::string>>();
  ember::ConditionType ConditionType = ConditionType::All;
  std::shared_ptr<const std::vector<std::shared_ptr<const IReactionTrigger>>> Triggers =
      std::make_shared<std::vector<std::shared_ptr<const IReactionTrigger>>>();
  /// One of these is queued when it fires.
  std::shared_ptr<const std::vector<std::shared_ptr<const CompositeActionDescription>>> Actions;
  int Priority = 0;
  /// Seconds of real time between two tries; 0 or less for none.
  float Cooldown = 0;
  int MaxCallsPerSession = INT_MAX;

  /// Over the fields that say what it does; the limits do not count.
  bool operator==(const ReactionDescription& other) const;
};

/// The reactions' counters for one run of the game. Never saved.
struct ReactionCache {
  std::map<std::string, int> CallsPerSession;
  /// When each reaction last passed its cooldown.
  std::map<std::string, DateTime> LastTimeCall;
};

struct CharacterActionAsset {
  /// Only for the authors.
  std::string TargetCharacter;
  std::shared_ptr<const CompositeActionDescription> value;

  void Describe(Fields& fields);
};

class ReactionDescriptionAsset final : public DataAsset {
 public:
  std::string CharacterId;
  std::vector<std::string> SceneFilter;
  ember::ConditionType ConditionType = ConditionType::All;
  std::vector<ReactionTriggerDescription> Triggers;
  std::vector<CharacterActionAsset> Actions;
  int Priority = 0;
  float Cooldown = 0;
  int MaxCallsPerSession = INT_MAX;

  /// Named after the asset. Null, with the error logged, when a part cannot be built.
  std::shared_ptr<const ReactionDescription> Create() const;

  void Describe(Fields& fields) override;
};

struct ReactionCollection {
  std::vector<std::shared_ptr<const ReactionDescription>> Reactions;
};

class ReactionCollectionAsset final : public DataAsset {
 public:
  std::vector<AssetRef<ReactionDescriptionAsset>> Reactions;

  /// Leaves out the reactions that cannot be built.
  ReactionCollection Create() const;

  void Describe(Fields& fields) override;
};

}  // namespace ember
