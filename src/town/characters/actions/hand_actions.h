/// Actions that put something in a character's hand: a prop by its template, or the lantern that also lights the
/// character's surroundings. The template "empty_prefab" empties a hand.
#pragma once

#include <string>

#include "app/town/objects/building_effect_controller.h"
#include "town/characters/actions/action_processor.h"

namespace ember {

class Contexts;

class GiveInHandActionDescription final : public ICharacterActionDescription {
 public:
  std::string PrefabId;
  bool UseLeftHand = false;
  /// "Wrist", "Thumb", "Middle Finger" or "Pivot"; anything else is the middle finger without an offset.
  std::string UseBone;
  Effects Effect = Effects::None;

  std::string ToString() const override;
  void Describe(Fields& fields) override;
};

class LanternInHandActionDescription final : public ICharacterActionDescription {
 public:
  bool UseLeftHand = false;
  /// As for a prop, without "Pivot".
  std::string UseBone;

  std::string ToString() const override;
  void Describe(Fields& fields) override;
};

class GiveInHandActionProcessor final : public ContextActionProcessor<GiveInHandActionDescription> {
 public:
  using ContextActionProcessor::ContextActionProcessor;

 private:
  Stream Play(AIEntity& entity, std::shared_ptr<const GiveInHandActionDescription> description) override;
};

class LanternInHandActionProcessor final : public ContextActionProcessor<LanternInHandActionDescription> {
 public:
  using ContextActionProcessor::ContextActionProcessor;

 private:
  Stream Play(AIEntity& entity, std::shared_ptr<const LanternInHandActionDescription> description) override;
};

}  // namespace ember
