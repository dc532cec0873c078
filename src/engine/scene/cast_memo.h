/// Which classes of behaviour are a `T`, remembered as they are met. A node is asked for a behaviour of a class far
/// more often than new classes turn up, and a `dynamic_cast` that fails walks the whole class tree and compares the
/// names of its types on every call. A class's answer never changes, so after the first it costs one look-up.
///
/// A class is known by the address of its `type_info`, which stays its own for the whole run: no code that defines a
/// behaviour is ever unloaded. Classes that share a place in the table only cost each other another cast.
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
    const std::type_info& type = typeid(*behaviour);
    Entry& entry = Service<CastMemo>()._entries[Place(type)];
    if (entry.type != &type) {
      T* cast = dynamic_cast<T*>(behaviour);
      entry = {&type, cast != nullptr};
      return cast;
    }
    if (!entry.isA) return nullptr;
    // A class that has `Behaviour` as a single, non-virtual base is reached by a static cast, which finds the same
    // object as the dynamic one: a behaviour holds one `Behaviour` (a node could not hold it otherwise). An interface
    // beside `Behaviour`, or a virtual base, takes the dynamic cast.
    if constexpr (requires { static_cast<T*>(behaviour); }) {
      return static_cast<T*>(behaviour);
    } else {
      return dynamic_cast<T*>(behaviour);
    }
  }

 private:
  struct Entry {
    const std::type_info* type = nullptr;
    bool isA = false;
  };

  static constexpr int kPlaceBits = 6;
  static constexpr std::uint64_t kSpread = 0x9E3779B97F4A7C15ULL;

  static std::size_t Place(const std::type_info& type) {
    return static_cast<std::size_t>((std::bit_cast<std::uintptr_t>(&type) * kSpread) >> (64 - kPlaceBits));
  }

  std::array<Entry, std::size_t{1} << kPlaceBits> _entries{};
};

}  // namespace ember
