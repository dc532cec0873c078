/*
 * Plays the tutorial's steps by changing entities of the interface: blocking buttons, or filling,
 * opening and closing popups. The streams work on copies of their descriptions and touch the
 * interface only when they are subscribed, while the analytics report is sent in one direct call.
 * Popups are found or created by their class, so steps that show and hide the same popup meet at
 * one entity.
 */
#include "town/quests/actions/tutorial_actions.h"

#include <algorithm>

#include "ecs/contexts.h"
#include "ecs/contexts/game_ui_context.h"
#include "engine/data/field_types.h"
#include "engine/widgets/ui_image.h"
#include "foundation/authoring_markers.h"
#include "foundation/log.h"
#include "foundation/registries/sprite_manager_wrapper.h"
#include "social/analytics/firebase_manager.h"
#include "ui/tutorial/tutorial_arrows.h"

namespace ember {
namespace {

using Has = GameUIMatcher;

// Compares whole names, case included; an empty list points at nothing.
bool IsPointedAt(const std::vector<TutorialArrowAction::Pair>& buttons, const std::string& name) {
  return std::ranges::any_of(buttons, [&](const TutorialArrowAction::Pair& button) { return button.Id == name; });
}

}  // namespace

void TutorialArrowAction::Pair::Describe(Fields& fields) {
  fields("Id", Id);
  fields("ArrowDirection", ArrowDirection);
}

void TutorialArrowAction::Describe(Fields& fields) {
  QuestPostActionDescription::Describe(fields);
  fields("Buttons", Buttons);
  fields("isFade", isFade);
  fields("FadePrefabId", FadePrefabId);
  fields("WaitingTime", WaitingTime);
  fields("isBlockOtherButton", isBlockOtherButton);
}

void ShowTutorialHelpAction::Describe(Fields& fields) {
  QuestPostActionDescription::Describe(fields);
  fields("Show", Show);
  fields("TextId", TextId);
  fields("SpriteId", SpriteId, SpriteObjectAttribute{});
  fields("Position", Position);
}

void SpawnUIPrefabAction::Describe(Fields& fields) {
  QuestPostActionDescription::Describe(fields);
  fields("Show", Show);
  fields("InstanceId", InstanceId);
}

void TutorStepCompleteAction::Describe(Fields& fields) {
  QuestPostActionDescription::Describe(fields);
  fields("stepNumber", stepNumber);
}

// The group asks for both a button and a name, because `Create` reads `name()` of each entity in
// it.
TutorialArrowActioAsyncDirector::TutorialArrowActioAsyncDirector(Contexts& contexts)
    : _contexts(contexts), _buttons(contexts.gameUI.Group(Has::AllOf(Has::Button(), Has::Name()))) {}

Stream TutorialArrowActioAsyncDirector::Create(QuestsEntity& /*questsEntity*/,
                                               const QuestPostActionDescription* questPostActionDescription) const {
  // A step of another class fails only once it is played.
  const auto* given = dynamic_cast<const TutorialArrowAction*>(questPostActionDescription);
  // The copy is shared with the stream, so the description need not live until the subscription. A
  // null here stands for a step of another class or none.
  const auto action = given ? std::make_shared<const TutorialArrowAction>(*given) : nullptr;
  // Zero makes `Delay` an empty stream, so the step is then over as soon as the buttons are set.
  const float waiting = action ? static_cast<float>(action->WaitingTime) : 0;
  return Stream::Do([&buttons = _buttons, action] {
           if (!action) ThrowWrongDescription(TypeName<TutorialArrowAction>());
           if (!action->isBlockOtherButton) return;
           // By the names that the buttons carry with their popup's, as the arrows are authored.
           for (GameUIEntity& button : buttons.Entities()) {
             // Sets both ways: with `Buttons` listing only "Shop", the button named "Shop" is
             // unblocked and the others in the group are blocked. An empty list blocks the whole
             // group.
             button.SetBlocked(!IsPointedAt(action->Buttons, button.name().value));
           }
         })
      .Then(Delay(waiting));
}

Stream ShowTutorialHelpAsyncDirectorFactory::Create(
    QuestsEntity& /*questsEntity*/, const QuestPostActionDescription* questPostActionDescription) const {
  // Unlike the arrow step, a wrong class throws here, while the chain is built.
  const ShowTutorialHelpAction action = DescriptionAs<ShowTutorialHelpAction>(questPostActionDescription);
  return Stream::Do([&contexts = _contexts, action] {
    GameUIEntity& popup = contexts.FindOrCreatePopup<TutorialHelpMessagePopup>();
    if (!action.Show) return popup.SetClose(true);
    // Text, picture and place are set before the popup is marked open. All three are skipped while
    // the entity has no instance, or one of another class.
    if (auto* view = popup.hasInstance() ? popup.instance().value.As<TutorialHelpMessagePopup>() : nullptr) {
      view->SetText(action.TextId);
      view->SetCharacter(contexts.SpriteManager().ById(action.SpriteId));
      view->PlaceAt(action.Position);
    }
    popup.SetOpen(true);
    popup.SetNoShadow(true);
  });
}

Stream SpawnUIPrefabActionAsyncDirectorFactory::Create(
    QuestsEntity& /*questsEntity*/, const QuestPostActionDescription* questPostActionDescription) const {
  const SpawnUIPrefabAction action = DescriptionAs<SpawnUIPrefabAction>(questPostActionDescription);
  return Stream::Do([&contexts = _contexts, action] {
    GameUIEntity& popup = contexts.FindOrCreatePopup<TutorialArrows>();
    if (!action.Show) return popup.SetClose(true);
    popup.SetOpen(true);
    // An earlier step with `Show` off may have left the close mark on this same entity, so it is
    // cleared here.
    popup.SetClose(false);
    popup.SetNoShadow(true);
    // Here the popup is opened first and the arrows are chosen afterwards; without an instance of
    // this class no step is chosen.
    if (auto* view = popup.hasInstance() ? popup.instance().value.As<TutorialArrows>() : nullptr) {
      view->ShowTutorialStep(action.InstanceId);
    }
    Log::MessageFormat("Start spawn tutorial arrows: {0}", popup);
  });
}

void TutorStepCompleteDirectorFactory::Apply(const QuestPostActionDescription* questPostActionDescription) const {
  const auto& action = DescriptionAs<TutorStepCompleteAction>(questPostActionDescription);
  // Without an analytics manager the step passes with no report.
  if (FirebaseManager* analytics = Analytics()) analytics->TutorialStep(action.stepNumber);
}

}  // namespace ember
