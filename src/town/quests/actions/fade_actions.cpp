/*
 * Two steps share the scene's message overlay: one fills in the text and plays the fade-in
 * timeline, the other plays the fade-out and hides the text node. Both look the overlay up on
 * subscription, so building a task touches nothing on the screen. The text stays active between
 * them, until a fade-out step ends.
 */
#include "town/quests/actions/fade_actions.h"

#include "ecs/contexts.h"
#include "ecs/contexts/assets_context.h"
#include "engine/data/field_types.h"
#include "engine/widgets/ui_text.h"
#include "foundation/authoring_markers.h"
#include "foundation/roots/resource_root.h"
#include "foundation/text/localization_wrapper.h"
#include "town/quests/message_view_fade_view.h"
#include "town/quests/playable_extensions.h"

namespace ember {
namespace {

MessageViewFadeView& Overlay(Contexts& contexts) {
  const Ref<MessageViewFadeView>& overlay = contexts.assets.resourceRoot().value->MessageViewFadeView;
  if (!overlay) throw MissingError("The scene has no MessageViewFadeView for the story's messages");
  return *overlay;
}

// An unknown key, or a game without texts, gives an empty message, so the fade still plays.
std::string TextOf(const Contexts& contexts, const std::string& key) {
  const Ref<LocalizationWrapper> texts = contexts.Localization();
  return texts && texts->HasKey(key) ? texts->GetText(key) : std::string();
}

}  // namespace

void FadeInAction::Describe(Fields& fields) {
  QuestPostActionDescription::Describe(fields);
  fields("Message", Message, LocalizationKeyAttribute{});
  fields("DelayTime", DelayTime);
  fields("DelayBefore", DelayBefore);
}

Stream FadeInActionDirectorFactory::Create(QuestsEntity& /*questsEntity*/,
                                           const QuestPostActionDescription* questPostActionDescription) const {
  // Copied, since the stream may run after the description's pointer has gone out of reach.
  const FadeInAction action = DescriptionAs<FadeInAction>(questPostActionDescription);
  return Stream::Defer([&contexts = _contexts, action] {
    MessageViewFadeView& overlay = Overlay(contexts);
    overlay.Text->text = TextOf(contexts, action.Message);
    overlay.Text->GetNode().SetActive(true);
    // With `DelayBefore` 1 and `DelayTime` 2, the step waits one second, plays the timeline, then
    // holds for two more before it completes.
    return Delay(action.DelayBefore)
        .Then(PlayableExtensions::AsObservable(overlay.FadeInTimeline))
        .Then(Delay(action.DelayTime));
  });
}

Stream FadeOutActionDirectorFactory::Create(QuestsEntity& /*questsEntity*/,
                                            const QuestPostActionDescription* /*questPostActionDescription*/) const {
  return Stream::Defer([&contexts = _contexts] {
    MessageViewFadeView& overlay = Overlay(contexts);
    // The lambda holds the text and not the overlay, and tests it because the scene may have
    // dropped it meanwhile.
    return PlayableExtensions::AsObservable(overlay.FadeOutTimeline).Finally([text = overlay.Text] {
      if (text) text->GetNode().SetActive(false);
    });
  });
}

}  // namespace ember
