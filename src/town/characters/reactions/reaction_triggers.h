/// The kinds of reaction trigger, each with its parameter record, its data asset and its factory asset. A trigger that
/// needs a record and has none never holds.
#pragma once

#include <string>
#include <type_traits>
#include <vector>

#include "persistence/records/match3_result.h"
#include "town/characters/reactions/reaction_trigger.h"

namespace ember {

struct MinimalTimeTriggerData final : ReactionTriggerData {
  /// Seconds.
  float Min = 0;
  void Describe(Fields& fields);
};

struct DistanceToPointTriggerData final : ReactionTriggerData {
  /// The id of a town object.
  std::string point;
  void Describe(Fields& fields);
};

struct Match3EndedTriggerData final : ReactionTriggerData {
  Match3Result value;
  void Describe(Fields& fields);
};

struct QuestActiveTriggerData final : ReactionTriggerData {
  std::string QuestTaskId;
  bool Except = false;
  void Describe(Fields& fields);
};

struct QuestCompletedTriggerData final : ReactionTriggerData {
  std::string QuestTaskId;
  bool Except = false;
  void Describe(Fields& fields);
};

struct RequireBuildingStateTriggerData final : ReactionTriggerData {
  std::string SceneObjectId;
  /// Empty stands for the building's first look.
  std::string PrefabId;
  bool Except = false;
  void Describe(Fields& fields);
};

struct SceneObjectTouchTriggerData final : ReactionTriggerData {
  std::vector<std::string> TargetSceneObjectId;
  void Describe(Fields& fields);
};

class TrueReactionTrigger final : public IReactionTrigger {
 public:
  void Init(std::shared_ptr<ReactionTriggerData> /*data*/) override {}
  bool Correct(Contexts& /*contexts*/, const CharactersEntity& /*character*/) const override { return true; }
};

class FalseReactionTrigger final : public IReactionTrigger {
 public:
  void Init(std::shared_ptr<ReactionTriggerData> /*data*/) override {}
  bool Correct(Contexts& /*contexts*/, const CharactersEntity& /*character*/) const override { return false; }
};

/// Holds once the current scene has been there longer than `Min`.
class MinimalTimeTrigger final : public IReactionTrigger {
 public:
  /// The reactions' clock starts when the town's loop does.
  static void MarkSceneLoaded();
  static double SinceSceneLoaded();

  /// Keeps no record of another kind.
  void Init(std::shared_ptr<ReactionTriggerData> data) override;
  bool Correct(Contexts& contexts, const CharactersEntity& character) const override;

 private:
  std::shared_ptr<const MinimalTimeTriggerData> _data;
};

/// Holds while the character is farther than `MinDistance` from the town object.
class DistanceToPointTrigger final : public IReactionTrigger {
 public:
  static constexpr float MinDistance = 1.0f;

  void Init(std::shared_ptr<ReactionTriggerData> data) override;
  bool Correct(Contexts& contexts, const CharactersEntity& character) const override;

 private:
  std::shared_ptr<const DistanceToPointTriggerData> _data;
};

/// Holds while the last level's result is exactly the record's.
class Match3EndedTrigger final : public IReactionTrigger {
 public:
  void Init(std::shared_ptr<ReactionTriggerData> data) override;
  bool Correct(Contexts& contexts, const CharactersEntity& character) const override;

 private:
  std::shared_ptr<const Match3EndedTriggerData> _data;
};

/// Holds for a known task whose active flag differs from `Except`.
class QuestActiveTrigger final : public IReactionTrigger {
 public:
  void Init(std::shared_ptr<ReactionTriggerData> data) override;
  bool Correct(Contexts& contexts, const CharactersEntity& character) const override;

 private:
  std::shared_ptr<const QuestActiveTriggerData> _data;
};

/// Holds for a known task whose completed flag differs from `Except`.
class QuestCompletedTrigger final : public IReactionTrigger {
 public:
  void Init(std::shared_ptr<ReactionTriggerData> data) override;
  bool Correct(Contexts& contexts, const CharactersEntity& character) const override;

 private:
  std::shared_ptr<const QuestCompletedTriggerData> _data;
};

/// Holds for a building whose look matches, unless `Except`; never for a missing building.
class RequireBuildingStateTrigger final : public IReactionTrigger {
 public:
  void Init(std::shared_ptr<ReactionTriggerData> data) override;
  bool Correct(Contexts& contexts, const CharactersEntity& character) const override;

 private:
  std::shared_ptr<const RequireBuildingStateTriggerData> _data;
};

/// Holds while the last tap, not yet taken by a reaction, was on one of the objects.
class SceneObjectTouchTrigger final : public IReactionTrigger {
 public:
  void Init(std::shared_ptr<ReactionTriggerData> data) override;
  bool Correct(Contexts& contexts, const CharactersEntity& character) const override;

 private:
  std::shared_ptr<const SceneObjectTouchTriggerData> _data;
};

// The data assets.

class MinimalTimeTriggerAssetData final : public TypedReactionTriggerDataAsset<MinimalTimeTriggerData> {};
class DistanceToPointTriggerDataAsset final : public TypedReactionTriggerDataAsset<DistanceToPointTriggerData> {};
class Match3EndedTriggerDataAsset final : public TypedReactionTriggerDataAsset<Match3EndedTriggerData> {};
class QuestActiveTriggerDataAsset final : public TypedReactionTriggerDataAsset<QuestActiveTriggerData> {};
class QuestCompletedTriggerDataAsset final : public TypedReactionTriggerDataAsset<QuestCompletedTriggerData> {};
class RequireBuildingStateDataAsset final : public TypedReactionTriggerDataAsset<RequireBuildingStateTriggerData> {};
class SceneObjectTouchTriggerDataAsset final : public TypedReactionTriggerDataAsset<SceneObjectTouchTriggerData> {};

// The factory assets. The true and the false trigger need no record; the others are given theirs.

template <class Trigger, class RecordAsset, bool kTakesRecord = true>
class TypedReactionTriggerAsset : public ReactionTriggerAsset {
 public:
  std::unique_ptr<IReactionTrigger> Create(std::shared_ptr<ReactionTriggerData> triggerData) const override {
    auto trigger = std::make_unique<Trigger>();
    if constexpr (kTakesRecord) trigger->Init(std::move(triggerData));
    return trigger;
  }
  std::unique_ptr<ReactionTriggerDataAsset> GetInstance() const override {
    if constexpr (std::is_void_v<RecordAsset>) {
      return nullptr;
    } else {
      return std::make_unique<RecordAsset>();
    }
  }
};

class TrueReactionTriggerAsset final : public TypedReactionTriggerAsset<TrueReactionTrigger, void, false> {};
class FalseReactionTriggerAsset final : public TypedReactionTriggerAsset<FalseReactionTrigger, void, false> {};
class MinimalTimeTriggerAsset final
    : public TypedReactionTriggerAsset<MinimalTimeTrigger, MinimalTimeTriggerAssetData> {};
class DistanceToPointTriggerAsset final
    : public TypedReactionTriggerAsset<DistanceToPointTrigger, DistanceToPointTriggerDataAsset> {};
class Match3EndedTriggerAsset final
    : public TypedReactionTriggerAsset<Match3EndedTrigger, Match3EndedTriggerDataAsset> {};
class QuestActiveTriggerAsset final
    : public TypedReactionTriggerAsset<QuestActiveTrigger, QuestActiveTriggerDataAsset> {};
class QuestCompletedTriggerAsset final
    : public TypedReactionTriggerAsset<QuestCompletedTrigger, QuestCompletedTriggerDataAsset> {};
class RequireBuildingStateTriggerAsset final
    : public TypedReactionTriggerAsset<RequireBuildingStateTrigger, RequireBuildingStateDataAsset> {};
class SceneObjectTouchTriggerAsset final
    : public TypedReactionTriggerAsset<SceneObjectTouchTrigger, SceneObjectTouchTriggerDataAsset> {};

}  // namespace ember
