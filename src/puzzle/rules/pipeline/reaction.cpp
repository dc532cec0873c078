#include "puzzle/rules/pipeline/reaction.h"

#include <algorithm>
#include <optional>

#include "engine/core/engine_log.h"
#include "engine/core/type_name.h"
#include "puzzle/board/animation/content_animator.h"
#include "puzzle/board/contents/block.h"
#include "puzzle/board/contents/chip.h"
#include "puzzle/board/field/field_assistant.h"
#include "puzzle/board/match3_root.h"
#include "puzzle/board/pool/content.h"
#include "puzzle/board/slots/slot.h"
#include "puzzle/features/blockers/cupcake.h"
#include "puzzle/features/bombs/simple_bomb.h"

namespace ember {
namespace {

// The character boosters, the pre-level boosters and the board mechanics (fireflies, dough, cells that transform, cells
// that appear) register here from their folders.
std::vector<Reaction::Factory>& Factories() {
  static std::vector<Reaction::Factory> factories;
  return factories;
}

}  // namespace

void Reaction::RegisterFactory(Factory factory) {
  std::vector<Factory>& factories = Factories();
  if (std::find(factories.begin(), factories.end(), factory) == factories.end()) factories.push_back(factory);
}

std::vector<std::unique_ptr<Reaction>> Reaction::GetReactions(ember::Match3Root& match3Root) {
  std::vector<std::unique_ptr<Reaction>> reactions;
  for (const Factory factory : Factories()) {
    std::unique_ptr<Reaction> reaction = factory(match3Root);
    if (reaction->IsSuitable()) reactions.push_back(std::move(reaction));
  }
  std::stable_sort(reactions.begin(), reactions.end(),
                   [](const auto& a, const auto& b) { return a->GetPriority() < b->GetPriority(); });
  std::string line = "Get reaction:";
  for (const std::unique_ptr<Reaction>& reaction : reactions) line += " " + TypeName(typeid(*reaction));
  EngineLog::Message(std::move(line));
  return reactions;
}

void Reaction::BoosterUsed() {
  if (OnCumulativeBoosterUsed->HasListeners()) OnCumulativeBoosterUsed->Raise();
}

void Reaction::BoosterFeel() {
  if (OnCumulativeBoosterFeel->HasListeners()) OnCumulativeBoosterFeel->Raise();
}

void Reaction::ClearCumulativeBoosterUser() { OnCumulativeBoosterFeel->Clear(); }

void Reaction::CorrectlyPlaceBooster(Slot& slot, ASlotContent& bombReference) {
  ember::FieldAssistant& field = Match3Root->FieldAssistant();
  const bool isSimpleBomb = dynamic_cast<SimpleBomb*>(&bombReference) != nullptr;
  // Born a step earlier, so that the explosion that it is part of hits it.
  const auto fire = [isSimpleBomb](ASlotContent* content) {
    if (!content) return false;
    content->BirthDate -= 1;
    if (!content->Destroyable() || content->IsDestroying()) return false;
    if (!isSimpleBomb) content->SetInstantKill();
    content->Hit(HitReason::Unknown, false);
    return true;
  };

  ASlotContent* top = slot.CurrentContent();
  if (!dynamic_cast<ABlock*>(top) && !dynamic_cast<Cupcake*>(top)) {
    fire(field.Add(&bombReference, &slot, ItemColor::Unknown, true));
    return;
  }

  // The chip under the block, or the cupcake, makes way for the bomb, and a like one takes its place again; a cupcake,
  // on top or held under a block, comes back with the layers that it had.
  AChip* reference = slot.Chip() ? Match3Root->Content().GetPrefab<AChip>(slot.Chip()->GetNode().name) : nullptr;
  ItemColor restored = ItemColor::Unknown;
  if (reference && reference->Colored()) restored = slot.Color();
  std::optional<int> cupcakeLayer;
  if (auto* cupcake = dynamic_cast<Cupcake*>(slot.Chip()); cupcake && dynamic_cast<Cupcake*>(reference)) {
    cupcakeLayer = cupcake->Layer();
    cupcake->Kill();
  }
  if (!fire(field.Add(&bombReference, &slot, ItemColor::Unknown, !cupcakeLayer)) || !reference) return;
  ASlotContent* again = field.Add(reference, &slot, restored, false);
  if (auto* back = dynamic_cast<Cupcake*>(again); back && cupcakeLayer) {
    back->SetLayer(*cupcakeLayer);
    back->ShowLayerState(*cupcakeLayer);
  }
  if (again && again->Animator) again->Animator->ResetAnimation("Awake");
}

}  // namespace ember
