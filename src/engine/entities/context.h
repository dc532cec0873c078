/// Owns the entities of one kind, with their groups, their primary indices and the pools of their records.
///
/// Uniqueness is checked here and not by the entity: several entities can be given a unique component, and only asking
/// the context for its holder is then an error. Main thread only.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/entities/group.h"

namespace ember {

/// What a context knows of its table.
struct ContextLayout {
  const char* name;
  std::span<const char* const> componentNames;
  std::shared_ptr<AnyEntity> (*makeEntity)();
  std::unique_ptr<AnyGroup> (*makeGroup)(const ComponentRule&);

  int ComponentCount() const { return static_cast<int>(componentNames.size()); }
};

class AnyContext : public Object {
 public:
  /// The entities expire without events.
  ~AnyContext() override;

  std::string_view ContextName() const { return _layout.name; }
  int EntityCount() const { return static_cast<int>(_entities.size()); }

  /// Destroys the present entities, oldest first.
  void DestroyEntities();
  /// Destroys the entities and counts serials from 0 again. Groups and indices stay.
  void Reset();

 protected:
  using KeyReader = const std::string& (*)(const detail::AnyRecordBox&);

  explicit AnyContext(const ContextLayout& layout);

  AnyEntity& MakeEntity();
  std::vector<AnyEntity*> ListEntities() const;
  AnyGroup& GroupFor(const ComponentRule& rule);

  void AddIndexOn(int component, KeyReader readKey);
  AnyEntity* FindInIndex(int component, std::string_view key) const;

  /// The one entity with a unique component, or null.
  AnyEntity* Holder(int component) const;
  AnyEntity& RequireHolder(int component) const;
  /// A new entity for a unique component; throws when that already has a holder.
  AnyEntity& MakeHolder(int component);
  void PutUniqueFlag(int component, bool isSet);

 private:
  friend class AnyEntity;

  using OwnedRecord = std::unique_ptr<detail::AnyRecordBox>;
  struct Column;
  class Recycler;

  /// `record` is about to become the entity's; null for a removal. Throws, having changed nothing, for a doubled key.
  void UpdateIndices(AnyEntity& entity, int component, const detail::AnyRecordBox* record);
  void UpdateGroups(AnyEntity& entity, const ComponentChange& change, bool isReplacement);

  OwnedRecord TakeSpare(int component);
  void Retire(int component, OwnedRecord box);
  void Retire(AnyEntity& entity);
  void RecycleRetired();

  const ContextLayout& _layout;
  /// What belongs to each component.
  std::vector<Column> _columns;
  std::vector<std::unique_ptr<AnyGroup>> _groups;
  std::vector<std::shared_ptr<AnyEntity>> _entities;
  std::vector<std::shared_ptr<AnyEntity>> _retiredEntities;
  std::vector<std::pair<int, OwnedRecord>> _retiredBoxes;
  int _nextSerial = 0;
  /// Whether the recycler will visit it at the end of this tick.
  bool _isMarked = false;
};

template <class E>
class EntityContext : public AnyContext {
 public:
  using EntityType = E;

  E& CreateEntity() { return static_cast<E&>(MakeEntity()); }
  /// Oldest first.
  EntityList<E> Entities() const { return EntityList<E>(ListEntities()); }

  /// Made on first use, from the entities in their order of creation. Keep the reference where it is needed every tick.
  EntityGroup<E>& Group(const Matcher<E>& matcher) { return static_cast<EntityGroup<E>&>(GroupFor(matcher.Rule())); }

  /// Makes a component's `value` a key that only one entity can have. Giving it to a second one throws `EngineError`
  /// and leaves that entity as it was.
  template <class Data>
  void AddPrimaryIndex(int component) {
    AddIndexOn(component, [](const detail::AnyRecordBox& box) -> const std::string& {
      return dynamic_cast<const detail::RecordBox<Data>&>(box).data.value;
    });
  }
  /// The entity with that key, or none.
  Ref<E> FindByKey(int component, std::string_view key) const { return static_cast<E*>(FindInIndex(component, key)); }

 protected:
  using AnyContext::AnyContext;
};

}  // namespace ember
