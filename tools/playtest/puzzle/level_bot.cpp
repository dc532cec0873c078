#include "playtest/puzzle/level_bot.h"

#include <algorithm>
#include <stdexcept>

#include <fmt/core.h>

#include "ecs/contexts.h"
#include "ecs/contexts/player_data_context.h"
#include "engine/assets/preferences.h"
#include "engine/engine.h"
#include "engine/scene/game_time.h"
#include "engine/scene/scene_manager.h"
#include "engine/widgets/controls/ui_button.h"
#include "persistence/boosters/booster_data.h"
#include "playtest/playthrough.h"
#include "playtest/puzzle/puzzle_view.h"
#include "playtest/screen.h"
#include "playtest/town/town_popups.h"
#include "puzzle/board/level/level_assistant.h"
#include "puzzle/board/pool/runtime_content_manager.h"
#include "puzzle/board/run_time_data.h"
#include "puzzle/board/session/session_info.h"
#include "puzzle/boosters/a_booster.h"
#include "puzzle/boosters/booster_assistant.h"
#include "puzzle/ui/boosters/booster_button.h"
#include "puzzle/ui/boosters/booster_confirm_panel.h"
#include "puzzle/ui/boosters/booster_panel.h"
#include "puzzle/ui/boosters/buy_booster_popup.h"
#include "puzzle/ui/hud/info.h"
#include "puzzle/ui/tutorial/dialogue.h"

namespace ember::playtest {
namespace {

constexpr double kScreenPatience = 60;
constexpr double kPopupSettleSeconds = 0.6;
constexpr double kSwapSeconds = 0.2;
/// A tap on a dialogue's bubble lets it close before the next look at the board.
constexpr double kBubbleTapSeconds = 0.3;
/// Enough for every life to come back.
constexpr double kHoursForFullLives = 3;
constexpr double kSecondsPerHour = 3600;
/// A refused swap is tried again this often before the game's own idea is asked for.
constexpr int kRefusalsBeforeAskingTheGame = 2;
constexpr const char* kPlayButton = "Match3LevelInfoPopup/Frame/Body/Play";
constexpr const char* kPreLevelSlotsPath = "Match3LevelInfoPopup/Frame/Body/Boosters/";
constexpr const char* kPreLevelSlots[] = {"CrossWithBomb", "Riddle", "TwoAirplanes"};

bool PreLevelBoosterChosen() {
  const PlayerDataContext& player = Contexts::sharedInstance().playerData;
  if (!player.hasBoosterData() || !player.boosterData().value) return false;
  return std::ranges::any_of(player.boosterData().value->Infos, [](const auto& info) { return info->WillBeUsed; });
}
constexpr int kMostPlayTaps = 3;
constexpr double kPatienceForTheLevel = 10;

/// One waiting board in this many is given a booster instead of a swap, while the game allows it.
constexpr int kBoosterOdds = 6;
constexpr int kMostBoostersPerGame = 2;
/// One booster in this many is cancelled while it waits for its target.
constexpr int kCancelOdds = 5;
/// Seeds of two levels never meet while a level has fewer games than this.
constexpr int kSeedsPerLevel = 100000;
/// The level rule takes the booster up at its next waiting step, and a booster listens to the board a little later.
constexpr double kBoosterPatience = 5;
constexpr double kBoosterListenSeconds = 0.5;
constexpr double kBoosterTapSeconds = 0.3;
constexpr const char* kBuyBoosterPopup = "BuyBooster/Frame";
constexpr const char* kBuyOneBooster = "BuyBooster/Frame/Body/Solo/Buy";
constexpr const char* kCloseBuyBooster = "BuyBooster/Frame/Close";
constexpr const char* kCancelBooster = "Boosters/Cancel/Close";

RunTimeData* Hub() { return RunTimeData::SharedInstance(); }

/// Whether a booster has been taken up by the level and waits for the player's target.
bool BoosterWaitsForTarget() {
  RunTimeData* hub = Hub();
  if (!hub || !hub->BoosterAssistant || !hub->BoosterAssistant->CurrentLogic() || !hub->Info) return false;
  const BoosterConfirmPanel* confirm = hub->Info->BoosterConfirm.Get();
  return confirm && confirm->GetNode().IsActive();
}

/// The bar's buttons that a player could press now: shown, not held by a lesson, and their booster taught.
std::vector<const BoosterButton*> PressableBoosters() {
  std::vector<const BoosterButton*> pressable;
  RunTimeData* hub = Hub();
  const BoosterPanel* bar = hub && hub->BoosterAssistant ? hub->BoosterAssistant->BoosterPanel.Get() : nullptr;
  if (!bar || !bar->IsActiveBoostersPanel() || *Dialogue::InteractiveGUI) return pressable;
  // A player follows a lesson to its end: its next step may come up over the booster's offer.
  const Dialogue* lesson = hub->RuntimeContentManager ? hub->RuntimeContentManager->Find<Dialogue>() : nullptr;
  if (lesson && lesson->IsPlaying()) return pressable;
  for (const Ref<BoosterButton>& ref : bar->Buttons()) {
    const BoosterButton* button = ref.Get();
    if (!button || !button->GetNode().IsActive() || !button->Booster()) continue;
    if (!button->Button || !button->Button->IsUsable() || !button->Info || !button->Info->IsUnlocked) continue;
    pressable.push_back(button);
  }
  return pressable;
}

bool IsReachable(Vec2i cell) {
  try {
    (void)CellOnScreen(cell);
    return true;
  } catch (const std::runtime_error&) {
    return false;
  }
}

void WaitForNode(Playthrough& game, std::string_view name) {
  if (!game.WaitFor([&] { return Scenes().FindNode(name) != nullptr; }, kScreenPatience)) {
    throw std::runtime_error(fmt::format("{} did not show in {} s", name, kScreenPatience));
  }
}

/// Taps the node once it shows. A window that the town opened by itself over it is moved on first, as a player would.
void TapNode(Playthrough& game, std::string_view name) {
  WaitForNode(game, name);
  game.Wait(kPopupSettleSeconds);
  Vec2 point;
  try {
    point = TouchPoint(ActiveNode(name));
  } catch (const std::runtime_error&) {
    if (MoveOnTownPopups(game) == 0) throw;
    WaitForNode(game, name);
    point = TouchPoint(ActiveNode(name));
  }
  game.Tap(point);
}

/// Time passes with the game away, as `skip-hours` does, until the lives are back. A game saved by a process whose
/// clock had run on further than this one's waits for a life that far ahead: away for longer, as a player would be.
void LetLivesComeBack(Playthrough& game) {
  constexpr int kMostAbsences = 24;
  constexpr double kCountdownBeatSeconds = 1.1;
  const auto hasLives = [] {
    const PlayerDataContext& player = Contexts::sharedInstance().playerData;
    return !player.hasLives() || player.lives().value.Data() > 0;
  };
  Engine& engine = Engine::Current();
  for (int absence = 0; absence == 0 || (!hasLives() && absence < kMostAbsences); ++absence) {
    engine.SetFocus(false);
    engine.SetPaused(true);
    game.platform.clocks.Advance(kHoursForFullLives * kSecondsPerHour);
    engine.SetFocus(true);
    engine.SetPaused(false);
    // The countdown looks at the clock once a second.
    game.Wait(kCountdownBeatSeconds);
  }
}

void SetClockMillisecond(Playthrough& game, int millisecond) {
  constexpr std::int64_t kSecond = 1000;
  const std::int64_t now = game.platform.clocks.UnixMilliseconds();
  game.platform.clocks.SetUnixMilliseconds(now - now % kSecond + kSecond + millisecond % kSecond);
}

}  // namespace

const char* ToString(GameResult::Outcome outcome) {
  switch (outcome) {
    case GameResult::Outcome::Won:
      return "won";
    case GameResult::Outcome::Lost:
      return "lost";
    default:
      return "stuck";
  }
}

void LevelBot::EnterTown() {
  if (!_game.WaitFor([] { return Scenes().FindNode("Terms") || Scenes().FindNode("StartScreen/Play"); },
                     kScreenPatience)) {
    throw std::runtime_error("the start screen did not show");
  }
  if (Scenes().FindNode("Terms")) TapNode(_game, "Accept");
  TapNode(_game, "StartScreen/Play");
  WaitForNode(_game, "MainMasterGameObject");
  if (!_game.WaitFor([] { return !Scenes().FindNode("LoadingScreen"); }, kScreenPatience)) {
    throw std::runtime_error("the town kept its loading screen");
  }
}

void LevelBot::StartLevel(int level, int clockMilliseconds) {
  const int seed = level * kSeedsPerLevel + clockMilliseconds;
  _luck.seed(static_cast<std::mt19937::result_type>(seed));
  LetLivesComeBack(_game);
  // The player stands on the level, as one who has come this far: a win of the last level, saved, would otherwise
  // leave the player past the levels that the town lets one start.
  Contexts::SetMatch3Level(level);
  Prefs().SetInt(M3Paths::TargetLevelPrefKey, level);
  OpenLevel(clockMilliseconds);
}

void LevelBot::WaitForLives() { LetLivesComeBack(_game); }

void LevelBot::OpenLevel(std::optional<int> clockMilliseconds) {
  // The quest window opens by itself after some levels; a player closes it to play on.
  constexpr const char* kQuestWindowClose = "QuestWindow/Frame/Close";
  // So do the daily bonus, the wheel, an offer or a live event's chest: each is moved on with its onward button.
  MoveOnTownPopups(_game);
  if (Scenes().FindNode(kQuestWindowClose)) {
    TapNode(_game, kQuestWindowClose);
    if (!_game.WaitFor([] { return !Scenes().FindNode(kQuestWindowClose); }, kScreenPatience)) {
      throw std::runtime_error("the quest window did not close");
    }
  }
  TapNode(_game, "PlayLevel");
  if (clockMilliseconds) SetClockMillisecond(_game, *clockMilliseconds);
  ending.reset();
  ClearBoosterTutorial();
  // A player taps again when a tap seems lost; each such tap is counted.
  for (int tap = 1;; ++tap) {
    TapNode(_game, kPlayButton);
    if (_game.WaitFor([] { return CurrentLevelState() != LevelState::Absent; }, kPatienceForTheLevel)) break;
    if (tap == kMostPlayTaps || !Scenes().FindNode(kPlayButton)) {
      const Contexts& contexts = Contexts::sharedInstance();
      throw std::runtime_error(fmt::format("the level did not start: {} lives, buttons {}blocked",
                                           contexts.playerData.lives().value.Data(),
                                           contexts.GlobalButtonsBlocking ? "" : "not "));
    }
    ++ignoredPlayTaps;
  }
  ending = std::make_unique<LevelEnding>();
  _moves = 0;
  _refusedMoves = 0;
  _boosters = 0;
}

GameResult LevelBot::PlayToTheEnd() {
  const double startedAt = GameTime::RealNow();
  std::string why;
  while (GameTime::RealNow() - startedAt < kLongestGameSeconds) {
    if (!WaitWhileBusy(why))
      return {.outcome = GameResult::Outcome::Stuck, .moves = _moves, .boosters = _boosters, .detail = why};
    switch (State()) {
      case LevelState::Won:
        return {.outcome = GameResult::Outcome::Won, .moves = _moves, .boosters = _boosters};
      case LevelState::Lost:
        return {.outcome = GameResult::Outcome::Lost, .moves = _moves, .boosters = _boosters};
      case LevelState::Absent:
        return {.outcome = GameResult::Outcome::Stuck,
                .moves = _moves,
                .boosters = _boosters,
                .detail = "the level went away"};
      default:
        break;
    }
    const double waitingSince = GameTime::RealNow();
    while (!MakeAMove()) {
      if (GameTime::RealNow() - waitingSince > kLongestMovelessSeconds) {
        return {.outcome = GameResult::Outcome::Stuck,
                .moves = _moves,
                .boosters = _boosters,
                .detail = fmt::format("no move after {} s on\n{}", kLongestMovelessSeconds, DescribeBoard())};
      }
      _game.Tick();
      if (State() != LevelState::WaitingForMove) break;
    }
  }
  return {.outcome = GameResult::Outcome::Stuck,
          .moves = _moves,
          .boosters = _boosters,
          .detail = fmt::format("no end after {} s of play", kLongestGameSeconds)};
}

bool LevelBot::WaitWhileBusy(std::string& why) {
  const double busySince = GameTime::RealNow();
  while (State() == LevelState::Busy) {
    if (GameTime::RealNow() - busySince > kLongestBusySeconds) {
      why = fmt::format("busy for {} s: {}", kLongestBusySeconds, DescribeWhatKeepsTheLevelBusy());
      return false;
    }
    // A booster of the tutorial holds the board until it has its target.
    if (AnswerBoosterTutorial()) continue;
    _game.Tick();
  }
  return true;
}

bool LevelBot::AnswerBoosterTutorial() {
  const DialogueRequest dialogue = ReadDialogue();
  if (dialogue.liftedBooster) {
    _game.Tap(TouchPoint(*dialogue.liftedBooster));
    _game.Wait(kBubbleTapSeconds);
    return true;
  }
  if (dialogue.boosterTargets.empty()) return false;
  // A touch goes where a finger there would reach the cell: through the interface only while a line is up.
  for (const Vec2i& cell : dialogue.boosterTargets) {
    _game.Tap(CellOnScreen(cell));
    _game.Wait(kBubbleTapSeconds);
  }
  return true;
}

std::optional<ChosenSwap> LevelBot::NextSwap() {
  if (AnswerBoosterTutorial()) return std::nullopt;
  // The offer of a booster whose stock is empty, opened by a touch on it, covers the board until it is closed.
  if (Scenes().FindNode(kBuyBoosterPopup)) {
    TapNode(_game, kCloseBuyBooster);
    (void)_game.WaitFor([] { return !Scenes().FindNode(kBuyBoosterPopup); }, kScreenPatience);
    return std::nullopt;
  }
  const DialogueRequest dialogue = ReadDialogue();
  // A player follows the finger: from its first cell to its second, or a double tap where it shows one cell.
  if (!dialogue.fingerPath.empty()) {
    const Vec2i from = dialogue.fingerPath.front();
    return ChosenSwap{from, dialogue.fingerPath.size() > 1 ? dialogue.fingerPath[1] : from, 0};
  }
  if (dialogue.bubbleTap) {
    _game.Tap(TouchPoint(*dialogue.bubbleTap));
    _game.Wait(kBubbleTapSeconds);
    return std::nullopt;
  }
  if (MaybeUseBooster()) return std::nullopt;
  std::optional<ChosenSwap> chosen =
      _refusedMoves < kRefusalsBeforeAskingTheGame ? ChooseSwap(ReadBoard(), ReadGoals()) : std::nullopt;
  if (!chosen) chosen = GameMove();
  if (chosen && !(IsTouchable(chosen->from) && IsTouchable(chosen->to))) return std::nullopt;
  return chosen;
}

bool LevelBot::MakeAMove() {
  const std::optional<ChosenSwap> chosen = NextSwap();
  if (!chosen) return false;
  if (beforeEachMove) beforeEachMove();
  const int movesBefore = RunningSession() ? RunningSession()->MovesMade : 0;
  if (chosen->from == chosen->to) {
    const Vec2 point = CellOnScreen(chosen->from);
    _game.Tap(point);
    _game.Tap(point);
  } else {
    Swap(chosen->from, chosen->to);
  }
  const bool isTaken =
      State() != LevelState::WaitingForMove || (RunningSession() && RunningSession()->MovesMade != movesBefore);
  _refusedMoves = isTaken ? 0 : _refusedMoves + 1;
  _moves += isTaken;
  return true;
}

bool LevelBot::MaybeUseBooster() {
  if (!usesBoosters || _boosters >= kMostBoostersPerGame) return false;
  const std::vector<const BoosterButton*> pressable = PressableBoosters();
  if (pressable.empty() || Draw(kBoosterOdds) != 0) return false;
  const BoosterButton& chosen = *pressable[static_cast<std::size_t>(Draw(static_cast<int>(pressable.size())))];
  ++_boosters;
  if (beforeEachMove) beforeEachMove();
  UseBooster(chosen);
  return true;
}

void LevelBot::UseBooster(const BoosterButton& button) {
  _game.Tap(TouchPoint(button.GetNode()));
  _game.Wait(kPopupSettleSeconds);
  // An empty stock opens the offer; the bot takes one when it can pay for it.
  if (const Node* offer = Scenes().FindNode(kBuyBoosterPopup)) {
    const auto* popup = offer->Parent() ? offer->Parent()->Get<BuyBoosterPopup>() : nullptr;
    if (!popup || Contexts::Coins() < popup->Price()) {
      TapNode(_game, kCloseBuyBooster);
      (void)_game.WaitFor([] { return !Scenes().FindNode(kBuyBoosterPopup); }, kScreenPatience);
      return;
    }
    TapNode(_game, kBuyOneBooster);
  }
  if (!_game.WaitFor(BoosterWaitsForTarget, kBoosterPatience)) return;
  _game.Wait(kBoosterListenSeconds);
  if (Draw(kCancelOdds) == 0) {
    TapNode(_game, kCancelBooster);
    return;
  }
  for (const Vec2i& cell : ChooseBoosterTargets(button)) {
    _game.Tap(CellOnScreen(cell));
    _game.Wait(kBoosterTapSeconds);
  }
  // A booster that found no target it takes would hold the board; a player lets it go.
  if (BoosterWaitsForTarget()) TapNode(_game, kCancelBooster);
}

std::vector<Vec2i> LevelBot::ChooseBoosterTargets(const BoosterButton& button) {
  if (button.Booster()->Id() == BoosterData::GLOVE_BOOSTER) {
    std::optional<ChosenSwap> swap = ChooseSwap(ReadBoard(), ReadGoals());
    if (!swap) swap = GameMove();
    if (swap && swap->from != swap->to && IsReachable(swap->from) && IsReachable(swap->to)) {
      return {swap->from, swap->to};
    }
    return {};
  }
  const BoardSnapshot board = ReadBoard();
  std::vector<Vec2i> cells;
  for (int x = 0; x < BoardSnapshot::kSize; ++x) {
    for (int y = 0; y < BoardSnapshot::kSize; ++y) {
      const Vec2i cell{x, y};
      if (board.At(cell).isActive && board.At(cell).color && IsReachable(cell)) cells.push_back(cell);
    }
  }
  if (cells.empty()) return {};
  return {cells[static_cast<std::size_t>(Draw(static_cast<int>(cells.size())))]};
}

int LevelBot::Draw(int count) { return static_cast<int>(_luck() % static_cast<std::mt19937::result_type>(count)); }

void LevelBot::ClearBoosterTutorial() {
  WaitForNode(_game, kPlayButton);
  _game.Wait(kPopupSettleSeconds);
  const auto* play = ActiveNode(kPlayButton).Get<UiButton>();
  if (!play || play->IsUsable()) return;
  // The slot of a booster that this level unlocks holds the play button until it is tapped; a second tap puts the
  // booster back, since the bot plays without.
  for (const char* slot : kPreLevelSlots) {
    Node* node = Scenes().FindNode(std::string(kPreLevelSlotsPath) + slot + "/Tap");
    const auto* button = node ? node->Get<UiButton>() : nullptr;
    if (!button || !button->IsUsable()) continue;
    _game.Tap(TouchPoint(*node));
    _game.Wait(kPopupSettleSeconds);
    if (PreLevelBoosterChosen()) _game.Tap(TouchPoint(*node));
    _game.Wait(kPopupSettleSeconds);
    return;
  }
}

LevelState LevelBot::State() const {
  if (!ending) return CurrentLevelState();
  const std::optional<LevelState>& outcome = ending->outcome;
  return outcome ? *outcome : CurrentLevelState();
}

void LevelBot::LeaveLevel() {
  TapNode(_game, "Gameplay/Pause");
  TapNode(_game, "PauseMenu/Menu/Leave");
  // Leaving asks first when it costs a life.
  constexpr const char* kConfirm = "Exit/Frame/Body/Leave";
  const auto isGone = [] { return CurrentLevelState() == LevelState::Absent && Scenes().FindNode("PlayLevel"); };
  if (_game.WaitFor([&] { return Scenes().FindNode(kConfirm) || isGone(); }, kScreenPatience) &&
      Scenes().FindNode(kConfirm)) {
    TapNode(_game, kConfirm);
  }
  if (!_game.WaitFor(isGone, kScreenPatience)) {
    throw std::runtime_error("the level did not give way to the town");
  }
  if (!_game.WaitFor([] { return !Scenes().FindNode("LoadingScreen"); }, kScreenPatience)) {
    throw std::runtime_error("the town kept its loading screen");
  }
}

void LevelBot::Swap(Vec2i from, Vec2i to) {
  _game.Drag(CellOnScreen(from), CellOnScreen(to), kSwapSeconds);
  // The swap and its way back take a moment; a refused one is seen once the chips are home again.
  (void)_game.WaitFor([this] { return State() != LevelState::WaitingForMove; }, 1);
}

}  // namespace ember::playtest
