#include "ui/popups/quiet_moment.h"

#include "app/loading/scene_names.h"
#include "ecs/contexts.h"
#include "ecs/contexts/game_ui_context.h"
#include "ecs/contexts/quests_context.h"
#include "ecs/contexts/shared_context.h"
#include "engine/scene/scene_manager.h"

namespace ember {
namespace {

using Has = GameUIMatcher;

bool IsChangingScene(const Contexts& contexts) { return contexts.shared.hasLoading() && contexts.IsLoading(); }

/// The puzzle loads over the town, which stays loaded behind it.
bool IsTownInFront() { return Scenes().Find(SceneNames::Game) && !Scenes().Find(SceneNames::Match3); }

/// A popup is asked to open before it has a view, and counts from then on.
bool IsAnyPopupOpenOrAsked(GameUIContext& ui) {
  return !ui.Group(Has::AllOf(Has::Open()).AnyOf(Has::Path(), Has::PopupPrefab(), Has::Instance())).IsEmpty();
}

}  // namespace

bool QuietMoment::IsQuiet(Contexts& contexts) {
  return !IsChangingScene(contexts) && IsTownInFront() && !contexts.quests.HasTasksWaiting() &&
         !IsAnyPopupOpenOrAsked(contexts.gameUI);
}

bool QuietMoment::TryOpen(Contexts& contexts, GameUIEntity& popup) {
  if (!IsQuiet(contexts)) return false;
  popup.SetOpen(true);
  return true;
}

}  // namespace ember
