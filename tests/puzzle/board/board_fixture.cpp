/*
 * Builds the scene that the board tests run in, then fills it with cells on request. The
 * constructor registers the test types and their templates before it loads the scene whose
 * catalogue names them. MakeGrid then works on the slot manager reached through the loaded hub.
 */
#include "board_fixture.h"

#include <fmt/format.h>

namespace ember {

BoardTest::BoardTest() {
  Service<TypeRegistry>().Add<TestChip, TestBlock, TestLock, TestCover, TestModifier>();
  AddResource("templates/test_board/StoneChip.json", R"({"name": "StoneChip", "behaviours": {
      "StoneChip": {"_renderer": ".", "_layers": ["chips/red", "chips/green"]}, "SpriteRenderer": {}}})");
  // Doubled braces are literal ones for fmt: TestChip gives {"name": "TestChip", "behaviours":
  // {"TestChip": {}}}.
  for (const char* name : {"TestChip", "TestBlock", "TestLock", "TestCover", "TestModifier"}) {
    AddResource(fmt::format("templates/test_board/{}.json", name),
                fmt::format(R"({{"name": "{0}", "behaviours": {{"{0}": {{}}}}}})", name));
  }
  LoadSceneText(R"({"nodes": [
      {"name": "Camera", "tag": "MainCamera", "behaviours": {"OrthoCamera": {}, "RuntimeDataGrabber": {}}},
      {"name": "Puzzle", "behaviours": {"RunTimeData": {}, "Project": {}, "Content": {"AllItems": [
          {"item": "test_board/TestChip"}, {"item": "test_board/TestBlock"}, {"item": "test_board/TestLock"},
          {"item": "test_board/TestCover"}, {"item": "test_board/TestModifier"}, {"item": "test_board/StoneChip"}],
          "initPool": [{"amount": 2, "prefab": "test_board/TestModifier"}]}}}]})");
  Tick();
}

void BoardTest::MakeGrid(int width, int height, const std::function<bool(Vec2i)>& isActive) {
  // Both maps are emptied, so a second grid keeps no slots of a larger first one.
  Manager().All.Clear();
  Manager().AllActive.Clear();
  for (int x = 0; x < width; ++x) {
    for (int y = 0; y < height; ++y) {
      Node& node = Node::Create(fmt::format("Slot_{}x{}", x, y));
      node.SetLocalPosition(Vec3(x + 0.5f, y + 0.5f, 0));
      Slot& slot = node.Add<Slot>();
      slot.Position = {x, y};
      // An absent predicate puts all cells in play; it is tested first because calling an empty
      // std::function throws.
      slot.IsActiveSlot = !isActive || isActive(slot.Position);
      Manager().All.Set(slot.Position, slot);
    }
  }
  // Runs once the whole grid is registered, so that neighbours can be found.
  Manager().InitializeAll();
  for (const auto& [position, slot] : Manager().All) slot->ChangeActive(slot->IsActiveSlot, false);
}

}  // namespace ember
