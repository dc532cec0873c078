/// The captured lines of the engine log, in the order they came, held so that a long session costs little: the game
/// writes the same few texts thousands of times, so each different text is kept once and a line is only its
/// milliseconds and which text it is. A line reads back as it was stored: "1234: text" for a timed one, the text alone
/// otherwise.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <iterator>
#include <string>
#include <string_view>
#include <unordered_map>

namespace ember {

class LogLines final {
 public:
  /// Reads the lines back one by one, each made anew.
  class const_iterator final {
   public:
    using iterator_category = std::input_iterator_tag;
    using value_type = std::string;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = std::string;

    const_iterator() = default;
    const_iterator(const LogLines& lines, std::size_t at) : _lines(&lines), _at(at) {}
    std::string operator*() const { return (*_lines)[_at]; }
    const_iterator& operator++() {
      ++_at;
      return *this;
    }
    const_iterator operator++(int) { return {*_lines, _at++}; }
    bool operator==(const const_iterator& other) const { return _at == other._at; }

   private:
    const LogLines* _lines = nullptr;
    std::size_t _at = 0;
  };
  using iterator = const_iterator;
  using value_type = std::string;
  using size_type = std::size_t;

  /// Adds "MILLISECONDS: TEXT".
  void AppendTimed(std::uint64_t milliseconds, std::string_view text);
  void Append(std::string_view text);
  /// Drops the lines from `count` on, the texts that they used staying known.
  void KeepFirst(std::size_t count);

  std::size_t size() const { return _lines.size(); }
  bool empty() const { return _lines.empty(); }
  std::string operator[](std::size_t at) const;
  std::string back() const { return (*this)[size() - 1]; }
  const_iterator begin() const { return {*this, 0}; }
  const_iterator end() const { return {*this, size()}; }

 private:
  struct Line {
    std::uint64_t milliseconds;
    std::uint32_t text;
    bool isTimed;
  };

  std::uint32_t TextIndex(std::string_view text);

  std::deque<Line> _lines;
  /// Each text once, in the order first seen. A deque, so that the views of the index stay valid as it grows.
  std::deque<std::string> _texts;
  /// Only looked up, never walked.
  std::unordered_map<std::string_view, std::uint32_t> _textIndex;
};

}  // namespace ember
