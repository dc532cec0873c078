/// A short-lived list that borrows the end of a long-lived buffer, for walks that run often and would otherwise make
/// and free a vector each time. Lists nest: one made while another is alive takes the part after it and gives it
/// back when it goes, so a hook that starts another walk leaves the list below it as it was. Reach the items by
/// index only, as a nested list may move the buffer.
///
///     static std::vector<Node*> buffer;
///     ScratchList<Node*> nodes(buffer);
///     for (const auto& child : _children) nodes.Add(child.get());
///     for (std::size_t index = 0; index < nodes.Size(); ++index) Visit(*nodes[index]);
#pragma once

#include <cstddef>
#include <vector>

namespace ember {

template <class T>
class ScratchList final {
 public:
  explicit ScratchList(std::vector<T>& buffer) : _buffer(buffer), _start(buffer.size()) {}
  ~ScratchList() { _buffer.resize(_start); }
  ScratchList(const ScratchList&) = delete;
  ScratchList& operator=(const ScratchList&) = delete;

  void Add(T item) { _buffer.push_back(item); }
  std::size_t Size() const { return _buffer.size() - _start; }
  T operator[](std::size_t index) const { return _buffer[_start + index]; }

 private:
  std::vector<T>& _buffer;
  std::size_t _start;
};

}  // namespace ember
