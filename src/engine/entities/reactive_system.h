/// A system that runs only when entities have entered or left the groups that it watches.
///
///     OpenPopupSystem::OpenPopupSystem(Contexts& contexts)
///         : ReactiveSystem(contexts.gameUI, GameUIMatcher::AllOf(GameUIMatcher::Open(), GameUIMatcher::Instance())) {}
///
/// It collects from its construction on (see `Collector`). At its turn it empties the collector and hands the entities
/// that it accepts to `React`, if there are any; what changes meanwhile waits for its next turn. Switching it off drops
/// what it had collected, and it collects nothing until it is switched on again.
#pragma once

#include "engine/entities/collector.h"
#include "engine/entities/context.h"
#include "engine/entities/system.h"

namespace ember {

template <class E>
class ReactiveSystem : public System {
 public:
  void Execute() final {
    if (!_collector.IsEmpty()) ReactToCollected();
  }
  void SetReacting(bool isReacting) override { _collector.SetActive(isReacting); }
  Collector* Trigger() final { return &_collector; }

 protected:
  ReactiveSystem(EntityContext<E>& context, const Matcher<E>& matcher, When when = When::Entered) : _context(context) {
    Watch(matcher, when);
  }

  /// Adds another trigger.
  void Watch(const Matcher<E>& matcher, When when = When::Entered) { _collector.Watch(_context.Group(matcher), when); }
  /// Also reacts, at the next turn, to the entities that entered before the system existed or while it was off.
  void CollectPresent() { _collector.GatherMembers(); }

  /// A collected entity may have left the group again.
  virtual bool Accepts(const E& /*entity*/) const { return true; }
  virtual void React(const EntityList<E>& entities) = 0;

 private:
  void ReactToCollected() {
    const std::vector<std::shared_ptr<AnyEntity>> collected = _collector.Take();
    std::vector<AnyEntity*> accepted;
    for (const auto& entity : collected) {
      if (Accepts(static_cast<const E&>(*entity))) accepted.push_back(entity.get());
    }
    if (!accepted.empty()) React(EntityList<E>(std::move(accepted)));
  }

  EntityContext<E>& _context;
  Collector _collector;
};

}  // namespace ember
