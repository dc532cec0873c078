/// The states of a `StateAnimator`, each a clip or null for the rest pose, and the ways between them:
///
///     {"start": "idle", "fade": 0.1, "states": {"idle": "clips/idle", "walk": "clips/walk", "wave": "clips/wave"},
///      "transitions": [{"from": "idle", "to": "walk", "if": "IsWalking"},
///                      {"from": "walk", "to": "idle", "if": "!IsWalking"},
///                      {"from": "wave", "to": "idle"},
///                      {"on": "Calm", "to": "idle"}]}
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/animation/clips/animation_clip.h"

namespace ember {

/// With neither a trigger nor a flag, it is taken when the clip of `from` ends.
struct StateTransition {
  /// Empty for any state.
  std::string from;
  std::string to;
  /// Stored as "on".
  std::string trigger;
  /// Stored as "if": a flag that has to be set, or with "!" in front, clear.
  std::string condition;
  /// In place of the graph's.
  std::optional<float> fade;

  void Describe(Fields& fields);
};

class StateGraph final : public DataAsset {
 public:
  /// Empty to begin in the rest pose.
  std::string start;
  /// The seconds over which one state blends into the next.
  float fade = 0;
  std::map<std::string, AssetRef<AnimationClip>, std::less<>> states;
  /// The first that applies is taken.
  std::vector<StateTransition> transitions;

  /// Throws `DataError` unless every clip fits the tree.
  void CheckFit(Node& root) const;

  void Describe(Fields& fields) override;
  void AfterRead() override;
};

}  // namespace ember
