/*
 * Saves the draw state of a field in the constructor and puts it back in the destructor, which
 * ties the undo to the object's scope.
 */
#include "puzzle/features/generation/draw_rehearsal.h"

#include <algorithm>

#include "puzzle/board/field/field_assistant.h"
#include "puzzle/features/generation/base_generator.h"
#include "puzzle/features/generation/probability/probability_runtime.h"

namespace ember {

DrawRehearsal::DrawRehearsal(FieldAssistant& field, const std::vector<BaseGenerator*>& generators) {
  SaveTable(field.MainProbabilityRuntime.get());
  for (BaseGenerator* generator : generators) SaveTable(generator->Probability());
  for (const std::unique_ptr<GenerationLimiter>& limiter : field.Limiters) {
    _forcing.emplace_back(limiter.get(), limiter->SaveForcing());
  }
}

DrawRehearsal::~DrawRehearsal() {
  for (auto& [table, pool] : _pools) table->RestorePool(pool);
  for (auto& [limiter, forcing] : _forcing) limiter->RestoreForcing(std::move(forcing));
  // The random generator is put back by `_random`, which goes last.
}

// Generators without a table of their own all answer with the main one, so the same pointer can
// come up repeatedly; it is saved once, and a null one is passed over.
void DrawRehearsal::SaveTable(ProbabilityRuntime* table) {
  if (!table) return;
  const bool isKnown = std::ranges::any_of(_pools, [table](const auto& entry) { return entry.first == table; });
  if (!isKnown) _pools.emplace_back(table, table->SavePool());
}

}  // namespace ember
