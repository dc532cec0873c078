#include "town/quests/actions/popup_actions.h"

#include "ecs/contexts.h"
#include "ecs/contexts/game_ui_context.h"
#include "ecs/contexts/player_data_context.h"
#include "engine/data/field_types.h"
#include "ui/popups/base_popup.h"
#include "ui/root/game_ui_view.h"
#include "ui/settings/input_name_popup.h"

namespace ember {
namespace {

using Has = GameUIMatcher;

bool IsNamed(const GameUIEntity& popup, const std::string& name) {
  return popup.hasPopupPrefab() && popup.popupPrefab().value && popup.popupPrefab().value->GetNode().name == name;
}

}  // namespace

void OpenPopupAction::Describe(Fields& fields) {
  QuestPostActionDescription::Describe(fields);
  fields("PopupName", PopupName);
  fields("Show", Show);
}

void WaitClosePopupAction::Describe(Fields& fields) {
  QuestPostActionDescription::Describe(fields);
  fields("PopupName", PopupName);
}

void ShowGameViewAction::Describe(Fields& fields) {
  QuestPostActionDescription::Describe(fields);
  fields("Instant", Instant);
  fields("State", State);
}

void OpenPopupSyncDirectoryFactory::Apply(const QuestPostActionDescription* questPostActionDescription) const {
  const auto* action = dynamic_cast<const OpenPopupAction*>(questPostActionDescription);
  if (!action) return;
  GameUIEntity& popup = _contexts.FindOrCreatePopup(action->PopupName);
  // A closing leaves `Open` to the popup systems, which take it away only once the view has begun to close: with
  // `Open` gone first they would leave the view on the screen.
  if (action->Show) popup.SetOpen(true);
  popup.SetClose(!action->Show);
}

WaitClosePopupAsyncDirectorFactory::WaitClosePopupAsyncDirectorFactory(Contexts& contexts)
    : _contexts(contexts),
      _openPopups(contexts.gameUI.Group(Has::AllOf(Has::Instance(), Has::Open(), Has::PopupPrefab()))) {}

Stream WaitClosePopupAsyncDirectorFactory::Create(QuestsEntity& /*questsEntity*/,
                                                  const QuestPostActionDescription* questPostActionDescription) const {
  const std::string name = DescriptionAs<WaitClosePopupAction>(questPostActionDescription).PopupName;
  return Stream::Create([&openPopups = _openPopups, name](const Observer& observer) {
    openPopups.left.Add(observer.Owner(), [observer, name](GameUIEntity& popup, const ComponentChange& change) {
      if (change.index == GameUIComponentsLookup::Open && popup.isClose() && IsNamed(popup, name)) observer.Complete();
    });
  });
}

void ShowGameViewActionDirectorFactory::Apply(const QuestPostActionDescription* questPostActionDescription) const {
  const auto& action = DescriptionAs<ShowGameViewAction>(questPostActionDescription);
  _contexts.gameUI.gameUIView().value->Play(action.State, action.Instant, false);
}

InputNameAsyncDirectorFactory::InputNameAsyncDirectorFactory(Contexts& contexts)
    : _contexts(contexts),
      _names(contexts.playerData.Group(PlayerDataMatcher::AllOf(PlayerDataMatcher::PlayerName()))),
      _openPopups(contexts.gameUI.Group(Has::AllOf(Has::Instance(), Has::Open(), Has::PopupPrefab()))) {}

Stream InputNameAsyncDirectorFactory::Create(QuestsEntity& /*questsEntity*/,
                                             const QuestPostActionDescription* /*questPostActionDescription*/) const {
  return Stream::Create([&contexts = _contexts, &names = _names, &openPopups = _openPopups](const Observer& observer) {
    const auto confirmed = [observer](PlayerDataEntity&, const ComponentChange&) { observer.Complete(); };
    names.entered.Add(observer.Owner(), confirmed);
    names.updated.Add(observer.Owner(), confirmed);
    // The popup has a cross only for a player who has a name already, such as one who gave it and quit before the
    // task was over: closing it keeps that name, and the story goes on with it.
    openPopups.left.Add(observer.Owner(), [observer, &contexts](GameUIEntity& popup, const ComponentChange& change) {
      if (change.index == GameUIComponentsLookup::Open && popup.isClose() && IsNamed(popup, "InputNamePopup") &&
          contexts.playerData.hasPlayerName()) {
        observer.Complete();
      }
    });
    contexts.FindOrCreatePopup<InputNamePopup>().SetOpen(true);
  });
}

}  // namespace ember
