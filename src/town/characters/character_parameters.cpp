/*
 * Binds the shared character settings to their keys in the data. Each key is a string of its own,
 * so renaming a field leaves the key as it was.
 */
#include "town/characters/character_parameters.h"

namespace ember {

void CharacterParameters::Describe(Fields& fields) {
  fields("CharacterPrefab", CharacterPrefab);
  fields("SpeechBubblePrefab", SpeechBubblePrefab);
  fields("walkAnimationThreshold", walkAnimationThreshold);
  fields("IsWalkingBoolParamName", IsWalkingBoolParamName);
  fields("IsSitBoolParamName", IsSitBoolParamName);
  fields("PointingTriggerName", PointingTriggerName);
}

void SimulationParameters::Describe(Fields& fields) { fields("ActionTickInterval", ActionTickInterval); }

}  // namespace ember
