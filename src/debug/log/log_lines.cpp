/*
 * Stores log lines as indexes into a table of distinct texts and formats them when read.
 */
#include "debug/log/log_lines.h"

#include <fmt/core.h>

namespace ember {

void LogLines::AppendTimed(std::uint64_t milliseconds, std::string_view text) {
  // Found before the line is added, so a failure here leaves no line behind.
  const std::uint32_t index = TextIndex(text);
  _lines.push_back({milliseconds, index, true});
}

void LogLines::Append(std::string_view text) {
  const std::uint32_t index = TextIndex(text);
  _lines.push_back({0, index, false});
}

void LogLines::KeepFirst(std::size_t count) {
  // The check keeps resize from growing the list.
  if (count < _lines.size()) _lines.resize(count);
}

std::string LogLines::operator[](std::size_t at) const {
  // Throws when out of range.
  const Line& line = _lines.at(at);
  const std::string& text = _texts[line.text];
  return !line.isTimed ? text : fmt::format("{}: {}", line.milliseconds, text);
}

std::uint32_t LogLines::TextIndex(std::string_view text) {
  if (const auto found = _textIndex.find(text); found != _textIndex.end()) return found->second;
  const auto index = static_cast<std::uint32_t>(_texts.size());
  const std::string& kept = _texts.emplace_back(text);
  try {
    // The key must view the kept copy, as the caller's text may not last.
    _textIndex.emplace(kept, index);
  } catch (...) {
    // Keeps both containers in step.
    _texts.pop_back();
    throw;
  }
  return index;
}

}  // namespace ember
