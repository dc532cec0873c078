/// A small board for the match tests, written as rows of text, top row first:
///
///     R G B Y P   plain chips of those colours      U   a universal chip
///     b           a bomb set off by a swap or a double tap, named "Bomb"
///     r           a red special chip, which is not a plain one
///     .           an empty cell in play             (space)  no cell
#pragma once

#include <string_view>
#include <vector>

#include "engine/scene/node.h"
#include "puzzle/board/contents/chip.h"
#include "puzzle/board/slots/slot.h"
#include "puzzle/board/slots/slot_manager.h"
#include "puzzle/features/bombs/i_bomb.h"
#include "support/engine_test.h"

namespace ember {

class PlainTestChip final : public AChip, public IColored, public IDefaultSlotContent {
 public:
  ItemColor color = ItemColor::Red;

  ItemColor Color() const override { return color; }
  void SetColor(ItemColor value) override { color = value; }
  bool WasPainted() const override { return false; }
  void SetWasPainted(bool) override {}
  bool CanBeSetInNewSlot(const LevelDesign&, const SlotSettings&) const override { return true; }
};

/// Coloured, but not a plain chip.
class SpecialTestChip final : public AChip, public IColored {
 public:
  ItemColor Color() const override { return ItemColor::Red; }
  void SetColor(ItemColor) override {}
  bool WasPainted() const override { return false; }
  void SetWasPainted(bool) override {}
};

class SwapTestBomb final : public AChip, public IBomb {
 public:
  bool bySwap = true;
  bool byDoubleTap = true;
  int explosions = 0;

  bool ActivatesByDoubleTap() const override { return byDoubleTap; }
  bool ActivatesBySwap() const override { return bySwap; }
  void Explode() override { ++explosions; }
};

class MatchBoardTest : public EngineTest {
 public:
  MatchBoardTest() { LoadSceneText(R"({"nodes": []})"); }

  void Build(std::initializer_list<std::string_view> rows) { Build(std::vector<std::string_view>(rows)); }

  /// The first row is the top one.
  void Build(const std::vector<std::string_view>& rows) {
    int y = static_cast<int>(rows.size()) - 1;
    for (const std::string_view row : rows) {
      for (int x = 0; x < static_cast<int>(row.size()); ++x) {
        if (row[x] != ' ') Place({x, y}, row[x]);
      }
      --y;
    }
    slots.InitializeAll();
  }

  Slot* At(Vec2i position) const { return slots.GetSlot(position); }
  ASlotContent* ContentAt(Vec2i position) const { return At(position)->CurrentContent(); }

  /// The cells of the contents, in order.
  static std::vector<Vec2i> CellsOf(const std::vector<Ref<ASlotContent>>& contents) {
    std::vector<Vec2i> cells;
    for (const Ref<ASlotContent>& content : contents) cells.push_back(content->GetSlot()->Position);
    return cells;
  }

  SlotManager slots;

 private:
  void Place(Vec2i position, char letter) {
    Node& node = Node::Create("Slot");
    node.SetLocalPosition({position.x, position.y, 0});
    Slot& slot = node.Add<Slot>();
    slot.Position = position;
    slots.All.Set(position, slot);
    slots.AllActive.Set(position, slot);
    if (letter == '.') return;
    AChip* chip = nullptr;
    if (letter == 'b') {
      chip = &Node::Create("Bomb", &node).Add<SwapTestBomb>();
    } else if (letter == 'r') {
      chip = &Node::Create("Special", &node).Add<SpecialTestChip>();
    } else {
      PlainTestChip& plain = Node::Create("SimpleChip", &node).Add<PlainTestChip>();
      plain.color = ColorOf(letter);
      chip = &plain;
    }
    slot.SetChip(chip);
  }

  static ItemColor ColorOf(char letter) {
    switch (letter) {
      case 'G':
        return ItemColor::Green;
      case 'B':
        return ItemColor::Blue;
      case 'Y':
        return ItemColor::Yellow;
      case 'P':
        return ItemColor::Purple;
      case 'U':
        return ItemColor::Universal;
      default:
        return ItemColor::Red;
    }
  }
};

}  // namespace ember
