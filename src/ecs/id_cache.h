/// Finds the entities of a group by the id in their description. It learns only of changes between `Start` and `Stop`.
/// Unlike a primary index it accepts a doubled id: the latest entity has it, and it is forgotten when either goes.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/entities/group.h"

namespace ember {

class IdCache final {
 public:
  /// The group's component is `Data`, whose `value` points to a description with the member `id`.
  template <class Data, class E, class Member>
  void Start(EntityGroup<E>& group, Member id) {
    const auto learn = [this, id](E& entity, const ComponentChange& change) {
      if (const auto& description = change.Current<Data>().value) _entities[(*description).*id] = &entity;
    };
    const auto forget = [this, id](E&, const ComponentChange& change) {
      if (const auto& description = change.Previous<Data>().value) _entities.erase((*description).*id);
    };
    _cacheInited = true;
    const Lifetime* listening = &_listening.emplace();
    group.entered.Add(listening, learn);
    group.updated.Add(listening, forget);
    group.updated.Add(listening, learn);
    group.left.Add(listening, forget);
  }
  void Stop();

  bool Contains(std::string_view id) const;
  /// Throws `MissingError`, with `complaint` and the id as its message, when there is none.
  AnyEntity& At(std::string_view id, std::string_view complaint) const;

 private:
  std::map<std::string, Ref<AnyEntity>, std::less<>> _entities;
  std::optional<Lifetime> _listening;
  bool _cacheInited = false;
};

}  // namespace ember
