/// Actions that have a character say something in its bubble. Showing returns at once and leaves the bubble to play
/// the text or icon; hiding waits until the bubble has played everything and gone out.
#pragma once

#include <string>

#include "town/characters/actions/action_processor.h"

namespace ember {

class Contexts;

class ShowTextDescription final : public ICharacterActionDescription {
 public:
  float Delay = 1;
  std::string LocalizationKey;

  std::string ToString() const override;
  void Describe(Fields& fields) override;
};

class ShowIconDescription final : public ICharacterActionDescription {
 public:
  std::string SpriteId;
  float Delay = 3;

  std::string ToString() const override;
  void Describe(Fields& fields) override;
};

class HideBubbleDescription final : public ICharacterActionDescription {};

class ShowTextActionProcessor final : public ActionProcessor<ShowTextDescription> {
 public:
  explicit ShowTextActionProcessor(Contexts& contexts) : _contexts(contexts) {}

 private:
  Stream Play(AIEntity& entity, std::shared_ptr<const ShowTextDescription> description) override;

  Contexts& _contexts;
};

class ShowIconActionProcessor final : public ActionProcessor<ShowIconDescription> {
 public:
  explicit ShowIconActionProcessor(Contexts& contexts) : _contexts(contexts) {}

 private:
  Stream Play(AIEntity& entity, std::shared_ptr<const ShowIconDescription> description) override;

  Contexts& _contexts;
};

class HideBubbleActionProcessor final : public ActionProcessor<HideBubbleDescription> {
 private:
  Stream Play(AIEntity& entity, std::shared_ptr<const HideBubbleDescription> description) override;
};

}  // namespace ember
