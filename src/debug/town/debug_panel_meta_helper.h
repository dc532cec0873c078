/// The searches and cuts that the town's debug panel makes.
#pragma once

#include <string_view>
#include <vector>

namespace ember {

class Node;

class DebugPanelMetaHelper final {
 public:
  /// The characters of one page of the network log.
  static constexpr std::size_t kPageLength = 50'000;

  /// Breadth first from `aParent` itself, inactive nodes included: the first node whose name is exactly `aName`.
  static Node* FindDeepChild(Node& aParent, std::string_view aName);
  /// The text in pages of `kPageLength` characters, the last one shorter; none for an empty text. A character is a
  /// letter of UTF-8, so that no page ends inside one. The pages are views of `text`.
  static std::vector<std::string_view> CutIntoPages(std::string_view text, std::size_t pageLength = kPageLength);
};

}  // namespace ember
