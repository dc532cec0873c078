/// Builds the board of a level from the session's copy of the record, and takes it down again. During play it is the
/// one way in which new contents are put into cells.
///
/// The board is always the full 9×9 grid of slots, named "Slot_XxY", of which the cells the record lists are active.
/// Building spreads over frames: it yields after the first content and then whenever 0.05 s of wall-clock time passed.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/routines/routine.h"
#include "puzzle/board/item_color.h"
#include "puzzle/board/match3_root.h"
#include "puzzle/board/pool/content.h"
#include "puzzle/board/slots/slot.h"
#include "puzzle/board/slots/slot_manager.h"

namespace ember {

class ALevelExtension;
class ASlotContent;
class GenerationLimiter;
class ProbabilityRuntime;
struct LevelDesign;
struct LevelExtensionInfo;
struct LevelProbabilityInfo;
struct SlotContent;
struct SlotSettings;

class FieldAssistant final : public Match3Root {
 public:
  static constexpr int MaxWidth = 9;
  static constexpr int MaxHeight = 9;
  /// The wall-clock time after which building waits a frame.
  static constexpr float kBuildTimeSlice = 0.05f;
  /// Tries of the shuffle of a board that is built without a move.
  static constexpr int kBuildShuffleTries = 200;

  FieldAssistant();
  ~FieldAssistant() override;

  Routine CreateField();
  /// Kills every live content and destroys the board.
  void RemoveField();

  ASlotContent* CreateNewContent(ASlotContent* reference, Slot* slot, Vec3 positionOffset, ItemColor color);
  template <class T>
  T* CreateNewContent(Slot* slot, Vec3 positionOffset, ItemColor color);

  /// Into `slot`, or into a random suitable cell when it is null. With `killContent` the content of the same kind
  /// that was there goes, heard as a destruction unless it was to die quietly (`InstantKill`).
  ASlotContent* Add(ASlotContent* reference, Slot* slot, ItemColor color, bool killContent);
  template <class T>
  T* Add(Slot* slot, ItemColor color);
  template <class T>
  T* Add(Vec2i coordinate, ItemColor color);

  /// A colour of the level of which a plain chip is on the board, drawn by the puzzle's generator; red when none.
  ItemColor GetRandomColorFromChipsOnTheField();
  bool TryCreateAndSetupExtension(LevelExtensionInfo& info);
  /// Offers a content without colour to the spawn limiters, until one takes it.
  void RegisterForLimiters(ASlotContent& content);
  void AddSpawnLimiters(const LevelDesign& design, const LevelProbabilityInfo& table);
  /// Plain chips of every colour, with equal weights.
  static std::shared_ptr<LevelProbabilityInfo> GetDefaultProbabilityInfoForWholeColors();
  /// Puts the middle of the active cells where the middle of the grid was.
  void Center();

  Ref<Node> SceneFolder;
  std::vector<Ref<ALevelExtension>> Extensions;
  /// While set, the level holds back its play and dialogues wait; the goal popup clears it.
  bool fieldLogicDelay = true;
  std::vector<std::unique_ptr<GenerationLimiter>> Limiters;
  std::unique_ptr<ProbabilityRuntime> MainProbabilityRuntime;

  void Describe(Fields& fields) override;

 private:
  void OnDestroy() override;

  void EnsureSceneFolder();
  /// The first record of a gravity map, moved to the front of the level's extensions.
  static void MoveGravityMapToFront(std::vector<LevelExtensionInfo>& extensions);
  /// Every cell-content template of the catalogue, by name.
  std::map<std::string, ASlotContent*, std::less<>> TemplateMap();
  /// The full grid, none of it in play yet.
  void CreateSlots();
  void CreateAuthoredContent(ASlotContent& prefab, Slot& slot, const SlotSettings& cell, const SlotContent& entry);
  /// The cells that may take a content like `reference` when no cell is given.
  std::vector<Slot*> CandidatesFor(const ASlotContent& reference);
};

template <class T>
T* FieldAssistant::CreateNewContent(Slot* slot, Vec3 positionOffset, ItemColor color) {
  T* reference = Content().template GetPrefab<T>(std::function<bool(const T&)>{});
  return dynamic_cast<T*>(CreateNewContent(reference, slot, positionOffset, color));
}

template <class T>
T* FieldAssistant::Add(Slot* slot, ItemColor color) {
  T* reference = Content().template GetPrefab<T>(std::function<bool(const T&)>{});
  return reference ? dynamic_cast<T*>(Add(reference, slot, color, true)) : nullptr;
}

template <class T>
T* FieldAssistant::Add(Vec2i coordinate, ItemColor color) {
  Slot* slot = SlotManager().All.Get(coordinate);
  return slot ? Add<T>(slot, color) : nullptr;
}

}  // namespace ember
