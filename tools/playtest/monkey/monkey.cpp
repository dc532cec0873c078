#include "playtest/monkey/monkey.h"

#include <algorithm>
#include <array>
#include <memory>
#include <numeric>
#include <stdexcept>

#include <fmt/core.h>

#include "debug/puzzle/cheat_menu_m3.h"
#include "debug/puzzle/debug_panel.h"
#include "debug/report/custom_log_form.h"
#include "debug/town/cheat_menu.h"
#include "debug/town/debug_panel_meta.h"
#include "ecs/contexts.h"
#include "ecs/contexts/player_data_context.h"
#include "engine/engine.h"
#include "engine/graphics/hit_shape.h"
#include "engine/input/pointer.h"
#include "engine/scene/game_time.h"
#include "engine/scene/scene_manager.h"
#include "playtest/playthrough.h"
#include "playtest/puzzle/level_bot.h"
#include "playtest/puzzle/move_chooser.h"
#include "playtest/puzzle/puzzle_view.h"
#include "playtest/screen.h"
#include "playtest/town/story_bot.h"
#include "playtest/town/town_popups.h"

namespace ember::playtest {
namespace {

constexpr std::size_t kRecentGestures = 12;
constexpr double kSecondsPerHour = 3600;
/// The clock jumps that a player makes by leaving the game: a moment, an evening, a night, a few days.
constexpr std::array kAwayHours = {0.02, 0.5, 3.0, 9.0, 26.0, 80.0};
/// Holds stay short of the three seconds that open the puzzle's developer panel.
constexpr double kLongestHoldSeconds = 1.8;
/// Now and then the player looks for longer, so that the game's animations play out.
constexpr int kLongPauseOdds = 15;
constexpr std::string_view kLetters = "abcdefghijklmnopqrstuvwxyz0123456789 ";
constexpr int kLongestText = 14;

/// Getting back to the town and into a level takes a player no longer than this, in the game's time.
constexpr double kRecoverySeconds = 900;
/// How long the story bot plays at a time before the windows that it does not know are closed.
constexpr double kStoryTurnSeconds = 200;
constexpr double kSettleSeconds = 0.6;
constexpr double kLookAgainSeconds = 0.5;
constexpr int kMostNodesNamed = 12;

bool IsDeveloperTool(const Node& node) {
  return node.GetInParents<CheatMenu>() || node.GetInParents<CheatMenuM3>() || node.GetInParents<DebugPanel>() ||
         node.GetInParents<DebugPanelMeta>() || node.GetInParents<CustomLogForm>();
}

bool Touchable(const Node& node) {
  try {
    (void)TouchPoint(node);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

void AddIfTouchable(std::vector<Node*>& nodes, Node& node) {
  if (!node.IsActive() || std::ranges::find(nodes, &node) != nodes.end()) return;
  if (IsDeveloperTool(node) || !Touchable(node)) return;
  nodes.push_back(&node);
}

/// The town, with its play button in reach.
bool TownIsReady() {
  if (CurrentLevelState() != LevelState::Absent || Scenes().FindNode("LoadingScreen")) return false;
  const Node* play = Scenes().FindNode("PlayLevel");
  return play && Touchable(*play);
}

/// Taps the first of `paths` that a finger can reach, once it has settled.
bool TapAnyOf(Playthrough& game, std::initializer_list<std::string_view> paths) {
  for (const std::string_view path : paths) {
    const Node* node = Scenes().FindNode(path);
    if (!node || !Touchable(*node)) continue;
    game.Wait(kSettleSeconds);
    node = Scenes().FindNode(path);
    if (!node || !Touchable(*node)) return false;
    game.Tap(TouchPoint(*node));
    return true;
  }
  return false;
}

/// One answer to what the screen asks, as the story bot would give it, or a window's cross; false for none.
bool AnswerTheScreen(Playthrough& game) {
  if (Scenes().FindNode("Terms") && TapAnyOf(game, {"Accept"})) return true;
  if (TapAnyOf(game, {"StartScreen/Play"})) return true;
  if (const Node* field = Scenes().FindNode("InputNamePopup/Frame/Body/Field"); field && Touchable(*field)) {
    game.Tap(TouchPoint(*field));
    game.Type(StoryBot::kPlayerName);
    game.Wait(kSettleSeconds);
    return TapAnyOf(game, {"InputNamePopup/Frame/Body/Ok"});
  }
  if (Scenes().FindNode("ChoseBuildingPopup/Frame")) {
    const bool chose = TapAnyOf(game, {"ChoseBuildingPopup/Frame/Body/Options/Option1"});
    game.Wait(kSettleSeconds);
    return TapAnyOf(game, {"ChoseBuildingPopup/Frame/Body/Approve"}) || chose;
  }
  for (const std::string& path : kOnwardButtons) {
    if (TapAnyOf(game, {path})) return true;
  }
  if (TapAnyOf(game, {"LoseScreen/Frame/Close", "Advice/Frame/Close", "Match3LevelInfoPopup/Frame/Close",
                      "QuestWindow/Frame/Close"})) {
    return true;
  }
  // Any other window closes with its cross.
  for (Node* node : TouchableNodes()) {
    if (node->name == "Close") {
      game.Tap(TouchPoint(*node));
      return true;
    }
  }
  return false;
}

std::string DescribeScreen() {
  std::string text = fmt::format("the level is {}", [] {
    switch (CurrentLevelState()) {
      case LevelState::Absent:
        return "absent";
      case LevelState::Busy:
        return "busy";
      case LevelState::WaitingForMove:
        return "waiting for a move";
      case LevelState::Won:
        return "won";
      default:
        return "lost";
    }
  }());
  const std::vector<Node*> nodes = TouchableNodes();
  text += fmt::format("; {} touchable nodes", nodes.size());
  for (std::size_t index = 0; index < nodes.size() && index < kMostNodesNamed; ++index) {
    text += (index == 0 ? ": " : ", ") + nodes[index]->Path();
  }
  return text;
}

/// Out of any level, and past the windows that the bots know or that a cross closes; what stood in the way when that
/// takes the check longer than its time, counted from `startedAt`.
std::optional<std::string> BackToTheTown(Playthrough& game, LevelBot& levels, double startedAt) {
  for (bool hasTriedBack = false;;) {
    if (GameTime::RealNow() - startedAt > kRecoverySeconds) {
      return fmt::format("no way back to the town in {} s: {}", kRecoverySeconds, DescribeScreen());
    }
    const LevelState state = CurrentLevelState();
    if (state == LevelState::Busy || state == LevelState::WaitingForMove) {
      // A booster that waits for its target hides the pause button until it is cancelled, and the offer of a booster
      // whose stock is empty covers it until it is closed.
      if (TapAnyOf(game, {"Boosters/Cancel/Close", "BuyBooster/Frame/Close"})) continue;
      try {
        levels.LeaveLevel();
        continue;
      } catch (const std::runtime_error& error) {
        fmt::print("the level was not left ({}); it is played out\n", error.what());
      }
      levels.ending = std::make_unique<LevelEnding>();
      const GameResult result = levels.PlayToTheEnd();
      // A level may go away by itself, such as when a long time away brings a new login.
      const bool isGone = CurrentLevelState() == LevelState::Absent;
      if (result.outcome == GameResult::Outcome::Stuck && !isGone) {
        return fmt::format("a level got stuck: {} ({})", result.detail, DescribeScreen());
      }
      continue;
    }
    if (AnswerTheScreen(game)) {
      game.Wait(kSettleSeconds);
      continue;
    }
    // The start screen and the loading screen are waited out; their buttons are answered above once they take a
    // touch.
    if (Scenes().FindNode("StartScreen/Play") || Scenes().FindNode("Terms") || Scenes().FindNode("LoadingScreen")) {
      game.Wait(kLookAgainSeconds);
      continue;
    }
    if (TownIsReady() || hasTriedBack) break;
    // Nothing that the bots know is asked: a player tries the back key.
    hasTriedBack = true;
    game.Press(InputKey::Back);
    game.Wait(kSettleSeconds);
  }
  return std::nullopt;
}

}  // namespace

Monkey::Monkey(Playthrough& game, unsigned seed, MonkeyHabits habits) : _game(game), _habits(habits), _luck(seed) {}

int Monkey::Draw(int count) { return static_cast<int>(_luck() % static_cast<std::mt19937::result_type>(count)); }

double Monkey::DrawSeconds(double from, double to) { return std::uniform_real_distribution(from, to)(_luck); }

Vec2 Monkey::AnyPoint() {
  const Vec2 size(_game.platform.display.size);
  return {static_cast<float>(DrawSeconds(0, size.x - 1)), static_cast<float>(DrawSeconds(0, size.y - 1))};
}

void Monkey::Note(std::string gesture) {
  if (_recent.size() == kRecentGestures) _recent.pop_front();
  _recent.push_back(fmt::format("{} at {:.1f}s: {}", _gestures, GameTime::RealNow(), std::move(gesture)));
  if (tellsEachGesture) fmt::print("{}\n", _recent.back());
}

std::string Monkey::Recent() const {
  std::string text;
  for (const std::string& gesture : _recent) text += "  " + gesture + "\n";
  return text;
}

bool Monkey::TouchNode(bool holds) {
  const std::vector<Node*> nodes = TouchableNodes();
  if (nodes.empty()) return false;
  Node& node = *nodes[static_cast<std::size_t>(Draw(static_cast<int>(nodes.size())))];
  const Vec2 point = TouchPoint(node);
  if (holds) {
    const double seconds = DrawSeconds(0.3, kLongestHoldSeconds);
    Note(fmt::format("hold {} for {:.1f}s", node.Path(), seconds));
    _game.Hold(point, seconds);
  } else {
    Note("tap " + node.Path());
    _game.Tap(point);
  }
  return true;
}

bool Monkey::SwipeBoard() {
  if (CurrentLevelState() != LevelState::WaitingForMove) return false;
  const Vec2i from{Draw(BoardSnapshot::kSize), Draw(BoardSnapshot::kSize)};
  constexpr std::array<Vec2i, 5> kSteps = {Vec2i{1, 0}, Vec2i{-1, 0}, Vec2i{0, 1}, Vec2i{0, -1}, Vec2i{0, 0}};
  const Vec2i to = from + kSteps[static_cast<std::size_t>(Draw(static_cast<int>(kSteps.size())))];
  try {
    const Vec2 start = CellOnScreen(from);
    const Vec2 end = CellOnScreen(to);
    if (from == to) {
      Note(fmt::format("double tap the cell {},{}", from.x, from.y));
      _game.Tap(start);
      _game.Tap(start);
    } else {
      Note(fmt::format("swipe the cell {},{} to {},{}", from.x, from.y, to.x, to.y));
      _game.Drag(start, end, DrawSeconds(0.08, 0.4));
    }
    return true;
  } catch (const std::runtime_error&) {
    return false;
  }
}

void Monkey::Act() {
  ++_gestures;
  if (Draw(1000) < _habits.restartPerMille) {
    Note("restart");
    ++_restarts;
    _game.Restart();
    return;
  }
  const std::array weights = {_habits.tapNode,    _habits.holdNode, _habits.tapAnywhere, _habits.dragAnywhere,
                              _habits.swipeBoard, _habits.back,     _habits.typeText,    _habits.clockJump};
  int roll = Draw(std::max(1, std::accumulate(weights.begin(), weights.end(), 0)));
  std::size_t kind = 0;
  while (kind + 1 < weights.size() && roll >= weights[kind]) roll -= weights[kind++];
  switch (kind) {
    case 0:
    case 1:
      if (!TouchNode(kind == 1)) {
        const Vec2 point = AnyPoint();
        Note(fmt::format("tap {:.0f},{:.0f} for want of a node", point.x, point.y));
        _game.Tap(point);
      }
      break;
    case 2: {
      const Vec2 point = AnyPoint();
      Note(fmt::format("tap {:.0f},{:.0f}", point.x, point.y));
      _game.Tap(point);
      break;
    }
    case 3: {
      const Vec2 from = AnyPoint();
      const Vec2 to = AnyPoint();
      Note(fmt::format("drag {:.0f},{:.0f} to {:.0f},{:.0f}", from.x, from.y, to.x, to.y));
      _game.Drag(from, to, DrawSeconds(0.1, 0.8));
      break;
    }
    case 4:
      if (!SwipeBoard() && !TouchNode(false)) _game.Tap(AnyPoint());
      break;
    case 5:
      Note("back");
      _game.Press(InputKey::Back);
      break;
    case 6: {
      std::string text;
      for (int length = 1 + Draw(kLongestText); length > 0; --length) {
        text += kLetters[static_cast<std::size_t>(Draw(static_cast<int>(kLetters.size())))];
      }
      Note(fmt::format("type \"{}\"", text));
      _game.Type(text);
      break;
    }
    default: {
      const double hours = kAwayHours[static_cast<std::size_t>(Draw(static_cast<int>(kAwayHours.size())))];
      Note(fmt::format("away for {} hours", hours));
      Engine& engine = Engine::Current();
      engine.SetFocus(false);
      engine.SetPaused(true);
      _game.platform.clocks.Advance(hours * kSecondsPerHour);
      engine.SetFocus(true);
      engine.SetPaused(false);
      _game.Tick();
      break;
    }
  }
  _game.Wait(Draw(kLongPauseOdds) == 0 ? DrawSeconds(1.5, 6) : DrawSeconds(0.05, 0.7));
}

std::vector<Node*> TouchableNodes() {
  std::vector<Node*> nodes;
  for (PressHandler* handler : Scenes().FindAll<PressHandler>()) {
    const auto* behaviour = dynamic_cast<const Behaviour*>(handler);
    if (behaviour && behaviour->IsRunning()) AddIfTouchable(nodes, behaviour->GetNode());
  }
  for (HitShape* shape : Scenes().FindAll<HitShape>()) {
    if (shape->IsRunning()) AddIfTouchable(nodes, shape->GetNode());
  }
  return nodes;
}

std::optional<std::string> WhyPlayIsNotPossible(Playthrough& game, LevelBot& levels, StoryBot& story) {
  const double startedAt = GameTime::RealNow();
  try {
    // The story bot plays for a while from the town; a window that it does not know sends it back for a cross.
    for (;;) {
      if (std::optional<std::string> why = BackToTheTown(game, levels, startedAt)) return why;
      const double turnStart = GameTime::RealNow();
      try {
        story.PlayUntilALevelStarts(std::min(kRecoverySeconds - (turnStart - startedAt), kStoryTurnSeconds));
        return std::nullopt;
      } catch (const std::runtime_error& error) {
        if (GameTime::RealNow() - startedAt > kRecoverySeconds || GameTime::RealNow() == turnStart) throw;
        fmt::print("the story bot gave way ({})\n", error.what());
      }
    }
  } catch (const std::exception& error) {
    return fmt::format("{} ({})", error.what(), DescribeScreen());
  }
}

}  // namespace ember::playtest
