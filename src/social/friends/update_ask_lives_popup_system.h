/// Fills the popup of lives between friends with the friends that suit its mode, each time the mode is set.
#pragma once

#include "ecs/contexts/input_context.h"
#include "engine/entities/reactive_system.h"

namespace ember {

class Contexts;
class SocialEntity;
template <class E>
class EntityGroup;

class UpdateAskLivesPopupSystem final : public ReactiveSystem<InputEntity> {
 public:
  explicit UpdateAskLivesPopupSystem(Contexts& contexts);

 private:
  bool Accepts(const InputEntity& entity) const override;
  void React(const EntityList<InputEntity>& entities) override;
  EntityGroup<SocialEntity>* RowsOf(FacebookMessageType type) const;

  Contexts& _contexts;
  /// Nobody asked or sent to lately; those who asked need not have asked.
  EntityGroup<SocialEntity>& _friendsToAsk;
  EntityGroup<SocialEntity>& _friendsWhoAsked;
  EntityGroup<SocialEntity>& _friendsWhoSent;
};

}  // namespace ember
