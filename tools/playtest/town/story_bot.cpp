#include "playtest/town/story_bot.h"

#include <algorithm>
#include <limits>
#include <ranges>
#include <stdexcept>
#include <utility>

#include <fmt/core.h>

#include "ecs/contexts.h"
#include "ecs/contexts/assets_context.h"
#include "ecs/contexts/player_data_context.h"
#include "ecs/contexts/quests_context.h"
#include "engine/assets/asset_ref.h"
#include "engine/scene/game_time.h"
#include "engine/scene/scene_manager.h"
#include "foundation/config/game_config_manager.h"
#include "foundation/paths.h"
#include "foundation/quests/quests_decompose.h"
#include "foundation/roots/resource_root.h"
#include "foundation/text/localization_wrapper.h"
#include "persistence/records/active_quests_state_data.h"
#include "playtest/playthrough.h"
#include "playtest/puzzle/level_bot.h"
#include "playtest/puzzle/puzzle_view.h"
#include "playtest/screen.h"
#include "playtest/town/town_popups.h"
#include "town/quests/quest_description.h"
#include "town/quests/window/quest_window.h"

namespace ember::playtest {
namespace {

/// A screen that answers nothing for this long has stopped.
constexpr double kLongestSilenceSeconds = 120;
constexpr double kLookAgainSeconds = 0.5;
/// How far apart in the wall clock's millisecond the tries at one level start, which seeds their boards.
constexpr int kRetryClockStep = 389;
constexpr int kMillisecondsPerSecond = 1000;
/// A task that waits this long for the player waits for the button that its hint points at.
constexpr double kHintPatienceSeconds = 3;
constexpr double kSettleSeconds = 0.6;
constexpr double kScreenPatience = 60;

constexpr const char* kBuildingChoice = "ChoseBuildingPopup/Frame";
constexpr const char* kFirstLook = "ChoseBuildingPopup/Frame/Body/Options/Option1";
constexpr const char* kApproveLook = "ChoseBuildingPopup/Frame/Body/Approve";
constexpr const char* kNameField = "InputNamePopup/Frame/Body/Field";
constexpr const char* kNameOk = "InputNamePopup/Frame/Body/Ok";
constexpr const char* kNewspaper = "Bottom/Newspaper";
constexpr const char* kQuestWindow = "QuestWindow";
constexpr const char* kQuestTab = "QuestWindow/Frame/Body/Tabs/Quest";
constexpr const char* kLoseScreen = "LoseScreen";
constexpr const char* kLoseScreenClose = "LoseScreen/Frame/Close";
constexpr const char* kLevelInfoClose = "Match3LevelInfoPopup/Frame/Close";
constexpr const char* kLossAdviceClose = "Advice/Frame/Close";

bool Shows(std::string_view path) {
  const Node* node = Scenes().FindNode(path);
  return node && node->IsActive();
}

/// Whether the node can be touched now: on the screen and not covered.
bool Touchable(const Node& node) {
  try {
    (void)TouchPoint(node);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

constexpr std::string_view kNoneOpen = "none open";

/// Whether the player has won every level that the game has; the play button then only says so.
bool AreLevelsOver() {
  const AssetsContext& assets = Contexts::sharedInstance().assets;
  const ResourceRoot* resources = assets.hasResourceRoot() ? assets.resourceRoot().value.Get() : nullptr;
  return resources && resources->GameConfig && Contexts::Match3Level() >= resources->GameConfig->Match3LevelBlock();
}

/// Whether a task of the day grants the task that opens the next one.
bool LeadsTo(const QuestCollectionProps& day, const QuestCollectionProps& next) {
  if (next.Quests.empty()) return false;
  const std::string& opening = next.Quests.front().QuestID;
  return std::ranges::any_of(day.Quests, [&](const QuestProps& task) {
    return std::ranges::find(task.GrantQuests, opening) != task.GrantQuests.end();
  });
}

/// The tasks of the first `days` days of the story, or of all when it has fewer. The story goes on only as far as its
/// days lead one to the next: a day that no task of the day before opens is out of a player's reach, and so are the
/// days after it.
StoryProgress TasksOfTheDays(int days) {
  const AssetRef<QuestsDecompose> story(Paths::pathToQuestsDecompose);
  const std::vector<QuestCollectionProps>& allDays = story->GetQuests();
  if (allDays.empty()) throw std::runtime_error("the story has no days");
  if (days < 1) throw std::runtime_error("a day is counted from 1");
  // The notice that the story goes no further is granted at its end, and never played. It is named by the town's own
  // configuration: the one that the puzzle hands over exists only once a level has been played.
  const AssetsContext& assets = Contexts::sharedInstance().assets;
  const ResourceRoot* resources = assets.hasResourceRoot() ? assets.resourceRoot().value.Get() : nullptr;
  const std::string endOfContent =
      resources && resources->GameConfig ? resources->GameConfig->GetLastQuestBlock() : std::string();
  StoryProgress progress;
  const QuestCollectionProps* before = nullptr;
  for (const QuestCollectionProps& day : allDays | std::views::take(days)) {
    if (before && !LeadsTo(*before, day)) {
      fmt::print("the story ends after {}: no task of it opens {}\n", before->QuestCollectionID, day.QuestCollectionID);
      break;
    }
    before = &day;
    int count = 0;
    for (const QuestProps& task : day.Quests) {
      if (task.QuestID == endOfContent) continue;
      progress.tasks.push_back(task.QuestID);
      ++count;
    }
    progress.tasksOfEachDay.push_back(count);
  }
  return progress;
}

/// In the middle of each day and at its end.
std::vector<int> RestartPointsOf(const StoryProgress& progress) {
  std::vector<int> points;
  int before = 0;
  for (const int count : progress.tasksOfEachDay) {
    points.push_back(before + count / 2);
    before += count;
    points.push_back(before);
  }
  // The story's very end is where the play stops, not where a player comes back.
  points.pop_back();
  return points;
}

/// The first node in sight at or below `root` whose own label reads `text`.
Node* ShowingText(Node& root, const std::string& text) {
  if (!root.IsActive()) return nullptr;
  if (OwnText(root) == text && InSight(root)) return &root;
  for (Node* child : root.Children()) {
    if (Node* found = ShowingText(*child, text)) return found;
  }
  return nullptr;
}

/// What stands between a finger and the town's play button, for a message.
std::string WhyThePlayButtonIsOut() {
  const Node* play = Scenes().FindNode("PlayLevel");
  if (!play) return "the town's play button is gone";
  try {
    (void)TouchPoint(*play);
    return "the town's play button is free";
  } catch (const std::exception& error) {
    return error.what();
  }
}

/// The first touchable node at or below `root` that is called `name`.
Node* TouchableCalled(Node& root, std::string_view name) {
  if (!root.IsActive()) return nullptr;
  if (root.name == name && Touchable(root)) return &root;
  for (Node* child : root.Children()) {
    if (Node* found = TouchableCalled(*child, name)) return found;
  }
  return nullptr;
}

/// The button that pays for the task whose title is `title`: the nearest one of its row. The title itself when the row
/// has none.
Node& PayButtonBeside(Node& title) {
  constexpr std::string_view kPayButton = "Pay";
  for (Node* row = title.Parent(); row; row = row->Parent()) {
    if (Node* button = TouchableCalled(*row, kPayButton)) return *button;
  }
  return title;
}

}  // namespace

StoryBot::StoryBot(Playthrough& game, LevelBot& levels, bool restarts)
    : _game(game), _levels(levels), _restarts(restarts) {}

void StoryBot::PlayTheStory() { PlayDays(std::numeric_limits<int>::max()); }

void StoryBot::PlayDays(int lastDay) {
  _levels.EnterTown();
  _progress = TasksOfTheDays(lastDay);
  _restartPoints = _restarts ? RestartPointsOf(_progress) : std::vector<int>{};
  PlayUntilDone();
}

void StoryBot::PlayOnToTheEnd() {
  StoryProgress story = TasksOfTheDays(std::numeric_limits<int>::max());
  story.levelsPlayed = _progress.levelsPlayed;
  story.levelsWon = _progress.levelsWon;
  story.touches = _progress.touches;
  story.restarts = _progress.restarts;
  _progress = std::move(story);
  _restartPoints.clear();
  PlayUntilDone();
}

void StoryBot::PlayUntilDone() {
  const double startedAt = PlayedSeconds();
  const double longest = kLongestDaySeconds * static_cast<double>(_progress.tasksOfEachDay.size());
  double lastAnswer = startedAt;
  for (CountCompleted(); !_progress.IsDone(); CountCompleted()) {
    const double now = PlayedSeconds();
    if (now - startedAt > longest) throw std::runtime_error("the story took too long");
    // A step may play a whole level: the silence is counted from its end.
    if (Step() || (now - lastAnswer > kHintPatienceSeconds && FollowTheHint())) {
      lastAnswer = PlayedSeconds();
    } else if (now - lastAnswer > kLongestSilenceSeconds) {
      throw std::runtime_error(fmt::format("nothing on the screen could be answered for {} s ({})",
                                           kLongestSilenceSeconds, WhyThePlayButtonIsOut()));
    } else {
      _game.Wait(kLookAgainSeconds);
    }
  }
}

void StoryBot::PlayUntilALevelStarts(double limitSeconds) {
  StoryProgress story = TasksOfTheDays(std::numeric_limits<int>::max());
  story.touches = _progress.touches;
  _progress = std::move(story);
  _restartPoints.clear();
  _stopsAtALevel = true;
  const double startedAt = PlayedSeconds();
  double lastAnswer = startedAt;
  try {
    while (CurrentLevelState() == LevelState::Absent) {
      CountCompleted();
      const double now = PlayedSeconds();
      if (now - startedAt > limitSeconds) {
        throw std::runtime_error(fmt::format("no level started in {:.0f} s; tasks: {}", now - startedAt, OpenTasks()));
      }
      const Node* play = Scenes().FindNode("PlayLevel");
      const bool isTownFree = play && Touchable(*play) && !Scenes().FindNode("LoadingScreen");
      // The player has won every level and the story is told: the town is as far as play goes.
      if (isTownFree && AreLevelsOver() && OpenTasks() == kNoneOpen) break;
      // Once the story asks for nothing, neither a touch nor its hint, the level is the player's own choice.
      const bool isLeftToThePlayer = now - lastAnswer > 2 * kHintPatienceSeconds && isTownFree;
      if (Step() || (now - lastAnswer > kHintPatienceSeconds && FollowTheHint())) {
        lastAnswer = PlayedSeconds();
      } else if (isLeftToThePlayer) {
        PlayerDataContext& player = Contexts::sharedInstance().playerData;
        if (player.hasLives() && player.lives().value.Data() < 1) _levels.WaitForLives();
        _levels.OpenLevel(std::nullopt);
      } else if (now - lastAnswer > kLongestSilenceSeconds) {
        throw std::runtime_error(fmt::format("nothing on the screen could be answered for {} s ({})",
                                             kLongestSilenceSeconds, WhyThePlayButtonIsOut()));
      } else {
        _game.Wait(kLookAgainSeconds);
      }
    }
  } catch (...) {
    _stopsAtALevel = false;
    throw;
  }
  _stopsAtALevel = false;
}

bool StoryBot::Step() {
  if (CurrentLevelState() != LevelState::Absent) {
    if (_stopsAtALevel) return true;
    PlayALevel();
    return true;
  }
  if (Scenes().FindNode("LoadingScreen")) return false;
  // The game may come back to its start screen, such as after a new login.
  if (TapAnyOf({"StartScreen/Play"})) return true;
  if (AnswerNamePopup() || TapAnyOf(kOnwardButtons) || AnswerBuildingChoice()) return true;
  if (Shows(kQuestWindow)) return TapAffordableTask() || TapAnyOf({"QuestWindow/Frame/Close"});

  // The town waits for the player while nothing plays: pay for a task when the stars suffice, else earn some.
  const Contexts& contexts = Contexts::sharedInstance();
  QuestsContext& quests = Contexts::sharedInstance().quests;
  const bool aTaskPlays = std::ranges::any_of(_progress.tasks, [&](const std::string& id) {
    const Ref<QuestsEntity> task = quests.ById(id);
    return task && task->isStarted();
  });
  const Node* play = Scenes().FindNode("PlayLevel");
  if (aTaskPlays || !play || !Touchable(*play)) return false;
  if (RestartWhenDue()) return true;
  const int stars = contexts.playerData.stars().value;
  const bool canPay = std::ranges::any_of(_progress.tasks, [&](const std::string& id) {
    const Ref<QuestsEntity> task = quests.ById(id);
    if (!task || !task->isActive() || task->isCompleted()) return false;
    const QuestTaskDescription& description = *task->questTaskDescription().value;
    return !description.Has(QuestType::InvisibleInQuestWindow) && description.RequiredStars <= stars;
  });
  if (canPay) return TapAnyOf({kNewspaper});
  // Once the last task is paid for, the story plays out to its end: no level is wanted any more.
  const bool aTaskWaits = std::ranges::any_of(_progress.tasks, [&](const std::string& id) {
    const Ref<QuestsEntity> task = quests.ById(id);
    return task && task->isActive() && !task->isCompleted();
  });
  if (!aTaskWaits) return false;
  PlayerDataContext& player = Contexts::sharedInstance().playerData;
  if (player.hasLives() && player.lives().value.Data() < 1) {
    // A player without lives comes back once they have.
    fmt::print("away until the lives are back\n");
    _levels.WaitForLives();
  }
  // Another try at a lost level starts from another board, as the wall clock would have it.
  _levels.OpenLevel(_lossesInARow == 0 ? std::nullopt
                                       : std::optional<int>(_lossesInARow * kRetryClockStep % kMillisecondsPerSecond));
  if (!_stopsAtALevel) PlayALevel();
  return true;
}

bool StoryBot::FollowTheHint() {
  // The story's hints point at the newspaper, the one button that the town shows while a task waits for a touch.
  return TapAnyOf({kNewspaper});
}

bool StoryBot::AnswerNamePopup() {
  if (!Shows(kNameField)) return false;
  _game.Wait(kSettleSeconds);
  if (!Shows(kNameField)) return false;
  _game.Tap(TouchPoint(ActiveNode(kNameField)));
  _game.Type(kPlayerName);
  _game.Wait(kSettleSeconds);
  _game.Tap(TouchPoint(ActiveNode(kNameOk)));
  _progress.touches += 2;
  fmt::print("touch {} and {}, after typing {}\n", kNameField, kNameOk, kPlayerName);
  return true;
}

bool StoryBot::TapAnyOf(const std::vector<std::string>& paths) {
  for (const std::string& path : paths) {
    Node* node = Scenes().FindNode(path);
    if (!node || !Touchable(*node)) continue;
    // What is still coming or already going is let be; the wait may have taken the node away.
    _game.Wait(kSettleSeconds);
    node = Scenes().FindNode(path);
    if (!node || !Touchable(*node)) return false;
    _game.Tap(TouchPoint(*node));
    ++_progress.touches;
    fmt::print("touch {}\n", path);
    return true;
  }
  return false;
}

bool StoryBot::AnswerBuildingChoice() {
  if (!Shows(kBuildingChoice)) return false;
  // The first look is as good as any; while a task asks, it is free.
  const bool chose = TapAnyOf({kFirstLook});
  _game.Wait(kSettleSeconds);
  return TapAnyOf({kApproveLook}) || chose;
}

bool StoryBot::TapAffordableTask() {
  const Contexts& contexts = Contexts::sharedInstance();
  const Ref<LocalizationWrapper> texts = contexts.Localization();
  const int stars = contexts.playerData.stars().value;
  QuestsContext& quests = Contexts::sharedInstance().quests;
  // The window settles before its rows are read, so that none is gone by the time it is touched.
  _game.Wait(kSettleSeconds);
  Node* window = Scenes().FindNode(kQuestWindow);
  if (!window) return false;
  // The window opens on the tab that was last shown; the tasks are on the first.
  if (const QuestWindow* tabs = window->GetInChildren<QuestWindow>(); tabs && tabs->CurrentTab() != 0) {
    return TapAnyOf({kQuestTab});
  }
  for (const std::string& id : _progress.tasks) {
    const Ref<QuestsEntity> task = quests.ById(id);
    if (!task || !task->isActive() || task->isCompleted()) continue;
    const QuestTaskDescription& description = *task->questTaskDescription().value;
    if (description.RequiredStars > stars || description.TitleId.empty()) continue;
    // A row is known by the title it shows.
    const std::string title = texts ? texts->GetText(description.TitleId) : description.TitleId;
    if (Node* row = ShowingText(*window, title)) {
      Node& pay = PayButtonBeside(*row);
      if (!Touchable(pay)) return false;
      _game.Tap(TouchPoint(pay));
      ++_progress.touches;
      fmt::print("touch the row of {}\n", id);
      return true;
    }
  }
  return false;
}

void StoryBot::PlayALevel() {
  if (!_levels.ending) _levels.ending = std::make_unique<LevelEnding>();
  const GameResult result = _levels.PlayToTheEnd();
  ++_progress.levelsPlayed;
  _progress.levelsWon += result.outcome == GameResult::Outcome::Won;
  _lossesInARow = result.outcome == GameResult::Outcome::Won ? 0 : _lossesInARow + 1;
  fmt::print("level: {} after {} moves{}\n", ToString(result.outcome), result.moves,
             result.detail.empty() ? "" : " (" + result.detail + ")");
  if (result.outcome == GameResult::Outcome::Stuck) throw std::runtime_error("a level got stuck: " + result.detail);
  if (result.outcome == GameResult::Outcome::Lost) {
    if (!_game.WaitFor([] { return Shows(kLoseScreen); }, kScreenPatience)) {
      throw std::runtime_error("the lose screen did not show");
    }
    LeaveAfterALoss();
    return;
  }
  if (!_game.WaitFor([] { return Shows("WinScreen/Frame/Body/Claim"); }, kScreenPatience)) {
    throw std::runtime_error("the win screen did not show");
  }
  TapAnyOf({"WinScreen/Frame/Body/Claim"});
  if (!_game.WaitFor([] { return CurrentLevelState() == LevelState::Absent && !Scenes().FindNode("LoadingScreen"); },
                     kScreenPatience)) {
    throw std::runtime_error("the town did not come back after a win");
  }
}

void StoryBot::LeaveAfterALoss() {
  // The lose screen gives way to the level's popup, which offers another try; after a few losses a booster is
  // advised first, and an offer may come too. The story goes on from the town.
  _game.Wait(kSettleSeconds);
  TapAnyOf({kLoseScreenClose});
  const auto townIsBack = [] {
    const Node* play = Scenes().FindNode("PlayLevel");
    return CurrentLevelState() == LevelState::Absent && !Scenes().FindNode("LoadingScreen") && play && Touchable(*play);
  };
  for (double waited = 0; !townIsBack(); waited += kLookAgainSeconds) {
    if (waited > kScreenPatience) throw std::runtime_error("the town did not come back after a loss");
    if (!TapAnyOf({kLossAdviceClose, kLevelInfoClose}) && !TapAnyOf(kOnwardButtons)) _game.Wait(kLookAgainSeconds);
  }
}

double StoryBot::PlayedSeconds() const { return _secondsBeforeRestarts + GameTime::RealNow(); }

std::string StoryBot::TaskStates() const {
  QuestsContext& quests = Contexts::sharedInstance().quests;
  std::string states;
  for (const std::string& id : _progress.tasks) {
    const Ref<QuestsEntity> task = quests.ById(id);
    const char* state = !task                 ? "unknown"
                        : task->isCompleted() ? "completed"
                        : task->isStarted()   ? "started"
                        : task->isActive()    ? "active"
                                              : "dormant";
    states += fmt::format("{}{} {}", states.empty() ? "" : ", ", id, state);
  }
  return states;
}

std::string StoryBot::OpenTasks() const {
  QuestsContext& quests = Contexts::sharedInstance().quests;
  std::string states;
  for (const std::string& id : _progress.tasks) {
    const Ref<QuestsEntity> task = quests.ById(id);
    if (!task || task->isCompleted() || !task->isActive()) continue;
    states += fmt::format("{}{} {}", states.empty() ? "" : ", ", id, task->isStarted() ? "started" : "active");
  }
  return states.empty() ? std::string(kNoneOpen) : states;
}

bool StoryBot::RestartWhenDue() {
  const auto due = std::ranges::find_if(_restartPoints, [&](int point) { return point <= _progress.completed; });
  if (due == _restartPoints.end()) return false;
  _restartPoints.erase(_restartPoints.begin(), std::next(due));
  fmt::print("restart, after {} tasks\n", _progress.completed);
  // The game's clock starts again with the game.
  _secondsBeforeRestarts += GameTime::RealNow();
  _game.Restart();
  _levels.EnterTown();
  ++_progress.restarts;
  return true;
}

void StoryBot::CountCompleted() {
  const PlayerDataContext& player = Contexts::sharedInstance().playerData;
  if (!player.hasActiveQuestsStateData() || !player.activeQuestsStateData().value) return;
  const ActiveQuestsStateData& state = *player.activeQuestsStateData().value;
  _progress.completed = static_cast<int>(std::ranges::count_if(
      _progress.tasks, [&](const std::string& id) { return state.IsCompleted(id) || state.LastCompleted == id; }));
}

}  // namespace ember::playtest
