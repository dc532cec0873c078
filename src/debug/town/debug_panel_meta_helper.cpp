#include "debug/town/debug_panel_meta_helper.h"

#include <deque>

#include "engine/scene/node.h"

namespace ember {
namespace {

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

std::vector<std::string> DebugPanelMetaHelper::CutIntoPages(std::string_view text, std::size_t pageLength) {
  std::vector<std::string> pages;
  std::string page;
  std::size_t characters = 0;
  for (std::size_t at = 0; at < text.size(); ++at) {
    const bool startsCharacter = !IsContinuationByte(text[at]);
    if (startsCharacter && characters == pageLength) {
      pages.push_back(std::move(page));
      page.clear();
      characters = 0;
    }
    if (startsCharacter) ++characters;
    page += text[at];
  }
  if (!page.empty()) pages.push_back(std::move(page));
  return pages;
}

}  // namespace ember
