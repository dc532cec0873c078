#include "puzzle/features/mechanics/bee_extension.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/engine_log.h"
#include "puzzle/board/slots/slot.h"
#include "puzzle/board/slots/slot_manager.h"
#include "puzzle/features/goals/moving_way_goal.h"
#include "puzzle/features/mechanics/moving_way_collections.h"

namespace ember {

std::vector<Slot*> BeeExtension::CellsOf(const MovingWay& way, int number) {
  std::vector<Slot*> cells;
  for (const Vec2i& position : way.Positions) {
    Slot* slot = SlotManager().All.Get(position);
    if (!slot || !slot->IsActiveSlot) {
      EngineLog::Warning(
          fmt::format("Bee way {} is left out: ({}, {}) is no cell in play", number, position.x, position.y));
      return {};
    }
    cells.push_back(slot);
  }
  return cells;
}

void BeeExtension::Setup(LevelExtensionInfo& info) {
  const std::optional<MovingWayCollections> record = info.GetWayCollections(MovingWayParameter);
  if (!record) return;
  int number = 0;
  for (const MovingWay& way : record->Ways) {
    ++number;
    if (way.Positions.size() < 2) continue;
    const std::vector<Slot*> cells = CellsOf(way, number);
    if (cells.empty()) continue;
    auto view = std::make_unique<MovingWayView>();
    if (!view->Init(*this, cells)) {
      EngineLog::Warning(fmt::format("Bee way {} is left out: its first cell holds no pet", number));
      continue;
    }
    view->Finish.Add(this, &BeeExtension::OnWayFinish);
    _ways.push_back(std::move(view));
  }
}

bool BeeExtension::IsCompatibleWithGoal(const ALevelGoal& goal) const {
  return dynamic_cast<const MovingWayGoal*>(&goal) != nullptr;
}

void BeeExtension::OnWayFinish(MovingWayView& way) {
  const auto found = std::ranges::find_if(_ways, [&way](const auto& held) { return held.get() == &way; });
  if (found == _ways.end()) return;
  _finished.push_back(std::move(*found));
  _ways.erase(found);
  WayFinished.Raise();
}

void BeeExtension::OnKill() {
  for (const std::unique_ptr<MovingWayView>& way : _ways) way->Stop();
  for (const std::unique_ptr<MovingWayView>& way : _finished) way->Stop();
  _ways.clear();
  _finished.clear();
  ALevelExtension::OnKill();
}

}  // namespace ember
