/// An effect that plays one authored clip, "Effect", and is complete when it has run; and the floating score built on
/// it.
#pragma once

#include <string>
#include <vector>

#include "puzzle/ui/effects/a_effect.h"

namespace ember {

class WorldText;

class AnimationEffect : public AEffect {
 public:
  static constexpr const char* clipName = "Effect";

  bool IsComplete() const override;
  std::vector<std::string> GetAnimationNames() const override { return {clipName}; }

  void Initialize() override;

 protected:
  void Launch() override;
};

class ScoreEffect final : public AnimationEffect {
 public:
  Ref<WorldText> Label;

  void SetScore(const std::string& text);

  void Describe(Fields& fields) override;
};

}  // namespace ember
