/*
 * Setting a `FacebookMessageType` in the input context rebuilds the popup's rows for that mode.
 * React finds or creates the popup, clears it, and makes one row for each friend in the group that
 * RowsOf picks. The mode is used up by this: it is removed on every way out of React, so setting
 * the same mode later triggers the system again.
 */
#include "social/friends/update_ask_lives_popup_system.h"

#include <fmt/format.h>

#include "ecs/contexts.h"
#include "ecs/contexts/game_ui_context.h"
#include "ecs/contexts/social_context.h"
#include "engine/core/type_name.h"
#include "engine/scene/node.h"
#include "engine/widgets/controls/ui_toggle.h"
#include "engine/widgets/ui_text.h"
#include "foundation/helpers/children.h"
#include "foundation/text/localization_wrapper.h"
#include "social/friends/ask_facebook_lives.h"
#include "social/friends/facebook_toggle.h"
#include "social/friends/friend_avatar_image.h"

namespace ember {
namespace {

using Friends = SocialMatcher;

}  // namespace

// An entity that also has `FriendsIds` is a confirmed choice for SendAppRequestSystem and not a
// mode to show, hence the exclusion. Every group needs a name and a picture, so a friend appears
// only once the picture is there. Friends already asked are left out of asking and accepting, and
// friends already sent to are left out of sending.
UpdateAskLivesPopupSystem::UpdateAskLivesPopupSystem(Contexts& contexts)
    : ReactiveSystem(contexts.input,
                     InputMatcher::AllOf(InputMatcher::FacebookMessageType()).NoneOf(InputMatcher::FriendsIds())),
      _contexts(contexts),
      _friendsToAsk(contexts.social.Group(Friends::AllOf(Friends::FriendId(), Friends::FriendName(), Friends::Avatar())
                                              .NoneOf(Friends::CooldownAsk()))),
      _friendsWhoAsked(
          contexts.social.Group(Friends::AllOf(Friends::FriendId(), Friends::FriendName(), Friends::Avatar())
                                    .NoneOf(Friends::CooldownSent()))),
      _friendsWhoSent(contexts.social.Group(
          Friends::AllOf(Friends::FriendId(), Friends::FriendName(), Friends::Avatar(), Friends::SentHeartId())
              .NoneOf(Friends::CooldownAsk()))) {}

// An entity can change between being collected and being handled, for example when its mode has
// been taken. React reads the type without a test and relies on this check.
bool UpdateAskLivesPopupSystem::Accepts(const InputEntity& entity) const {
  return entity.hasFacebookMessageType() && !entity.hasFriendsIds();
}

EntityGroup<SocialEntity>* UpdateAskLivesPopupSystem::RowsOf(FacebookMessageType type) const {
  switch (type) {
    case FacebookMessageType::AcceptLives:
      return &_friendsWhoSent;
    case FacebookMessageType::SendLives:
      return &_friendsWhoAsked;
    case FacebookMessageType::AskLives:
      return &_friendsToAsk;
  }
  // Reached only by a value outside the enumeration; the popup is then left without rows.
  return nullptr;
}

void UpdateAskLivesPopupSystem::React(const EntityList<InputEntity>& entities) {
  const FacebookMessageType type = entities.begin()->facebookMessageType().value;
  InputContext& input = _contexts.input;
  const auto takeMode = [&input] {
    if (input.hasFacebookMessageType()) input.RemoveFacebookMessageType();
  };

  GameUIEntity& entity = _contexts.FindOrCreatePopup<AskFacebookLives>();
  const Ref<AskFacebookLives> popup = entity.hasInstance() ? entity.instance().value.As<AskFacebookLives>() : nullptr;
  // The mode is taken even when there is no popup to fill, so it does not linger and block the
  // next one.
  if (!popup || !popup->Root) return takeMode();
  // Rows of the previous mode have to go first, or the new ones would be added below them.
  Extensions::DestroyChilds(*popup->Root, true);

  const Ref<LocalizationWrapper> texts = _contexts.Localization();
  // All rows share one description, looked up by the name of the mode. Without a localization the
  // key is shown instead.
  const std::string descriptionKey = fmt::format("{}DescriptionKey", EnumName(type));
  const std::string description = texts ? texts->GetText(descriptionKey, "GUI") : descriptionKey;
  if (EntityGroup<SocialEntity>* rows = RowsOf(type)) {
    for (SocialEntity& person : rows->Entities()) {
      FacebookToggle& row = popup->FacebookTogglePrefab.Instantiate(popup->Root.Get());
      if (row.Name) row.Name->text = person.friendName().value;
      if (row.Description) row.Description->text = description;
      if (row.Avatar) row.Avatar->texture = person.avatar().value;
      if (row.Toggle) row.Toggle->isOn = false;
      row.SocialEntity = &person;
    }
  }
  takeMode();
}

}  // namespace ember
