/// A puzzle scene with its hub, settings and catalogue, a main camera that leads to the hub, and small contents of
/// every layer whose parts are easy to watch: a layered coloured chip, blocks, a cover and a modifier.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/scene_fields.h"
#include "puzzle/board/contents/block.h"
#include "puzzle/board/contents/chip.h"
#include "puzzle/board/pool/content.h"
#include "puzzle/board/pool/runtime_content_manager.h"
#include "puzzle/board/run_time_data.h"
#include "puzzle/board/slots/slot.h"
#include "puzzle/board/slots/slot_manager.h"
#include "support/game/game_test.h"

namespace ember {

/// A chip with a colour and layers, whose destruction takes `destroySeconds`.
class TestChip final : public AChip, public IColored, public ILayered, public IDestroyable {
 public:
  ItemColor color = ItemColor::Red;
  int layer = 1;
  float destroySeconds = 0;
  std::vector<int> shownLayers;

  ItemColor Color() const override { return color; }
  void SetColor(ItemColor value) override { color = value; }
  bool WasPainted() const override { return _painted; }
  void SetWasPainted(bool value) override { _painted = value; }
  int Layer() const override { return layer; }
  void SetLayer(int value) override { layer = value; }
  int GetLayerCount() const override { return 3; }
  void OnChangeLayer(int value) override { shownLayers.push_back(value); }
  Routine Destroying() override { co_await Seconds{destroySeconds}; }

 private:
  bool _painted = false;
};

/// Shares its cell with a chip and lets it fall.
class TestBlock final : public ABlock, public IDestroyable {
 public:
  TestBlock() { canFall = true; }
  bool CanItContainChip() const override { return true; }
  Routine Destroying() override { co_return; }
};

/// Holds the chip under it.
class TestLock final : public ABlock, public IDestroyable {
 public:
  bool CanItContainChip() const override { return true; }
  Routine Destroying() override { co_return; }
};

class TestCover final : public ACover, public IDestroyable {
 public:
  bool canBeHurt = true;
  bool CanReceiveDamage() const override { return canBeHurt; }
  Routine Destroying() override { co_return; }
};

class TestModifier final : public ASlotModifier {
 public:
  int score = 0;
  int Hit(HitReason, bool) override { return score; }
};

class BoardTest : public GameTest {
 public:
  BoardTest();

  RunTimeData& Hub() const { return *RunTimeData::SharedInstance(); }
  SlotManager& Manager() const { return *Hub().SlotManager; }
  RuntimeContentManager& Registry() const { return *Hub().RuntimeContentManager; }
  Content& Catalogue() const { return *Hub().Content; }

  /// Cells of a `width` × `height` grid, in play where `isActive` says, linked as board building links them.
  void MakeGrid(int width, int height, const std::function<bool(Vec2i)>& isActive = {});
  Slot& At(int x, int y) const { return *Manager().All.Get({x, y}); }

  template <class T>
  T& Emit() {
    return *Catalogue().Emit<T>(TypeName<T>());
  }
  /// Emits a content and puts it into the cell at (x, y).
  template <class T>
  T& Place(int x, int y, Vec2i size = {1, 1}) {
    T& content = Emit<T>();
    content.Setup(At(x, y), size);
    return content;
  }
};

}  // namespace ember
