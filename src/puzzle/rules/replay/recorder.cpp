/*
 * Turns puzzle events into entries of one replay. The constructor builds the replay first and then
 * subscribes; from then on the input handlers make actions and pass them to Record, which stamps
 * them with the manager's playing time, while random draws go to the replay without a time. The
 * manager decides when the result is saved again.
 */
#include "puzzle/rules/replay/recorder.h"

#include "ecs/contexts.h"
#include "ecs/contexts/player_data_context.h"
#include "engine/widgets/controls/ui_button.h"
#include "persistence/boosters/booster_data.h"
#include "puzzle/board/grid/side.h"
#include "puzzle/board/project.h"
#include "puzzle/board/run_time_data.h"
#include "puzzle/board/session/control_assistant.h"
#include "puzzle/board/slots/slot.h"
#include "puzzle/rules/random/m3_random.h"
#include "puzzle/rules/replay/replay_manager.h"

namespace ember {
namespace {

Position PositionOf(Vec2i cell) { return {cell.x, cell.y}; }

// A tap may lack either slot; the missing one is stored as no position, and the tap is still
// recorded.
std::optional<Position> PositionOf(const Slot* slot) {
  return slot ? std::optional(PositionOf(slot->Position)) : std::nullopt;
}

}  // namespace

Recorder::Recorder(ReplayManager& context, int seed, std::string levelName)
    : _context(context), _replay(seed, std::move(levelName)) {
  Subscribe();
}

void Recorder::Subscribe() {
  Project::OnSwap->Add(this, [this](Vec2i cell, Side side) {
    // A swap is stored as two cells: from (3, 4) with a side whose step is (1, 0) it becomes (3,
    // 4) and (4, 4), and the playback gets the side back from their difference.
    Record(std::make_unique<SwapAction>(PositionOf(cell), PositionOf(cell + SideExtension::ToVector2Int(side))));
  });
  Project::OnTap->Add(this, [this](Slot* pressed, Slot* selected) {
    Record(std::make_unique<TapAction>(PositionOf(pressed), PositionOf(selected)));
  });
  Project::LevelCreated->Add(this, [this](SessionInfo&) {
    const PlayerDataContext& player = Contexts::sharedInstance().playerData;
    if (player.hasBoosterData() && player.boosterData().value) _replay.RecordBoosterData(*player.boosterData().value);
  });
  M3Random::ValueGenerated->Add(this, [this](double value) { _replay.RecordRandomValue(value); });
  // The file stores a button's place in the list, so empty entries are skipped but still counted:
  // with entry 1 empty, the third button still records 2.
  for (std::size_t index = 0; index < _context.TrackedButtons.size(); ++index) {
    if (UiButton* button = _context.TrackedButtons[index].Get()) {
      button->clicked.Add(this,
                          [this, index] { Record(std::make_unique<ButtonClickAction>(static_cast<int>(index))); });
    }
  }
  if (_context.RunTimeData && _context.RunTimeData->ControlAssistant) {
    _context.ControlAssistant().OnClick.Add(
        this, [this](Slot& slot) { Record(std::make_unique<ClickAction>(PositionOf(slot.Position))); });
  }
  ControlAssistant::OnTap->Add(this, [this] { Record(std::make_unique<ClickControlTapAction>()); });
}

void Recorder::Record(std::unique_ptr<ReplayableAction> action) {
  _replay.Record(std::move(action), _context.GameTimer());
}

}  // namespace ember
