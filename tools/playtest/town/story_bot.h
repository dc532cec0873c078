/// Plays the town's story as a player would, by touches alone: it answers whatever the screen asks (a name, a reward,
/// a look for a building, a page of a comic), pays for the tasks in the newspaper, and plays a level with `LevelBot`
/// whenever the stars run short.
#pragma once

#include <string>
#include <vector>

namespace ember::playtest {

class LevelBot;
class Playthrough;

struct StoryProgress {
  /// The tasks of the days to play, in the order of the story.
  std::vector<std::string> tasks;
  /// How many of `tasks` each day holds, in the order of the days.
  std::vector<int> tasksOfEachDay;
  int completed = 0;
  int levelsPlayed = 0;
  int levelsWon = 0;
  int touches = 0;
  int restarts = 0;

  bool IsDone() const { return !tasks.empty() && completed == static_cast<int>(tasks.size()); }
};

class StoryBot final {
 public:
  /// The name that the player gives when asked.
  static constexpr const char* kPlayerName = "Rowan";
  /// What a day may take, in the game's own time.
  static constexpr double kLongestDaySeconds = 3 * 3600;

  /// With `restarts`, the game is quit and started again in the middle of each day and after it, once the town is
  /// idle, as a player who comes back later would.
  StoryBot(Playthrough& game, LevelBot& levels, bool restarts = false);

  /// From the town's first appearance to the last task of the first day; throws when the game stops answering.
  void PlayTheFirstDay() { PlayDays(1); }
  /// From the town's first appearance to the last task of the story.
  void PlayTheStory();
  /// From the town's first appearance to the last task of the day, the first being 1.
  void PlayDays(int lastDay);
  /// From the town as it stands to the last task of the story.
  void PlayOnToTheEnd();
  /// From the screen as it stands to the start of a level, which is left running: the story is answered as far as it
  /// asks, and once it asks nothing, the town's play button is pressed. A player who has won every level and has no
  /// task left is left in the town. Throws when the screen stops answering or `limitSeconds` of the game's time go by.
  void PlayUntilALevelStarts(double limitSeconds);
  /// How far it got, also when it stopped.
  const StoryProgress& Progress() const { return _progress; }
  /// Each task of the day with the state it is in, for a message.
  std::string TaskStates() const;
  /// The tasks that are active or started and not yet completed, for a message.
  std::string OpenTasks() const;

 private:
  /// One touch, or one level played; false when nothing on the screen could be answered.
  bool Step();
  /// Touches what a task waits for, once nothing else answers.
  bool FollowTheHint();
  bool AnswerNamePopup();
  bool TapAnyOf(const std::vector<std::string>& paths);
  bool AnswerBuildingChoice();
  bool TapAffordableTask();
  void PlayALevel();
  void LeaveAfterALoss();
  /// Game time since the first start, across restarts.
  double PlayedSeconds() const;
  void CountCompleted();
  /// Quits and starts again, when the day's progress has reached the next point of a restart.
  bool RestartWhenDue();
  /// Answers the screen until every task of the days in hand is done.
  void PlayUntilDone();

  Playthrough& _game;
  LevelBot& _levels;
  StoryProgress _progress;
  bool _restarts;
  /// The counts of completed tasks after which the game is started again, in rising order.
  std::vector<int> _restartPoints;
  /// The game time of the runs that a restart ended.
  double _secondsBeforeRestarts = 0;
  int _lossesInARow = 0;
  /// Set while a level that has started is to be left to the caller.
  bool _stopsAtALevel = false;
};

}  // namespace ember::playtest
