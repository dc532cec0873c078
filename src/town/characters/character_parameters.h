/// The settings that all characters share.
#pragma once

#include <string>

#include "engine/assets/asset_ref.h"

namespace ember {

struct CharacterParameters {
  /// The templates of a character's town object and of its speech bubble.
  TemplateRef<> CharacterPrefab;
  TemplateRef<> SpeechBubblePrefab;
  float walkAnimationThreshold = 0.1f;
  /// The names of the animator's parameters.
  std::string IsWalkingBoolParamName = "walking";
  std::string IsSitBoolParamName = "sit";
  std::string PointingTriggerName = "pointing";

  void Describe(Fields& fields);
};

struct SimulationParameters {
  /// Characters turn to their next action every so many frames.
  int ActionTickInterval = 15;

  void Describe(Fields& fields);
};

}  // namespace ember
