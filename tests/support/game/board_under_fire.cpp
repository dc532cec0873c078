/*
 * Plays one small level over and over, each time with another weapon, and hands the settled board
 * to the test's check. Every round goes the same way: `PlayAgain` reloads the scene, the weapon is
 * placed, armed or charged, it is set off, and `SettleAfterFlights` waits until nothing moves.
 * `IsStill` also accepts a finished level, as a weapon may win it, so the counts of moves are
 * compared only while `IsGoingOn` holds. A step that fails fatally ends the whole series.
 */
#include "support/game/board_under_fire.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "ecs/contexts/player_data_context.h"
#include "engine/assets/asset_pack.h"
#include "engine/scene/scene_manager.h"
#include "persistence/boosters/booster_data.h"
#include "puzzle/board/field/field_assistant.h"
#include "puzzle/board/level/level_object.h"
#include "puzzle/board/level/levels_asset_decompose.h"
#include "puzzle/board/pool/content.h"
#include "puzzle/board/project.h"
#include "puzzle/board/session/control_assistant.h"
#include "puzzle/board/slots/slot.h"
#include "puzzle/boosters/booster_assistant.h"
#include "puzzle/rules/matching/match_three_swap_rule.h"
#include "puzzle/rules/pipeline/reaction.h"
#include "puzzle/ui/boosters/booster_button.h"

namespace ember {
namespace {

/// How long an armed booster may take to be taken up, and to start listening.
constexpr double kArmingSeconds = 5;
constexpr double kListeningSeconds = 0.5;

}  // namespace

BoardUnderFire::BoardUnderFire(const std::string& level, Vec2i weapon)
    : weapon(weapon), partner(weapon + Vec2i(0, -1)) {
  // Takes the place of the shipped first level, and so has to be written before anything loads
  // that file. `PlayAgain` sets the player to level 1 to get this one.
  AddResource("Level_Assets/level_1.json", level);
  StartClock();
  InjectConfiguration();
}

void BoardUnderFire::EachSpecialChip(const std::function<void()>& check) {
  for (const char* special : kSpecials) {
    SCOPED_TRACE(special);
    // A fatal assertion returns only from the function it stands in. The wrapper passes the stop
    // on, so that `check` never runs on a board that was not set up.
    ASSERT_NO_FATAL_FAILURE(PlayAgain());
    ASSERT_NO_FATAL_FAILURE(Place(weapon, special));
    ASSERT_NO_FATAL_FAILURE(Fire());
    check();
  }
}

void BoardUnderFire::EachMixOfTwo(const std::function<void()>& check) {
  for (std::size_t first = 0; first < std::size(kSpecials); ++first) {
    // Starts at `first`, so each pair comes once and a chip is also mixed with its own kind: seven
    // chips give 28 mixes.
    for (std::size_t second = first; second < std::size(kSpecials); ++second) {
      SCOPED_TRACE(fmt::format("{} with {}", kSpecials[first], kSpecials[second]));
      ASSERT_NO_FATAL_FAILURE(PlayAgain());
      ASSERT_NO_FATAL_FAILURE(Place(weapon, kSpecials[first]));
      ASSERT_NO_FATAL_FAILURE(Place(partner, kSpecials[second]));
      ASSERT_NO_FATAL_FAILURE(Fire());
      check();
    }
  }
}

void BoardUnderFire::EachBooster(const std::function<void()>& check) {
  for (const auto& [id, aim] : kBoosters) {
    SCOPED_TRACE(id);
    ASSERT_NO_FATAL_FAILURE(PlayAgain());
    ASSERT_NO_FATAL_FAILURE(Arm(id));
    AimAt(aim);
    ASSERT_NO_FATAL_FAILURE(SettleAfterFlights());
    check();
  }
}

void BoardUnderFire::EachCharacterBooster(const std::function<void()>& check) {
  for (const char* character : kCharacters) {
    SCOPED_TRACE(character);
    ASSERT_NO_FATAL_FAILURE(FireCharacter(character));
    check();
  }
}

void BoardUnderFire::FireCharacter(const std::string& character) {
  // Every start clones the level's record from the loaded file, so the character set here comes with the next one.
  auto level = BuiltInAssets().Load<LevelObject>(LevelsAssetDecompose::AssetPath("level_1"));
  ASSERT_NE(level, nullptr);
  LevelDesign& design = level->LevelInfo;
  design.hasCumulitiveBooster = true;
  design.CumulitiveBooster = TemplateRef<>("puzzle/boosters/characters/" + character);
  // A single chip fills the charge, so the call with this amount below makes it full at once.
  design.CumulitiveAmount = 1;
  ASSERT_NO_FATAL_FAILURE(PlayAgain());
  ASSERT_TRUE(Session().CumulitiveBooster) << "the level has no character";

  int used = 0;
  int hit = 0;
  // The listeners are tied to this object and write to the counters above it. It is declared after
  // them and so goes first.
  Object listening;
  Reaction::OnCumulativeBoosterUsed->Add(&listening, [&used] { ++used; });
  Project::OnSlotContentPrepareToDestroy->Add(&listening, [&hit](ASlotContent&) { ++hit; });
  const int moves = MovesLeft();
  // The charge is filled and the reaction phase entered by hand, without a swap. That is why the
  // number of moves must stay the same.
  Session().SetCumulitiveBonuseKilledChips(design.CumulitiveAmount);
  Rule().Mode = PlayingMode::Reaction;
  Tick();
  ASSERT_NO_FATAL_FAILURE(SettleAfterFlights());
  EXPECT_EQ(used, 1) << "the charge did not go off once";
  EXPECT_GT(hit, 0) << "the charge changed nothing on the board";
  if (IsGoingOn()) {
    EXPECT_EQ(MovesLeft(), moves) << "a charge spends no move";
  }
}

void BoardUnderFire::PlayAgain() {
  // A weapon may have won the last start, which would lead on to the next level.
  contexts().playerData.ReplaceCurrentMatch3Level(1);
  LoadScene("Match3");
  // The swap or booster that follows needs a board that takes input, so a level that never gets
  // there stops the round here.
  ASSERT_TRUE(WaitFor([] { return IsWaitingForMove(); }, kSettleSeconds)) << "the level never waited for a move";
  Restarted();
}

void BoardUnderFire::Place(Vec2i cell, const char* special) {
  ASlotContent* prefab = Hub().Content->GetPrefab<ASlotContent>(special);
  ASSERT_NE(prefab, nullptr) << special;
  ASSERT_NE(Hub().FieldAssistant->Add(prefab, &At(cell), ItemColor::Red, true), nullptr) << special;
}

void BoardUnderFire::Fire() {
  const int moves = MovesLeft();
  // Bottom is the side of `partner`, one lower in y: a weapon at {3, 2} swaps with the cell at {3,
  // 1}.
  Rule().SwapByPlayer(&At(weapon), Side::Bottom);
  Tick();
  ASSERT_NO_FATAL_FAILURE(SettleAfterFlights());
  // After a win or a loss the moves left may have been used up otherwise, so the cost of one move
  // is checked only while play goes on.
  if (IsGoingOn()) {
    EXPECT_EQ(MovesLeft(), moves - 1) << "the swap went off";
  }
}

void BoardUnderFire::Arm(const std::string& id) {
  // Puts one in stock first, so that there is a booster to spend.
  contexts().playerData.boosterData().value->GetInfo(id)->AddAmount(1);
  BoosterButton& button = Scenes().FindNode("Boosters/Bar/SlingshotBooster")->Require<BoosterButton>();
  // One button serves for every booster: its prefab is exchanged for the one under test, and the
  // session is then told that this button wants to be applied.
  button.Prefab = TemplateRef<ABooster>("puzzle/boosters/" + id);
  Session().WannaApplyBooster = &button;
  ASSERT_TRUE(WaitFor([] { return Hub().BoosterAssistant->CurrentLogic(); }, kArmingSeconds));
  // The logic exists before it listens for input, and a click sent too early would be lost.
  Wait(kListeningSeconds);
}

void BoardUnderFire::AimAt(Aim aim) {
  ControlAssistant& control = *Hub().ControlAssistant;
  // A booster with `Aim::Nothing` passes all three conditions by, while `TwoCells` clicks the
  // weapon's cell first and then its partner.
  if (aim == Aim::Tap) ControlAssistant::SimulateTap();
  if (aim == Aim::Cell || aim == Aim::TwoCells) control.SimulateClick(weapon);
  if (aim == Aim::TwoCells) control.SimulateClick(partner);
}

void BoardUnderFire::SettleAfterFlights() {
  ASSERT_TRUE(WaitFor([] { return IsStill(); }, kSettleSeconds)) << "the board never settled";
  // The board can be still while pieces are in flight, and their landing may set it moving again.
  // Hence the pause and the second wait.
  Wait(kFlightSeconds);
  ASSERT_TRUE(WaitFor([] { return IsStill(); }, kSettleSeconds)) << "the board never settled after the flights";
}

bool BoardUnderFire::IsStill() {
  const RunTimeData* hub = RunTimeData::SharedInstance();
  const SessionInfo* session = hub ? hub->Current() : nullptr;
  // Between two scenes there may be no hub or no session yet, which counts as not still, so the
  // waiting goes on.
  if (!session) return false;
  const auto& rule = static_cast<const MatchThreeSwapRule&>(session->Rule());
  // A booster that is running or still wanted keeps the board from counting as still, even if a
  // swap would be possible.
  const bool waiting = session->IsPlaying && rule.IsControlAvaliable() && !rule.IsSwapping() &&
                       !hub->BoosterAssistant->CurrentLogic() && !session->WannaApplyBooster;
  // A level that was won is still too.
  return waiting || rule.Mode == PlayingMode::YouWin || rule.Mode == PlayingMode::Bonus || !session->IsPlaying;
}

bool BoardUnderFire::IsGoingOn() {
  const RunTimeData* hub = RunTimeData::SharedInstance();
  return hub && hub->Current() && Rule().Mode == PlayingMode::Wait;
}

}  // namespace ember
