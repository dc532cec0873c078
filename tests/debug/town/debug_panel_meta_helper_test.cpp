/*
 * Checks two static helpers of the debug panel: one cuts a long log into pages, the other finds a
 * node by name below a root. The paging tests need no engine, while the search runs on a node tree
 * loaded from text.
 */
#include "debug/town/debug_panel_meta_helper.h"

#include "support/engine_test.h"

namespace ember {
namespace {

TEST(NetworkLogPages, AreCutEveryFiftyThousandCharacters) {
  // Each page has its own letter, so a cut that is off by one character shows up in the
  // comparison. The 120,000 characters give pages of 50,000, 50,000 and 20,000.
  const std::string log = std::string(50'000, 'a') + std::string(50'000, 'b') + std::string(20'000, 'c');
  // The pages are string views, which own no text, so the log is kept in a variable that outlives
  // them.
  const std::vector<std::string_view> pages = DebugPanelMetaHelper::CutIntoPages(log);
  ASSERT_EQ(pages.size(), 3u);
  EXPECT_EQ(pages[0], std::string(50'000, 'a'));
  EXPECT_EQ(pages[1], std::string(50'000, 'b'));
  EXPECT_EQ(pages[2], std::string(20'000, 'c'));

  EXPECT_TRUE(DebugPanelMetaHelper::CutIntoPages("").empty());
  // A text that fills its page exactly must not be followed by an empty second page.
  EXPECT_EQ(DebugPanelMetaHelper::CutIntoPages(std::string(50'000, 'a')).size(), 1u);
}

TEST(NetworkLogPages, NeverEndInsideALetter) {
  // Two bytes each: a page of three letters is six bytes.
  const std::vector<std::string_view> pages = DebugPanelMetaHelper::CutIntoPages("жжжжж", 3);
  EXPECT_EQ(pages, (std::vector<std::string_view>{"жжж", "жж"}));
}

class DeepChild : public EngineTest {};

TEST_F(DeepChild, IsTheNearestOfThatNameInactiveOnesIncluded) {
  Scene& scene = LoadSceneText(R"({"nodes": [{"name": "Root", "children": [
      {"name": "A", "children": [{"name": "B", "children": [{"name": "Trees", "children": [{"name": "Deepest"}]}]}]},
      {"name": "C", "active": false, "children": [{"name": "Trees"}]},
      {"name": "trees"}]}]})");
  Node& root = *scene.Find("Root");
  // Breadth first: the shallower "Trees" below the inactive "C" comes before the deeper one below "A".
  EXPECT_EQ(DebugPanelMetaHelper::FindDeepChild(root, "Trees"), scene.Find("Root/C/Trees"));
  // The search starts with the root itself, not with its children.
  EXPECT_EQ(DebugPanelMetaHelper::FindDeepChild(root, "Root"), &root);
  EXPECT_EQ(DebugPanelMetaHelper::FindDeepChild(root, "Deepest"), scene.Find("Root/A/B/Trees/Deepest"));
  // The name has to match in full: "Tree" is a mere prefix of "Trees".
  EXPECT_EQ(DebugPanelMetaHelper::FindDeepChild(root, "Tree"), nullptr);
}

}  // namespace
}  // namespace ember
