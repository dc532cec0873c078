/*
 * Builds one view for each playable way of the record and moves it from `_ways` to `_finished`
 * when it reports its end. Views are owned here throughout and are destroyed only in OnKill, after
 * being stopped.
 */
#include "puzzle/features/mechanics/bee_extension.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/engine_log.h"
#include "puzzle/board/slots/slot.h"
#include "puzzle/board/slots/slot_manager.h"
#include "puzzle/features/goals/moving_way_goal.h"
#include "puzzle/features/mechanics/moving_way_collections.h"

namespace ember {

void BeeExtension::Setup(LevelExtensionInfo& info) {
  const std::optional<MovingWayCollections> record = info.GetWayCollections(MovingWayParameter);
  if (!record) return;
  ForEachWayInPlay(*record, SlotManager(), "Bee", false,
                   [this](const MovingWay&, int number, const std::vector<Slot*>& cells) {
                     auto view = std::make_unique<MovingWayView>();
                     // A way whose view fails to initialise is dropped with its view, and the
                     // remaining ways are still built.
                     if (!view->Init(*this, cells)) {
                       EngineLog::Warning(fmt::format("Bee way {} is left out: its first cell holds no pet", number));
                       return;
                     }
                     view->Finish.Add(this, &BeeExtension::OnWayFinish);
                     _ways.push_back(std::move(view));
                   });
}

bool BeeExtension::IsCompatibleWithGoal(const ALevelGoal& goal) const {
  return dynamic_cast<const MovingWayGoal*>(&goal) != nullptr;
}

void BeeExtension::OnWayFinish(MovingWayView& way) {
  // A view that is no longer in `_ways` is ignored, so a way counts as finished once.
  const auto found = std::ranges::find_if(_ways, [&way](const auto& held) { return held.get() == &way; });
  if (found == _ways.end()) return;
  // Ownership moves before the erase, which then removes only an empty pointer. Destroying the
  // view here would pull it away while it is still raising its own `Finish`.
  _finished.push_back(std::move(*found));
  _ways.erase(found);
  // Raised last, so a listener that reads `Ways` sees only what is left.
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
