/// Texts by name, in the order in which the names were first set. Names are case-sensitive.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ember {

class KeyValueStore final {
 public:
  struct Entry {
    std::string key;
    std::string value;

    bool operator==(const Entry&) const = default;
  };

  /// Null for an unknown key.
  const std::string* Find(std::string_view key) const;
  /// These return whether anything changed.
  bool Set(std::string_view key, std::string value);
  bool Remove(std::string_view key);

  const std::vector<Entry>& Entries() const { return _entries; }

 private:
  std::vector<Entry> _entries;
};

}  // namespace ember
