/// The treasures of a level: it reads them from its record, lays their pictures on the board, and each time a treasure
/// blocker has been destroyed looks which treasures lie bare. A freed treasure sounds, and its picture flies to the
/// treasure goal's counter. A treasure whose cells were bare from the start is found at the first blocker that goes.
#pragma once

#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "puzzle/board/animation/animated.h"
#include "puzzle/board/contents/content_interfaces.h"
#include "puzzle/board/level/level_extension.h"
#include "puzzle/features/mechanics/treasure_state.h"

namespace ember {

class ContentSound;
class TreasureItemView;

class TreasureExtension final : public ALevelExtension, public IGoalExclusive, public ISounded {
 public:
  static constexpr std::string_view TreasureKey = "Treasure";
  static constexpr std::string_view kFoundSound = "TreasureFound";

  Ref<ContentSound> Sound;
  /// The picture of each treasure, in the order of the record.
  std::vector<std::pair<TreasureItem, Ref<TreasureItemView>>> TreasureViews;

  /// Shared with the treasure goal, which may outlive the board.
  const std::shared_ptr<ember::TreasureState>& TreasureState() const { return _treasureState; }

  void Setup(LevelExtensionInfo& info) override;
  void OnSlotContentDestroyed(ASlotContent& content);
  void OnTreasureFreed(const TreasureItem& item);

  bool IsCompatibleWithGoal(const ALevelGoal& goal) const override;
  std::vector<std::string> GetSoundNames() const override { return {std::string(kFoundSound)}; }

  void Describe(Fields& fields) override;

 protected:
  void OnKill() override;

 private:
  void PlacePictures();

  std::shared_ptr<ember::TreasureState> _treasureState;
};

}  // namespace ember
