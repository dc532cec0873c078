/// For trying out props in a character's hands while drawing them: puts one prop into the chosen grip of each view,
/// placed as the view's `BonesOrientationFixer` says.
#pragma once

#include <vector>

#include "engine/assets/asset_ref.h"
#include "engine/scene/behaviour.h"

namespace ember {

class CharacterViewInstance;

class BonesTester final : public Behaviour {
 public:
  enum class Bone { WRIST, THUMB, MIDDLE_FINGER };

  std::vector<TemplateRef<>> propsPrefabs;
  int propsId = 0;
  Bone useBone = Bone::WRIST;
  bool useLeftHand = false;
  std::vector<Ref<CharacterViewInstance>> characterView;

  void Describe(Fields& fields) override;

 private:
  void OnStart() override;
};

}  // namespace ember
