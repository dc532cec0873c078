/*
 * Searches a node tree by name and cuts text into pages, keeping no state between calls.
 */
#include "debug/town/debug_panel_meta_helper.h"

#include <deque>

#include "engine/scene/node.h"

namespace ember {
namespace {

// In UTF-8, bytes of the form 10xxxxxx continue a letter that an earlier byte began.
bool IsContinuationByte(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

}  // namespace

Node* DebugPanelMetaHelper::FindDeepChild(Node& aParent, std::string_view aName) {
  std::deque<Node*> queue{&aParent};
  while (!queue.empty()) {
    Node* node = queue.front();
    queue.pop_front();
    if (node->name == aName) return node;
    for (Node* child : node->Children()) queue.push_back(child);
  }
  return nullptr;
}

std::vector<std::string_view> DebugPanelMetaHelper::CutIntoPages(std::string_view text, std::size_t pageLength) {
  std::vector<std::string_view> pages;
  std::size_t pageStart = 0;
  std::size_t characters = 0;
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (IsContinuationByte(text[at])) continue;
    // The cut waits for the next letter to begin, so a page keeps all bytes of its last one: with
    // a `pageLength` of 2, "abcde" gives "ab", "cd" and "e".
    if (characters == pageLength) {
      pages.push_back(text.substr(pageStart, at - pageStart));
      pageStart = at;
      characters = 0;
    }
    ++characters;
  }
  if (pageStart < text.size()) pages.push_back(text.substr(pageStart));
  return pages;
}

}  // namespace ember
