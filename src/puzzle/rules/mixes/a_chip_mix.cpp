/*
 * Carries a mix from activation to its end: Activate plays the sound and starts Process, which
 * locks gravity, shows the effects, waits for the subclass's Destroying, unlocks and kills the
 * mix.
 */
#include "puzzle/rules/mixes/a_chip_mix.h"

#include "engine/scene/scene_fields.h"
#include "puzzle/board/animation/content_sound.h"
#include "puzzle/board/pool/content.h"
#include "puzzle/board/pool/runtime_content_manager.h"
#include "puzzle/ui/effects/a_effect.h"

namespace ember {
namespace {

constexpr const char* kMixSound = "OnMixSound";

}  // namespace

void AChipMix::Describe(Fields& fields) {
  ALiveContent::Describe(fields);
  fields("MixEffect", MixEffect);
}

void AChipMix::Initialize() {
  ALiveContent::Initialize();
  _sound = GetNode().Get<ContentSound>();
  if (_sound) _sound->Inject(RunTimeData.Get());
}

void AChipMix::Activate() {
  if (_sound) _sound->Play(kMixSound);
  StartRoutine(Process(this));
}

void AChipMix::ShowMixEffect() {
  // Without a template or an emitted effect only the visuals are lost; Process carries on.
  if (!MixEffect) return;
  AEffect* effect = Content().Emit<AEffect>(&MixEffect.Root());
  if (!effect) return;
  effect->GetNode().SetPosition(GetNode().Position());
  effect->Play();
}

Routine AChipMix::Process(Ref<AChipMix> mix) {
  // The type is qualified because the member function of the same name hides it here.
  if (ember::RuntimeContentManager* manager = mix->RuntimeContentManager()) manager->AddContentToGravityLocker(*mix);
  mix->ShowMixEffect();
  // Runs before Destroying, so a subclass can set up state here that its Destroying reads.
  mix->OnCreateDestroyingEffect();
  co_await mix->StartRoutine(mix->Destroying());
  if (ember::RuntimeContentManager* manager = mix->RuntimeContentManager())
    manager->RemoveContentFromGravityLocker(*mix);
  mix->Kill();
}

}  // namespace ember
