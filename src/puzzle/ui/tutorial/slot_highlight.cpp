/*
 * Shows a group of cells with the renderer under its node, or through the shared
 * `HighLightedSlots` list when it has none. `Show` plays its clip and, with `autohide`, starts a
 * routine that waits for the move count to change and then runs `Hide`. Once `hidden` is set, a
 * further `Hide` changes no cells and raises no event.
 */
#include "puzzle/ui/tutorial/slot_highlight.h"

#include "engine/scene/node.h"
#include "engine/scene/scene_fields.h"
#include "puzzle/board/animation/content_animator.h"
#include "puzzle/board/render/slot_renderer.h"
#include "puzzle/board/session/session_info.h"
#include "puzzle/rules/pipeline/level_rule.h"

namespace ember {

void SlotHighlight::Describe(Fields& fields) {
  ALiveContent::Describe(fields);
  fields("renderer", renderer);
  fields("animator", animator);
  fields("autohide", autohide);
}

void SlotHighlight::Initialize() {
  ALiveContent::Initialize();
  if (!animator) animator = GetNode().Get<ContentAnimator>();
  if (!renderer) renderer = GetNode().GetInChildren<SlotRenderer>(Among::All);
}

Routine SlotHighlight::Show(std::vector<Vec2i> cells) {
  if (SlotRenderer* mesh = renderer.Get()) {
    mesh->Rebuild(std::move(cells));
  } else {
    *SlotRenderer::HighLightedSlots = std::move(cells);
  }
  // Cleared before the clip plays, so that a `Hide` that comes during it still takes effect.
  hidden = false;
  if (ContentAnimator* clips = animator.Get()) co_await clips->PlayAndWait("Show");
  OnShow.Raise();
  if (autohide) StartRoutine(Autohide());
}

Routine SlotHighlight::Hide(bool kill) {
  if (!hidden) {
    if (ContentAnimator* clips = animator.Get()) co_await clips->PlayAndWait("Hide");
    if (SlotRenderer* mesh = renderer.Get()) {
      mesh->Rebuild({});
    } else {
      SlotRenderer::HighLightedSlots->clear();
    }
    OnHide.Raise();
    hidden = true;
  }
  // Outside the check above: a highlight that is already hidden can still be killed.
  if (kill) Kill();
}

void SlotHighlight::HideAndKill() { StartRoutine(Hide(true)); }

Routine SlotHighlight::Autohide() {
  while (!Current() || !Current()->Rule().IsInit) co_await NextFrame{};
  const int moves = Current()->GetMovesCount();
  while (Current() && Current()->GetMovesCount() == moves) co_await NextFrame{};
  co_await StartRoutine(Hide(false));
}

}  // namespace ember
