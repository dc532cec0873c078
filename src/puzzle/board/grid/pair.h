/// An unordered pair: equality and hash ignore which end is which. The table of special-chip combinations keys its
/// entries by the pair of the two chips' names, so a combination matches whichever chip was swapped first.
#pragma once

#include <cstddef>
#include <functional>

namespace ember {

template <class T>
class Pair final {
 public:
  Pair() = default;
  Pair(T a, T b) : A(std::move(a)), B(std::move(b)) {}

  T A{};
  T B{};

  /// The same order-free test against two values, without making a second pair.
  template <class U, class V>
  bool Equals(const U& a, const V& b) const {
    return (A == a && B == b) || (A == b && B == a);
  }

  friend bool operator==(const Pair& x, const Pair& y) { return x.Equals(y.A, y.B); }

  /// hash(A) + hash(B), so a pair and its swapped twin hash alike.
  std::size_t Hash() const { return std::hash<T>{}(A) + std::hash<T>{}(B); }
};

}  // namespace ember

template <class T>
struct std::hash<ember::Pair<T>> {
  std::size_t operator()(const ember::Pair<T>& pair) const { return pair.Hash(); }
};
