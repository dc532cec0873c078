#include "ui/popups/quiet_moment.h"

#include "app/loading/loading.h"
#include "app/loading/loading_screen.h"
#include "app/loading/scene_names.h"
#include "ecs/contexts.h"
#include "ecs/contexts/game_ui_context.h"
#include "ecs/contexts/quests_context.h"
#include "ecs/contexts/shared_context.h"
#include "engine/scene/node.h"
#include "engine/scene/scene_manager.h"

namespace ember {
namespace {

using Has = GameUIMatcher;

bool IsChangingScene(const Contexts& contexts) { return contexts.shared.hasLoading() && contexts.IsLoading(); }

/// A scene change is over a moment before its loading screen has faded out.
bool IsLoadingScreenUp(const Contexts& contexts) {
  const SharedContext& shared = contexts.shared;
  return shared.hasLoading() && shared.loading().value &&
         shared.loading().value->GetLoadingScreen().GetNode().IsActive();
}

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

bool QuietMoment::IsTownShown(const Contexts& contexts) {
  return !IsChangingScene(contexts) && IsTownInFront() && !IsLoadingScreenUp(contexts);
}

bool QuietMoment::TryOpen(Contexts& contexts, GameUIEntity& popup) {
  if (!IsQuiet(contexts)) return false;
  popup.SetOpen(true);
  return true;
}

}  // namespace ember
