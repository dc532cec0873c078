/// Lights up a group of cells for a dialogue step, and hides itself after the next move when `autohide` is set.
#pragma once

#include <vector>

#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/routines/routine.h"
#include "puzzle/board/animation/animated.h"
#include "puzzle/board/contents/alive_content.h"

namespace ember {

class ContentAnimator;
class SlotRenderer;

class SlotHighlight final : public ALiveContent, public IAnimated {
 public:
  Ref<SlotRenderer> renderer;
  Ref<ContentAnimator> animator;
  bool autohide = true;
  bool hidden = true;
  Event<> OnShow;
  Event<> OnHide;

  bool IsShown() const { return !hidden; }
  Routine Show(std::vector<Vec2i> cells);
  Routine Hide(bool kill);
  void HideAndKill();
  std::vector<std::string> GetAnimationNames() const override { return {"Show", "Hide"}; }

  void Initialize() override;
  void Describe(Fields& fields) override;

 private:
  Routine Autohide();
};

}  // namespace ember
