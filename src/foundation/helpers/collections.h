/// Small edits and searches of lists.
#pragma once

#include <algorithm>
#include <functional>
#include <ranges>
#include <vector>

#include "engine/core/error.h"
#include "engine/core/random.h"

namespace ember {

namespace Extensions {

/// By the general generator, not the puzzle's. An empty collection gives the empty value.
template <std::ranges::forward_range Collection>
std::ranges::range_value_t<Collection> GetRandom(const Collection& collection) {
  if (std::ranges::empty(collection)) return {};
  const int index = Random().Range(0, static_cast<int>(std::ranges::distance(collection)));
  return *std::ranges::next(std::ranges::begin(collection), index);
}

template <class T>
void Add(std::vector<T>& items, std::type_identity_t<T> newItem) {
  items.push_back(std::move(newItem));
}

/// Only the first that is equal.
template <class T>
void Remove(std::vector<T>& items, const std::type_identity_t<T>& target) {
  if (const auto found = std::find(items.begin(), items.end(), target); found != items.end()) items.erase(found);
}

/// Returns the last element, and removes the first that equals it. An empty list gives the empty value.
template <class T>
T Pop(std::vector<T>& items) {
  if (items.empty()) return {};
  T last = items.back();
  Remove(items, last);
  return last;
}

/// Throws for an index outside the list.
template <class T>
auto PlaceIn(std::vector<T>& items, int index) {
  if (index < 0 || index >= std::ssize(items)) {
    throw EngineError(fmt::format("There is no element {} among {}", index, items.size()));
  }
  return items.begin() + index;
}

template <class T>
void RemoveAt(std::vector<T>& items, int index) {
  items.erase(PlaceIn(items, index));
}

/// The element ends at `newIndex`, and those in between close up.
template <class T>
void MoveElement(std::vector<T>& items, int oldIndex, int newIndex) {
  if (oldIndex == newIndex) return;
  const auto from = PlaceIn(items, oldIndex);
  const auto to = PlaceIn(items, newIndex);
  if (from < to) {
    std::rotate(from, from + 1, to + 1);
  } else {
    std::rotate(to, from, from + 1);
  }
}

}  // namespace Extensions

/// Among equal keys the first element wins. An empty sequence is an error.
class IEnumarableExtensions final {
 public:
  template <class Source, class Selector>
  static auto FindMax(const Source& source, Selector selector) {
    return FindFirstBest(source, std::ranges::greater{}, selector);
  }
  template <class Source, class Selector>
  static auto FindMin(const Source& source, Selector selector) {
    return FindFirstBest(source, std::ranges::less{}, selector);
  }

 private:
  template <class Source, class IsBetter, class Selector>
  static auto FindFirstBest(const Source& source, IsBetter isBetter, Selector selector) {
    if (std::ranges::empty(source)) throw EngineError("Sequence is empty.");
    return *std::ranges::min_element(source, isBetter, selector);
  }
};

}  // namespace ember
