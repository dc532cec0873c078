/// Actions that change what a character is: its shadow, its isometric size, its skin, or whether it is there at all.
#pragma once

#include "town/characters/actions/action_processor.h"

namespace ember {

class Contexts;

class ChangeShadowStateAction final : public ICharacterActionDescription {
 public:
  bool Enable = false;

  std::string ToString() const override;
  void Describe(Fields& fields) override;
};

class OverrideIsoSizeAction final : public ICharacterActionDescription {
 public:
  int X = 0;
  int Y = 0;
  int Z = 0;
  /// Kept in the data; the size is always the one given.
  bool UseToDefault = false;

  std::string ToString() const override;
  void Describe(Fields& fields) override;
};

class DestroyCharacterActionDescription final : public ICharacterActionDescription {};

class CharacterChooseSkinActionDescription final : public ICharacterActionDescription {
 public:
  int SkinIndex = 0;

  std::string ToString() const override;
  void Describe(Fields& fields) override;
};

/// Shows or hides the child "shadow" of the view's node, if it has one.
class ChangeShadowStateActionProcessor final : public ActionProcessor<ChangeShadowStateAction> {
 private:
  Stream Play(AIEntity& entity, std::shared_ptr<const ChangeShadowStateAction> description) override;
};

class OverrideIsoSizeActionProcessor final : public ActionProcessor<OverrideIsoSizeAction> {
 private:
  Stream Play(AIEntity& entity, std::shared_ptr<const OverrideIsoSizeAction> description) override;
};

/// Flags the character; it goes in the next frame.
class DestroyCharacterActionProcessor final : public ActionProcessor<DestroyCharacterActionDescription> {
 private:
  Stream Play(AIEntity& entity, std::shared_ptr<const DestroyCharacterActionDescription> description) override;
};

/// Switches the skin and has the characters saved.
class CharacterChooseSkinActionProcessor final : public ContextActionProcessor<CharacterChooseSkinActionDescription> {
 public:
  using ContextActionProcessor::ContextActionProcessor;

 private:
  Stream Play(AIEntity& entity, std::shared_ptr<const CharacterChooseSkinActionDescription> description) override;
};

}  // namespace ember
