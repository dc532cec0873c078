/// The entities of a context that fit a matcher, in the order in which they came to fit, each once. A group is always
/// up to date and lives as long as its context.
///
/// Listeners run inside the change, once every group and index has taken it in.
#pragma once

#include <vector>

#include "engine/entities/entity.h"
#include "engine/entities/entity_list.h"
#include "engine/entities/matcher.h"

namespace ember {

class Collector;

enum class GroupChange { None, Entered, Updated, Left };

class AnyGroup : public Object {
 public:
  int Count() const { return static_cast<int>(_members.size()); }
  bool IsEmpty() const { return _members.empty(); }
  bool Contains(const AnyEntity& entity) const;

 protected:
  explicit AnyGroup(const ComponentRule& rule) : _rule(rule) {}

  AnyEntity* OnlyMember() const;

  std::vector<AnyEntity*> _members;

 private:
  friend class AnyContext;
  friend class Collector;

  /// Lets the entity in or out as its components ask, and tells the collectors.
  GroupChange Review(AnyEntity& entity, bool isReplacement);
  virtual bool IsHeard(GroupChange kind) const = 0;
  virtual void Announce(GroupChange kind, AnyEntity& entity, const ComponentChange& change) = 0;

  ComponentRule _rule;
  std::vector<Collector*> _collectors;
};

template <class E>
class EntityGroup final : public AnyGroup {
 public:
  explicit EntityGroup(const ComponentRule& rule) : AnyGroup(rule) {}

  EntityList<E> Entities() const { return EntityList<E>(_members); }
  /// The one member, or none. Throws `EngineError` when there are several.
  Ref<E> Single() const { return static_cast<E*>(OnlyMember()); }

  Event<E&, const ComponentChange&> entered;
  /// A member had one of the matcher's components replaced.
  Event<E&, const ComponentChange&> updated;
  Event<E&, const ComponentChange&> left;

 private:
  const Event<E&, const ComponentChange&>& EventFor(GroupChange kind) const {
    return kind == GroupChange::Entered ? entered : (kind == GroupChange::Updated ? updated : left);
  }
  bool IsHeard(GroupChange kind) const override { return kind != GroupChange::None && EventFor(kind).HasListeners(); }
  void Announce(GroupChange kind, AnyEntity& entity, const ComponentChange& change) override {
    EventFor(kind).Raise(static_cast<E&>(entity), change);
  }
};

}  // namespace ember
