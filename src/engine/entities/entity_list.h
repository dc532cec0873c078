/// Some entities as they were at one moment, safe to walk while they change or are destroyed. Good until the end of the
/// tick; what is kept longer is a `Ref`.
#pragma once

#include <cstddef>
#include <vector>

namespace ember {

class AnyEntity;

namespace detail {
[[noreturn]] void ThrowNoEntityAt(int position, int count);
}  // namespace detail

template <class E>
class EntityList final {
 public:
  class Iterator {
   public:
    using value_type = E;
    using difference_type = std::ptrdiff_t;

    Iterator() = default;
    explicit Iterator(AnyEntity* const* place) : _place(place) {}

    E& operator*() const { return static_cast<E&>(**_place); }
    E* operator->() const { return &**this; }
    Iterator& operator++() { return *this = Iterator(_place + 1); }
    Iterator operator++(int) { return Iterator(_place++); }
    bool operator==(const Iterator&) const = default;

   private:
    AnyEntity* const* _place = nullptr;
  };

  explicit EntityList(std::vector<AnyEntity*> entities) : _entities(std::move(entities)) {}

  int Count() const { return static_cast<int>(_entities.size()); }
  bool IsEmpty() const { return _entities.empty(); }
  /// Throws `MissingError` outside the list.
  E& operator[](int position) const {
    if (position < 0 || position >= Count()) detail::ThrowNoEntityAt(position, Count());
    return static_cast<E&>(*_entities[position]);
  }

  Iterator begin() const { return Iterator(_entities.data()); }
  Iterator end() const { return Iterator(_entities.data() + _entities.size()); }

 private:
  std::vector<AnyEntity*> _entities;
};

}  // namespace ember
