/// A binary heap in an array, for found moves and found matches.
///
/// `Compare(x, y)` is negative when x ranks higher, so the best entry sits at position 0. An entry never rises above an
/// equal one, so among equals the one pushed first stays nearer the top. The other positions are only partly ordered,
/// and callers that walk `operator[]` from 0 to `Count() - 1` see the heap's own order, which the match selection and
/// the replays rely on. `Clear` keeps the array and its stale entries; the queue grows by doubling and never shrinks.
#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace ember {

template <class T>
class PriorityQueue final {
 public:
  using Comparer = std::function<int(const T&, const T&)>;

  static constexpr int DefaultCapacity = 6;

  /// A capacity of 0 or less gives the default one.
  PriorityQueue(int capacity, Comparer comparer)
      : _heap(capacity > 0 ? capacity : DefaultCapacity), _comparer(std::move(comparer)) {}

  int Count() const { return _count; }
  int Capacity() const { return static_cast<int>(_heap.size()); }

  /// Only meaningful while `Count()` is above 0.
  const T& Top() const { return _heap[0]; }
  /// The entry at heap position `i`, for 0 <= i < `Count()`.
  const T& operator[](int i) const { return _heap[i]; }

  void Push(T value) {
    if (_count == Capacity()) Grow();
    int i = _count;
    while (i > 0) {
      const int parent = (i - 1) / 2;
      if (_comparer(value, _heap[parent]) >= 0) break;
      _heap[i] = std::move(_heap[parent]);
      i = parent;
    }
    _heap[i] = std::move(value);
    ++_count;
  }

  void Clear() { _count = 0; }

 private:
  void Grow() {
    std::vector<T> larger(_heap.size() * 2);
    for (int i = 0; i < _count; ++i) larger[i] = std::move(_heap[i]);
    _heap = std::move(larger);
  }

  std::vector<T> _heap;
  int _count = 0;
  Comparer _comparer;
};

}  // namespace ember
