/// The puzzle scene's settings and its event hub.
///
/// The instance settings tune cell size, falling, explosions and music; the scene's author may change them, and
/// `Settings()` answers with the defaults while no `Project` lives. The class-wide events let the parts of the puzzle
/// that know nothing of each other meet: the rule announces the level, moves, wins and losses; contents announce
/// their destruction; features, goals, boosters, screens, analytics and the result bridge listen.
///
/// The events belong to the run and are never replaced, so a reference to one may be kept. Every listener is dropped
/// when the scene's `Project` is destroyed and when a level is quit (`ClearDelegates`), so each puzzle scene starts
/// with none. Listeners are called in the order they were added; a listener added twice is called twice.
///
///     Project::OnMoveMade->Add(this, &AChip::StopFlashing);
///     Project::OnSlotContentDestroyed->Raise(*this);
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/run_local.h"
#include "puzzle/board/grid/side.h"
#include "puzzle/board/item_color.h"
#include "puzzle/board/scene_assistant.h"

namespace ember {

class ALevelGoal;
class ALiveContent;
class ASlotContent;
class LevelRule;
class SessionInfo;
class Slot;

struct ProjectSettings {
  /// The first step of a fall, in seconds.
  float ChipFirstFallTime = 0.16f;
  /// Every further step of a fall.
  float ChipMainFallTime = 0.08f;
  float ExplosionMultiplier = 1;
  /// The world size of one cell.
  float SlotOffset = 1;
  /// The music volume at the full volume setting.
  float MusicVolumeMax = 0.4f;
};

class Project final : public SceneAssistant<Project>, public ProjectSettings {
 public:
  template <class... Args>
  using HubEvent = RunLocal<Event<Args...>>;
  using Contents = std::vector<ASlotContent*>;
  using Slots = std::vector<Slot*>;

  /// Those of the live main instance, or the defaults.
  static const ProjectSettings& Settings();

  /// Removes every listener from every event below.
  static void ClearDelegates();

  void Describe(Fields& fields) override;

  // In the order in which they are created.

  static inline HubEvent<> OnLevelStart;
  static inline HubEvent<> FieldCreated;
  static inline HubEvent<SessionInfo&> LevelCreated;
  static inline HubEvent<> LevelReady;
  static inline HubEvent<> OnShowGoals;
  static inline HubEvent<> OnLevelPipelineStart;
  static inline HubEvent<> OnFirstMatch;
  static inline HubEvent<> OnTutorialShow;
  /// The contents of one combination.
  static inline HubEvent<const Contents&> OnCombinationDestroy;
  /// The moves left, at least one.
  static inline HubEvent<int> OnMovesCheck;
  static inline HubEvent<Slot&, Slot&> SwapSuccess;
  /// The content that explodes, or null for a booster or an effect, the cells, and the centre when there is one.
  static inline HubEvent<ASlotContent*, const Slots&, std::optional<Vec2i>> BeforeExplosion;
  static inline HubEvent<const Slots&> OnAttackedSlots;
  static inline HubEvent<const Slots&> PetMoved;
  static inline HubEvent<const Slots&> AirplaneArrived;
  static inline HubEvent<ALiveContent&> ItemFlyToTarget;
  static inline HubEvent<int> OnCarpetAdded;
  static inline HubEvent<ALevelGoal&> GoalCompleted;
  static inline HubEvent<> OnMoveMade;
  static inline HubEvent<> OnBoosterActivated;
  static inline HubEvent<> OnBoosterCanceled;
  static inline HubEvent<> OnGoodMoveMade;
  static inline HubEvent<> OnOutOfMoves;
  /// At the end of a cell content's destruction.
  static inline HubEvent<ASlotContent&> OnSlotContentDestroyed;
  static inline HubEvent<> OnSomeContentDestroyed;
  /// As a cell content starts its destruction; its `HitReason` tells what destroyed it.
  static inline HubEvent<ASlotContent&> OnSlotContentPrepareToDestroy;
  static inline HubEvent<> OnAllChipsFall;
  static inline HubEvent<> OnBeforeWaitingNextMove;
  static inline HubEvent<> OnStartWaitingNextMove;
  static inline HubEvent<const std::string&, int> VirtualCurrencySpent;
  static inline HubEvent<> OnAllTargetsIsReached;
  static inline HubEvent<> OnBonusTimeStart;
  static inline HubEvent<> OnLevelPipelineComplete;
  /// The rule and the chosen booster's id.
  static inline HubEvent<LevelRule&, const std::string&> OnAskRestart;
  static inline HubEvent<LevelRule&> OnLevelWin;
  static inline HubEvent<> OnLevelEnd;
  static inline HubEvent<LevelRule&> WinShowed;
  static inline HubEvent<LevelRule&> OnLevelFailed;
  static inline HubEvent<> OnForceReload;
  static inline HubEvent<> OnScoreChanged;
  static inline HubEvent<> OnReachedTheStar;
  static inline HubEvent<> OnContentCreationCheck;
  /// The content, its colour before, and whether it had been painted before.
  static inline HubEvent<ASlotContent&, ItemColor, bool> Repainted;
  static inline HubEvent<ALiveContent&> ContentRemoved;
  /// The position of the content that the player swapped, and the way.
  static inline HubEvent<Vec2i, Side> OnSwap;
  /// The pressed cell and the selected one; either may be null.
  static inline HubEvent<Slot*, Slot*> OnTap;
  /// True when a dialogue shows, false when it is killed.
  static inline HubEvent<bool> DialogueShow;

 private:
  void OnDestroy() override { ClearDelegates(); }
};

}  // namespace ember
