/*
 * Plays the entry of `effects` for the layers left, and adds that list to the fields of
 * `HoldingBlock`.
 */
#include "puzzle/features/blockers/chains.h"

#include "engine/scene/scene_fields.h"
#include "puzzle/board/pool/content.h"
#include "puzzle/board/run_time_data.h"

namespace ember {

void Chains::PlayLayerEffect(int layers) { PlayEffectHere(effects, layers); }

void Chains::Describe(Fields& fields) {
  HoldingBlock::Describe(fields);
  fields("effects", effects);
}

}  // namespace ember
