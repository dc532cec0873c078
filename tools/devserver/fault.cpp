/*
 * Reads faults from text and keeps the table that decides which fault strikes a request. The
 * newest matching entry with strikes left wins, and taking it uses up one of them unless it
 * strikes always.
 */
#include "devserver/fault.h"

#include <algorithm>
#include <utility>

#include <fnmatch.h>

#include "engine/core/strings.h"

namespace ember::devserver {
namespace {

constexpr std::pair<std::string_view, FaultKind> kKindNames[] = {
    {"silence", FaultKind::Silence},     {"garbage", FaultKind::Garbage}, {"status", FaultKind::ErrorStatus},
    {"truncated", FaultKind::Truncated}, {"dropped", FaultKind::Dropped}, {"refusal", FaultKind::Refusal},
    {"hollow", FaultKind::Hollow}};

}  // namespace

std::optional<Fault> ParseFault(std::string_view text) {
  const std::size_t colon = text.find(':');
  // "status:503" gives the code 503 and a bare "status" gives 0. A number that cannot be read
  // makes the whole text invalid.
  const std::optional<int> code = colon == std::string_view::npos ? 0 : ParseNumber<int>(text.substr(colon + 1));
  for (const auto& [name, kind] : kKindNames) {
    if (code && name == text.substr(0, colon)) return Fault{kind, *code};
  }
  return std::nullopt;
}

bool Matches(const std::string& pattern, const std::string& name) {
  // Without flags, "*" also runs across slashes, and "?" and "[" are special too.
  return fnmatch(pattern.c_str(), name.c_str(), 0) == 0;
}

void FaultTable::Add(std::string pattern, Fault fault) {
  _entries.insert(_entries.begin(), {std::move(pattern), fault});
}

void FaultTable::Clear() {
  _entries.clear();
  ++_timesCleared;
}

std::optional<Fault> FaultTable::Take(const std::string& name) {
  // A spent entry stays in the table but is passed over, so an older pattern behind it can strike.
  const auto entry = std::ranges::find_if(
      _entries, [&](const Entry& candidate) { return candidate.fault.times != 0 && Matches(candidate.pattern, name); });
  if (entry == _entries.end()) return std::nullopt;
  if (entry->fault.times != Fault::kAlways) --entry->fault.times;
  return entry->fault;
}

}  // namespace ember::devserver
