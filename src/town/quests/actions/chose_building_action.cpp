/*
 * Opens the building choice panel as a free choice, hides its cancel button and completes when the
 * panel entity gains `Approve`. The wait listens to the entity rather than to the view, so it
 * works whether or not the panel has an instance yet.
 */
#include "town/quests/actions/chose_building_action.h"

#include "ecs/contexts.h"
#include "ecs/contexts/buildings_context.h"
#include "ecs/contexts/game_ui_context.h"
#include "engine/data/field_types.h"
#include "engine/scene/node.h"
#include "foundation/authoring_markers.h"
#include "foundation/log.h"
#include "town/quests/quest_helper.h"
#include "ui/building_choice/chose_building_popup.h"
#include "ui/buttons/base_button.h"

namespace ember {
namespace {

constexpr const char* kPanel = "ChoseBuildingPopup";

/// Opens the panel for a choice that costs nothing and cannot be refused.
GameUIEntity& OpenFreeChoice(Contexts& contexts, BuildingsEntity& building) {
  GameUIEntity& panel = contexts.FindOrCreatePopup(kPanel);
  panel.ReplaceBuildingReference(building);
  building.SetSkipSave(true);
  panel.SetFree(true);
  panel.SetOpen(true);
  panel.SetClose(false);
  // The step ends when this flag is added, so one left from an earlier choice has to go before the
  // wait begins.
  panel.SetApprove(false);
  panel.SetNoShadow(true);
  // Without an instance, or with one of another class, the flags above are still set and only the
  // changes to the view are skipped.
  auto* view = panel.hasInstance() ? panel.instance().value.As<ChoseBuildingPopup>() : nullptr;
  if (view) {
    if (view->CancelButton) view->CancelButton->GetNode().SetActive(false);
    view->SetDefault();
  }
  return panel;
}

}  // namespace

void ChoseBuildingAction::Describe(Fields& fields) {
  QuestPostActionDescription::Describe(fields);
  fields("ObjectId", ObjectId, SceneObjectAttribute{});
}

Stream ChoseBuildingAsyncDirectorFactory::Create(QuestsEntity& /*questsEntity*/,
                                                 const QuestPostActionDescription* questPostActionDescription) const {
  const std::string id = DescriptionAs<ChoseBuildingAction>(questPostActionDescription).ObjectId;
  if (id == QuestHelper::DefaultObjectId) {
    // The error is thrown when the stream runs, whereas a step of the wrong class already throws
    // while the stream is being created.
    return Stream::Do([] { throw EngineError("Object Id should be non default! (choseBuldingActionDesc)"); });
  }
  return Stream::Create([&contexts = _contexts, id](const Observer& observer) {
    // Comes before the choice panel is opened, because that is a popup too.
    contexts.gameUI.CloseAllPopups();
    const Ref<BuildingsEntity> building = contexts.buildings.GetEntityWithId(id);
    if (!building) {
      Log::MessageError("No building with id: " + id);
      throw EngineError("No building with id: " + id);
    }
    GameUIEntity& panel = OpenFreeChoice(contexts, *building);
    Log::MessageFormat("Start chose building: {0}", panel);
    const Ref<GameUIEntity> chosen = panel;
    panel.componentAdded.Add(observer.Owner(), [observer, chosen](const ComponentChange& change) {
      if (change.index != GameUIComponentsLookup::Approve) return;
      Log::MessageFormat("End chose building: {0}", *chosen);
      observer.Complete();
    });
  });
}

}  // namespace ember
