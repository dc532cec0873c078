#include "puzzle/rules/mixes/a_chip_mix.h"

#include "puzzle/board/pool/runtime_content_manager.h"

namespace ember {

void AChipMix::Activate() {
  // TODO(#7): play "OnMixSound" on the mix's sound component and show its `MixEffect`.
  StartRoutine(Process(this));
}

Routine AChipMix::Process(Ref<AChipMix> mix) {
  if (ember::RuntimeContentManager* manager = mix->RuntimeContentManager()) manager->AddContentToGravityLocker(*mix);
  mix->OnCreateDestroyingEffect();
  co_await mix->StartRoutine(mix->Destroying());
  if (ember::RuntimeContentManager* manager = mix->RuntimeContentManager())
    manager->RemoveContentFromGravityLocker(*mix);
  mix->Kill();
}

}  // namespace ember
