/// Which classes of behaviour are a `T`, remembered as they are met. A node is asked for a behaviour of a class far
/// more often than new classes turn up, and a `dynamic_cast` that fails walks the whole class tree and compares the
/// names of its types on every call. A class's answer never changes, so after the first it costs one look-up.
///
/// A class is known by the address of its `type_info`, which stays its own for the whole run: no code that defines a
/// behaviour is ever unloaded. An answer, once stored, stays: a table in which classes took each other's places would
/// make the cost of a look-up depend on where the linker happened to put them.
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <typeinfo>

#include "engine/core/run_local.h"

namespace ember {

class Behaviour;

template <class T>
class CastMemo final {
 public:
  /// `behaviour` as a `T`, or null: the same as `dynamic_cast<T*>`.
  static T* Cast(Behaviour* behaviour) {
    if (!behaviour) return nullptr;
    const auto key = std::bit_cast<std::uintptr_t>(&TypeOf(*behaviour));
    std::array<std::uintptr_t, kPlaces>& entries = Service<CastMemo>()._entries;
    for (std::size_t place = PlaceOf(key), probe = 0; probe < kProbes; place = (place + 1) % kPlaces, ++probe) {
      const std::uintptr_t entry = entries[place];
      if ((entry & ~kIsA) == key) return (entry & kIsA) != 0 ? Known(behaviour) : nullptr;
      if (entry == 0) {
        T* cast = dynamic_cast<T*>(behaviour);
        entries[place] = key | (cast ? kIsA : 0);
        return cast;
      }
    }
    // Only where the table is crowded: asked afresh each time.
    return dynamic_cast<T*>(behaviour);
  }

 private:
  /// More than all the classes of behaviour that one question meets, so that the table stays sparse.
  static constexpr std::size_t kPlaces = 512;
  static constexpr std::size_t kProbes = 8;
  /// Set in an entry whose class is a `T`. A `type_info` holds a pointer, so the lowest bit of its address is free.
  static constexpr std::uintptr_t kIsA = 1;
  static_assert(alignof(std::type_info) > 1);
  static constexpr std::uint64_t kSpread = 0x9E3779B97F4A7C15ULL;

  static std::size_t PlaceOf(std::uintptr_t key) {
    return static_cast<std::size_t>((static_cast<std::uint64_t>(key) * kSpread) >> 55) % kPlaces;
  }

  /// A template, so that `Behaviour` need only be complete where a cast is made.
  template <class B>
  static const std::type_info& TypeOf(const B& behaviour) {
    return typeid(behaviour);
  }

  /// A behaviour whose class is known to be a `T`.
  static T* Known(Behaviour* behaviour) {
    // A class that has `Behaviour` as a single, non-virtual base is reached by a static cast, which finds the same
    // object as the dynamic one: a behaviour holds one `Behaviour` (a node could not hold it otherwise). An interface
    // beside `Behaviour`, or a virtual base, takes the dynamic cast.
    if constexpr (requires { static_cast<T*>(behaviour); }) {
      return static_cast<T*>(behaviour);
    } else {
      return dynamic_cast<T*>(behaviour);
    }
  }

  std::array<std::uintptr_t, kPlaces> _entries{};
};

}  // namespace ember
