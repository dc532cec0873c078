/// A regular expression in the default grammar of std::regex. Only pattern.cpp sees <regex>: its templates take
/// seconds to compile in each file that uses them, and are compiled here once.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ember {

class Pattern {
 public:
  /// Throws std::regex_error when `expression` is not one.
  explicit Pattern(std::string_view expression);
  ~Pattern();
  Pattern(Pattern&&) noexcept;
  Pattern& operator=(Pattern&&) noexcept;

  /// The first match in `text`: the whole of it, then each group, empty for a group that took no part.
  std::optional<std::vector<std::string>> Search(std::string_view text) const;
  bool IsFoundIn(std::string_view text) const { return Search(text).has_value(); }
  /// Every match in `text` in turn, each as Search gives it.
  std::vector<std::vector<std::string>> SearchAll(std::string_view text) const;
  /// `text` with each match replaced by `format`, in which "$1" stands for the first group and so on.
  std::string Replace(std::string_view text, std::string_view format) const;

 private:
  struct Compiled;
  std::unique_ptr<const Compiled> _compiled;
};

}  // namespace ember
