/// Fills one replay from the puzzle's events: the player's swaps, taps and clicks with their playing time, every draw
/// of the puzzle's generator, and the player's boosters when the board is made.
#pragma once

#include <memory>
#include <string>

#include "engine/core/object.h"
#include "puzzle/rules/replay/replay_data.h"

namespace ember {

class ReplayManager;

class Recorder final : public Object {
 public:
  /// Writes the new replay's file at once.
  Recorder(ReplayManager& context, int seed, std::string levelName);

  std::string CurrentDataToJson() const { return _replay.ToJson(); }
  void Save() const { _replay.Save(); }

 private:
  void Subscribe();
  void Record(std::unique_ptr<ReplayableAction> action);

  ReplayManager& _context;
  ReplayData _replay;
};

}  // namespace ember
