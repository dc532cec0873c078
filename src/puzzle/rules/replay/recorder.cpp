#include "puzzle/rules/replay/recorder.h"

#include "puzzle/rules/random/m3_random.h"
#include "puzzle/rules/replay/replay_manager.h"

namespace ember {

Recorder::Recorder(ReplayManager& context, int seed, std::string levelName)
    : _context(context), _replay(seed, std::move(levelName)) {
  Subscribe();
}

void Recorder::Subscribe() {
  M3Random::ValueGenerated->Add(this, [this](double value) { _replay.RecordRandomValue(value); });
  // TODO(#5): the hub's swap, tap and level-created events, the tracked buttons and the board control's clicks.
}

void Recorder::Record(std::unique_ptr<ReplayableAction> action) {
  _replay.Record(std::move(action), _context.GameTimer());
}

}  // namespace ember
