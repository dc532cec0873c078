/*
 * Compiles an expression once, when a `Pattern` is made, and runs each search over string views
 * with it. Results are copies, so they may outlive the text that was searched. A moved-from
 * `Pattern` has no compiled expression left and may only be assigned to or destroyed.
 */
#include "engine/core/pattern.h"

#include <iterator>
#include <regex>

namespace ember {
namespace {

using Iterator = std::string_view::const_iterator;

// Groups that took no part keep their place, so an index always means the same group: "(a)|(b)" on
// "b" gives "b", "" and "b".
std::vector<std::string> Groups(const std::match_results<Iterator>& match) {
  std::vector<std::string> groups;
  groups.reserve(match.size());
  for (const auto& group : match) groups.push_back(group.str());
  return groups;
}

}  // namespace

struct Pattern::Compiled {
  explicit Compiled(std::string_view expression) : regex(expression.begin(), expression.end()) {}

  std::regex regex;
};

Pattern::Pattern(std::string_view expression) : _compiled(std::make_unique<const Compiled>(expression)) {}

// These are defaulted here because the unique_ptr can delete a `Compiled` only where that type is
// complete.
Pattern::~Pattern() = default;
Pattern::Pattern(Pattern&&) noexcept = default;
Pattern& Pattern::operator=(Pattern&&) noexcept = default;

std::optional<std::vector<std::string>> Pattern::Search(std::string_view text) const {
  std::match_results<Iterator> match;
  if (!std::regex_search(text.begin(), text.end(), match, _compiled->regex)) return std::nullopt;
  return Groups(match);
}

std::vector<std::vector<std::string>> Pattern::SearchAll(std::string_view text) const {
  std::vector<std::vector<std::string>> matches;
  // A default-made iterator marks the end. The iterator also moves on after an empty match, so an
  // expression such as "x*" cannot hold the loop in place.
  for (std::regex_iterator<Iterator> match(text.begin(), text.end(), _compiled->regex), end; match != end; ++match) {
    matches.push_back(Groups(*match));
  }
  return matches;
}

std::string Pattern::Replace(std::string_view text, std::string_view format) const {
  std::string result;
  // Text outside the matches is copied through, so without a match the result equals `text`. A
  // literal dollar sign in `format` is written "$$".
  std::regex_replace(std::back_inserter(result), text.begin(), text.end(), _compiled->regex, std::string(format));
  return result;
}

}  // namespace ember
