/// Keeps a level's fireflies from dying out: whenever the board waits for a move with fewer than `MinAmount`
/// fireflies on it, random plain chips turn into fireflies of their own colours.
#pragma once

#include <string_view>
#include <vector>

#include "puzzle/board/level/level_extension.h"

namespace ember {

class SimpleChip;

class FireflyExtension final : public ALevelExtension {
 public:
  static constexpr std::string_view MinAmountKey = "MinAmount";

  /// The fewest fireflies the board keeps; 0 or less keeps none.
  int MinAmount = 2;

  void Setup(LevelExtensionInfo& info) override;
  void OnNewMove();

  void Describe(Fields& fields) override;

 protected:
  void OnKill() override;
  void OnDestroy() override;

 private:
  std::vector<SimpleChip*> _possibleChips;
};

}  // namespace ember
