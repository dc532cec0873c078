/// One recorded level: its seed, its level, the player's boosters when the board was made, every action with the
/// playing time at which it came, and every value that the puzzle's generator drew. Written to "Replays/last" in the
/// data folder, and read back strictly: a file that is not a whole, consistent replay gives none.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "debug/dev_ver_info.h"
#include "puzzle/rules/replay/replayable_action.h"

namespace ember {

class BoosterData;

class ReplayData final {
 public:
  /// The file that every recording overwrites.
  static constexpr const char* kLastFileName = "last";

  /// Takes the build's information, and writes the file at once.
  ReplayData(int randomSeed, std::string levelName);
  ~ReplayData();

  /// The folder of the replays, in the data folder.
  static std::string ReplaysPath();

  /// The replay file of that name in the replays folder. Nothing, with a warning in the log, when there is no such
  /// file or it cannot be read as a replay.
  static std::unique_ptr<ReplayData> Load(const std::string& fileName);
  /// Throws `DataError` for text that is not a replay.
  static std::unique_ptr<ReplayData> Parse(std::string_view text, const std::string& source);

  void Record(std::unique_ptr<ReplayableAction> action, float time);
  void RecordRandomValue(double value);
  /// Keeps a copy.
  void RecordBoosterData(const BoosterData& boosters);

  /// Writes "last". A failure is logged and leaves the old file.
  void Save() const;
  /// The file's text, without its byte-order mark.
  std::string ToJson() const;

  int Length() const { return static_cast<int>(_actions.size()); }
  /// Null until the level was made.
  const BoosterData* GetBoosterData() const { return _boosterData.get(); }
  /// Null past the end.
  const ReplayableAction* GetAction(int index) const;
  /// The action at `index` if its time has come by `time`, else null.
  const ReplayableAction* GetAction(float time, int index) const;
  /// Whether the draw at `index` was `value`.
  bool IsValidRandomValue(double value, int index) const;
  int RandomCount() const { return static_cast<int>(_randoms.size()); }

  std::string LevelName;
  DevVerInfo DevInfo;
  int Seed = 0;

 private:
  ReplayData() = default;

  std::vector<std::unique_ptr<ReplayableAction>> _actions;
  std::vector<float> _timings;
  std::vector<double> _randoms;
  std::shared_ptr<BoosterData> _boosterData;
};

}  // namespace ember
