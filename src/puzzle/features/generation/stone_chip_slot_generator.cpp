/*
 * Creates stones with a random number of layers, or hands the cell over to ordinary generation
 * once enough stones are active. `ApplyContentSettings` must run before `Generate`, because it
 * fills the layer weights from the cell's parameters. `Generate` first compares the active stones
 * with the cap, then either draws from the probability table or creates a stone directly. Stones
 * from both paths pass through `SetRandomLayers`.
 */
#include "puzzle/features/generation/stone_chip_slot_generator.h"

#include <string>

#include "engine/core/engine_log.h"
#include "puzzle/board/contents/stone_chip.h"
#include "puzzle/board/field/field_assistant.h"
#include "puzzle/board/level/level_assistant.h"
#include "puzzle/board/level/level_design.h"
#include "puzzle/board/level/slot_settings.h"
#include "puzzle/board/run_time_data.h"
#include "puzzle/board/slots/slot.h"
#include "puzzle/board/slots/slot_manager.h"
#include "puzzle/features/generation/probability/probability_runtime.h"
#include "puzzle/rules/random/m3_random.h"

namespace ember {
namespace {

constexpr std::string_view kLayerWeightPrefix = "LayerProbability_";
constexpr std::string_view kStoneName = "StoneChip";
/// The cap of a level without a record.
constexpr int kDefaultMaxStones = 40;

float ParameterValue(const SlotContent& info, std::string_view name) {
  const LevelParameter* parameter = level_parameters::Find(info.parameters, name);
  // A missing weight becomes 0 rather than being skipped, so the later weights keep their index
  // and thus their layer count.
  return parameter ? parameter->Float : 0;
}

}  // namespace

void LayerWeights::Read(const SlotContent& info, std::string_view countParameter) {
  _layerProbabilities.clear();
  const LevelParameter* count = level_parameters::Find(info.parameters, countParameter);
  // Without the count parameter no weights are read, and `Draw` then gives one layer.
  const int layers = count ? count->Int() : 0;
  for (int index = 0; index < layers; ++index) {
    _layerProbabilities.push_back(ParameterValue(info, std::string(kLayerWeightPrefix) + std::to_string(index)));
  }
  _probabilitiesSum = 0;
  for (const float weight : _layerProbabilities) _probabilitiesSum += weight;
}

std::optional<int> LayerWeights::Draw() const {
  // Returns before the random call, so a generator without weights does not advance the random
  // sequence.
  if (_probabilitiesSum == 0) return 1;
  float rest = M3Random::Range(0.0f, _probabilitiesSum);
  for (std::size_t k = 0; k < _layerProbabilities.size(); ++k) {
    // Walks the weights until the drawn value is used up. With weights 1, 2 and 1 and a draw of
    // 2.5, the rest goes to 1.5 and then to -0.5 at index 1, which gives two layers.
    rest -= _layerProbabilities[k];
    if (rest <= 0) return static_cast<int>(k) + 1;
  }
  return std::nullopt;
}

void SetRandomLayers(ILayered& chip, const LayerWeights& weights, const Slot* slot) {
  const std::optional<int> layers = weights.Draw();
  if (!layers) return;
  // The count comes from the level's data; the chip shows what pictures it has and takes the hits all the same.
  if (chip.GetLayerCount() > 0 && *layers > chip.GetLayerCount()) {
    // Without a slot the warning shows (-1, -1) as the cell.
    const Vec2i cell = slot ? slot->Position : Vec2i(-1, -1);
    EngineLog::Warning("The generator at (" + std::to_string(cell.x) + ", " + std::to_string(cell.y) + ") gives " +
                       std::to_string(*layers) + " layers to a chip that shows " +
                       std::to_string(chip.GetLayerCount()));
  }
  chip.SetLayer(*layers);
}

void StoneChipSlotGenerator::ApplyContentSettings(Slot& slot, const SlotContent& info) {
  BaseGenerator::ApplyContentSettings(slot, info);
  _layers.Read(info, kMaxLayersParameter);
}

int StoneChipSlotGenerator::MaxStones() const {
  const ember::LevelAssistant* levels = RunTimeData ? RunTimeData->LevelAssistant.Get() : nullptr;
  return levels && levels->Current ? levels->Current->MaxStonesOnLevel : kDefaultMaxStones;
}

void StoneChipSlotGenerator::Generate(bool giveChanceNext) {
  if (SlotManager().CountActive<StoneChip>() >= MaxStones()) {
    // Only when no further generator gets a chance does this one fill the cell itself, with stones
    // excluded.
    if (!giveChanceNext) GenerationLogic(_exceptions);
    return;
  }
  const ProbabilityRuntime* table = Probability();
  if (table && table->HaveProbability(kStoneName)) {
    // The table may yield another chip, which the cast filters out, so only a stone gets random
    // layers.
    if (auto* stone = dynamic_cast<StoneChip*>(GenerateInst())) SetRandomLayers(*stone, _layers, GetSlot());
    return;
  }
  // Reached when there is no table or it has no weighted stone row: the stone is then created
  // without drawing a chip.
  auto* stone = FieldAssistant().CreateNewContent<StoneChip>(GetSlot(), Vec3(0), ItemColor::Unknown);
  if (!stone) return;
  stone->FirstMove = false;
  SetRandomLayers(*stone, _layers, GetSlot());
}

bool StoneChipSlotGenerator::IsTagVisible(const SlotSettings& slotSettings) {
  return slotSettings.HasContent("StoneChipSlotGenerator");
}

}  // namespace ember
