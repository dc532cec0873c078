/*
 * Fills a cell with a cupcake while the board holds fewer than the cap allows, and at the cap with
 * another chip or nothing. Generate compares the number of active cupcakes with MaxCupcakes, then
 * either draws from the table or makes a cupcake directly. Both ways end in Finish, which uses the
 * layer weights read by ApplyContentSettings, so the settings have to be applied before the first
 * refill.
 */
#include "puzzle/features/generation/cupcake_spawner_generator.h"

#include <algorithm>
#include <string>

#include "engine/core/engine_log.h"
#include "puzzle/board/field/field_assistant.h"
#include "puzzle/board/level/level_assistant.h"
#include "puzzle/board/level/level_design.h"
#include "puzzle/board/level/slot_settings.h"
#include "puzzle/board/run_time_data.h"
#include "puzzle/board/session/session_info.h"
#include "puzzle/board/slots/slot.h"
#include "puzzle/board/slots/slot_manager.h"
#include "puzzle/features/blockers/cupcake.h"
#include "puzzle/features/generation/probability/probability_runtime.h"
#include "puzzle/features/goals/collection_goal.h"
#include "puzzle/rules/random/m3_random.h"

namespace ember {
namespace {

constexpr std::string_view kCupcakeName = "Cupcake";
/// The cap of a level without a record.
constexpr int kDefaultMaxCupcakes = 10;

bool CollectsCupcakes(const CollectionGoal& goal) { return goal.target && goal.target.Root().Get<Cupcake>(); }

}  // namespace

void CupcakeSpawnerGenerator::ApplyContentSettings(Slot& slot, const SlotContent& info) {
  BaseGenerator::ApplyContentSettings(slot, info);
  _layers.Read(info, kMaxLayersParameter);
}

int CupcakeSpawnerGenerator::MaxCupcakes() const {
  const ember::LevelAssistant* levels = RunTimeData ? RunTimeData->LevelAssistant.Get() : nullptr;
  int limit = levels && levels->Current ? levels->Current->MaxCupcakeOnLevel : kDefaultMaxCupcakes;
  // With a cap of 10 and a goal that still wants 3, the limit is 3. At 0 wanted no cupcake comes
  // in, since even a board without cupcakes has reached the limit. Further cupcake goals do not
  // count.
  if (const SessionInfo* session = Current()) {
    for (const Ref<ALevelGoal>& goal : session->Goals()) {
      const auto* collection = goal.As<CollectionGoal>();
      if (!collection || !CollectsCupcakes(*collection)) continue;
      limit = std::min(limit, collection->GetCurrentCount());
      break;
    }
  }
  return limit;
}

void CupcakeSpawnerGenerator::Generate(bool giveChanceNext) {
  if (SlotManager().CountActive<Cupcake>() >= MaxCupcakes()) {
    if (!giveChanceNext) GenerationLogic(_exceptions);
    return;
  }
  const ProbabilityRuntime* table = Probability();
  // A cupcake weight in the table leaves the choice to the draw, which may give another chip or
  // none; the cast then yields null and Finish is skipped.
  if (table && table->HaveProbability(kCupcakeName)) {
    if (auto* cupcake = dynamic_cast<Cupcake*>(GenerateInst())) Finish(*cupcake);
    return;
  }
  auto* cupcake = FieldAssistant().CreateNewContent<Cupcake>(GetSlot(), Vec3(0), ItemColor::Unknown);
  if (!cupcake) return;
  Finish(*cupcake);
  cupcake->FirstMove = false;
}

void CupcakeSpawnerGenerator::Finish(Cupcake& cupcake) {
  SetRandomLayers(cupcake, _layers, GetSlot());
  // The count comes from the level's data, which may ask for more layers than the cupcake has looks for.
  cupcake.ShowLayerState(cupcake.Layer());
  const SessionInfo* session = Current();
  // Without a session there are no colours to choose from, and the cupcake keeps the colour it was
  // made with.
  const int colors = session ? static_cast<int>(session->ColorMask.size()) : 0;
  if (colors > 0) ASlotContent::Repaint(cupcake, static_cast<ItemColor>(M3Random::Range(0, colors)));
}

bool CupcakeSpawnerGenerator::IsTagVisible(const SlotSettings& slotSettings) {
  return slotSettings.HasContent("CupcakeSpawnerGenerator");
}

}  // namespace ember
