#include "puzzle/features/blockers/chains.h"

#include "engine/scene/scene_fields.h"
#include "puzzle/board/pool/content.h"
#include "puzzle/board/run_time_data.h"
#include "puzzle/ui/effects/a_effect.h"

namespace ember {

void Chains::PlayLayerEffect(int layers) {
  if (layers < 0 || layers >= static_cast<int>(effects.size())) return;
  const TemplateRef<>& effect = effects[static_cast<std::size_t>(layers)];
  if (!effect || !RunTimeData || !RunTimeData->Content) return;
  auto* played = Content().Emit<AEffect>(&effect.Root());
  if (!played) return;
  played->GetNode().SetPosition(GetNode().Position());
  played->Play();
}

void Chains::Describe(Fields& fields) {
  HoldingBlock::Describe(fields);
  fields("effects", effects);
}

}  // namespace ember
