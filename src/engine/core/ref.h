/// A checked weak handle. It tests as absent once its target has been destroyed and throws `MissingError` when it is
/// followed then. `T` is an `Object` or an interface of one, and may be incomplete where the handle is only stored.
#pragma once

#include <concepts>
#include <cstddef>
#include <type_traits>

#include "engine/core/object.h"

namespace ember {

namespace detail {
[[noreturn]] void ThrowAbsent(const char* signature, bool wasSet);
}  // namespace detail

template <class T>
class Ref final {
 public:
  Ref() = default;
  // A reference stands in for a pointer: null, a target and a reference to a subclass all convert to it.
  // NOLINTBEGIN(google-explicit-constructor)
  Ref(std::nullptr_t) {}
  Ref(T* target) : _target(target), _id(target ? IdentityOf(*target) : ObjectId{}) {}

  // A template, so that overload resolution never asks for an incomplete `T`'s conversions.
  template <std::derived_from<T> Derived>
  Ref(Derived& target) : Ref(&target) {}

  template <class Derived>
  requires std::convertible_to<Derived*, T*> Ref(const Ref<Derived>& other)
      : _target(other.Get()), _id(other.Identity()) {}
  // NOLINTEND(google-explicit-constructor)

  /// The target, or null when it is absent. The pointer is good until the end of the tick: do not keep it.
  T* Get() const { return Object::Find(_id) ? _target : nullptr; }

  explicit operator bool() const { return Get() != nullptr; }
  T& operator*() const { return *operator->(); }
  T* operator->() const {
    T* target = Get();
    if (!target) [[unlikely]]
      detail::ThrowAbsent(__PRETTY_FUNCTION__, _id.generation != 0);
    return target;
  }

  /// The target as another class or interface, or null.
  template <class Other>
  Other* As() const {
    return dynamic_cast<Other*>(Object::Find(_id));
  }

  ObjectId Identity() const { return _id; }

  /// All absent handles are equal.
  friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
  friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

 private:
  static ObjectId IdentityOf(const T& target) {
    if constexpr (std::is_base_of_v<Object, T>) {
      return static_cast<const Object&>(target).Identity();
    } else {
      return dynamic_cast<const Object&>(target).Identity();
    }
  }

  T* _target = nullptr;
  ObjectId _id;
};

}  // namespace ember
