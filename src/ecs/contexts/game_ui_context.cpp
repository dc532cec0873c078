/*
 * Keeps interface entities reachable by name and path, and keeps one group of popups that have
 * both Open and Instance, which closing and the open check share.
 */
#include "ecs/contexts/game_ui_context.h"

namespace ember {

EMBER_DEFINE_COMPONENTS(GameUI, EMBER_GAME_UI_COMPONENTS)

GameUIContext::GameUIContext()
    : _openPopups(Group(GameUIMatcher::AllOf(GameUIMatcher::Instance(), GameUIMatcher::Open()))) {
  AddPrimaryIndex<NameComponent>(GameUIComponentsLookup::Name);
  AddPrimaryIndex<PathComponent>(GameUIComponentsLookup::Path);
}

Ref<GameUIEntity> GameUIContext::GetEntityWithName(std::string_view name) const {
  return FindByKey(GameUIComponentsLookup::Name, name);
}

Ref<GameUIEntity> GameUIContext::GetEntityWithPath(std::string_view path) const {
  return FindByKey(GameUIComponentsLookup::Path, path);
}

void GameUIContext::CloseAllPopups() {
  for (GameUIEntity& popup : _openPopups.Entities()) popup.SetClose(true);
}

// The building-choice panel is subtracted only if it is itself in the group. With the panel alone
// the test is 1 > 1, false; with one more popup it is 2 > 1, true.
bool GameUIContext::PopupIsOpened() const {
  const Ref<GameUIEntity> panel = choseBuildingPopupEntity();
  const int allowance = panel && _openPopups.Contains(*panel) ? 1 : 0;
  return _openPopups.Count() > allowance;
}

// No count of locks is kept: a single call with false unblocks each named button, whoever blocked
// it.
void GameUIContext::LockAllButtons(bool isLock) {
  for (GameUIEntity& button : Group(GameUIMatcher::AllOf(GameUIMatcher::Button(), GameUIMatcher::Name())).Entities()) {
    button.SetBlocked(isLock);
  }
}

void GameUIContext::MarkChoseBuildingPopup(GameUIEntity& popup, Ref<ChoseBuildingPopup> view) {
  popup.ReplaceChoseBuildingPopup(view);
}

}  // namespace ember
