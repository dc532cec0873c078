/*
 * A confirmed choice of friends arrives as an input entity with `FriendsIds`, and React copies it
 * into members and destroys the entity. Accepting lives is settled locally at once, while asking
 * and sending go through the social network and continue in OnSendLives. Both ways start the
 * friends' cooldowns in SaveRequest. They finish through SetMode, which makes
 * UpdateAskLivesPopupSystem fill the popup again from groups that the cooldowns have changed.
 */
#include "social/friends/send_app_request_system.h"

#include <algorithm>
#include <memory>

#include <fmt/format.h>

#include "economy/reward_type.h"
#include "ecs/contexts.h"
#include "ecs/contexts/player_data_context.h"
#include "ecs/contexts/plugins_context.h"
#include "ecs/contexts/social_context.h"
#include "engine/core/engine_log.h"
#include "engine/core/run_local.h"
#include "engine/core/type_name.h"
#include "engine/scene/node.h"
#include "foundation/text/localization_wrapper.h"
#include "foundation/time/server_time.h"
#include "persistence/data_types.h"
#include "persistence/records/friends_cooldown_state_data.h"
#include "social/analytics/firebase_manager.h"
#include "social/network/facebook_manager.h"
#include "social/network/graph_path.h"
#include "social/services/outside_services.h"
#include "ui/hud/top_panel.h"

namespace ember {
namespace {

using Friends = SocialMatcher;

// One day, written as 24 times the ticks of an hour.
constexpr TimeSpan kCooldown = TimeSpan::FromTicks(24 * TimeSpan::kTicksPerHour);

void HideHeart(const Contexts& contexts) {
  if (const Ref<TopPanel> panel = TopPanel::Of(contexts); panel && panel->HeartNotify()) {
    panel->HeartNotify()->SetActive(false);
  }
}

}  // namespace

SendAppRequestSystem::SendAppRequestSystem(Contexts& contexts)
    : ReactiveSystem(contexts.input, InputMatcher::AllOf(InputMatcher::FriendsIds())),
      _contexts(contexts),
      _allFriends(contexts.social.Group(Friends::AllOf(Friends::FriendId()))),
      _sentFriends(contexts.social.Group(Friends::AllOf(Friends::SentHeartId()))),
      _askedFriends(contexts.social.Group(Friends::AllOf(Friends::AskedHeartId()))) {}

void SendAppRequestSystem::React(const EntityList<InputEntity>& entities) {
  InputEntity& request = *entities.begin();
  // The ids and the type are copied out before the request is destroyed. They stay in members
  // because OnSendLives needs them when the network answers.
  _friendsIds = request.friendsIds().value;
  // A request without a type keeps the type of the one before it, which is AskLives at the start.
  _type = request.hasFacebookMessageType() ? request.facebookMessageType().value : _type;
  request.Destroy();

  if (_type == FacebookMessageType::AcceptLives) return AcceptLives();

  const Ref<LocalizationWrapper> texts = _contexts.Localization();
  // The key is built from the name of the type, so a new type needs a text under its own key.
  // Without a localization the key itself serves as the title.
  const std::string titleKey = fmt::format("{}TitleKey", EnumName(_type));
  const std::string title = texts ? texts->GetText(titleKey, "GUI") : titleKey;
  SocialNetworkService* network = Service<OutsideServices>().social.get();
  if (!network) return;
  SocialAppRequest appRequest{.message = title, .to = _friendsIds, .data = EnumName(_type), .title = title};
  network->AppRequest(appRequest, [this, alive = Ref(&_lifetime)](const SocialResult& result) {
    if (alive) OnSendLives(result);
  });
}

void SendAppRequestSystem::AcceptLives() {
  SaveRequest();
  const int lives = _contexts.playerData.lives().value.Data();
  // Lives are topped up to five and no further. With 3 lives and 4 chosen friends this gives min(5
  // - 3, 4) = 2; with 5 or more lives it gives 0. The upper bound also keeps the range of ids
  // taken below inside the list.
  const int count = std::clamp(kFullLives - lives, 0, static_cast<int>(_friendsIds.size()));
  if (count > 0) {
    _contexts.AddLives(static_cast<std::uint64_t>(count));
    if (FirebaseManager* analytics = Analytics()) {
      analytics->EarnVirtualCurrencyRecommended(RewardType::Heart, "ask_friend", count);
    }
  }
  // Only the requests that gave a life are deleted: with a count of 2, those of the first two
  // chosen friends. A count of 0 passes an empty list, and the popup's mode is still set again.
  RemoveAppRequests({_friendsIds.begin(), _friendsIds.begin() + count});
  HideHeart(_contexts);
}

void SendAppRequestSystem::OnSendLives(const SocialResult& result) {
  if (!result.error.empty() || result.cancelled) {
    EngineLog::Message("SendLives: result = error or result = canceled");
    return;
  }
  if (result.rawResult.empty()) return;
  // The raw result names the friends by their social ids, which stay out of the log.
  EngineLog::Message(fmt::format("SendLives: type is {} to {} friends", EnumName(_type), _friendsIds.size()));
  SaveRequest();
  // Sending lives answers the friends' own requests, so these are deleted, and RemoveAppRequests
  // sets the mode afterwards. Asking has no request to delete and sets the mode directly.
  if (_type == FacebookMessageType::SendLives) {
    RemoveAppRequests(_friendsIds);
  } else if (_type == FacebookMessageType::AskLives) {
    SetMode(FacebookMessageType::AskLives);
  }
}

void SendAppRequestSystem::SaveRequest() {
  const DateTime now = ServerTime::SharedInstance()->Now();
  const DateTime end = now + kCooldown;
  const std::int64_t endMs = ServerTime::ToUnixTimeMs(end);
  PlayerDataContext& player = _contexts.playerData;
  FriendsCooldownStateData* saved =
      player.hasFriendsCooldownStateData() ? player.friendsCooldownStateData().value.get() : nullptr;
  // The cooldown is kept twice: on the friend's entity, where it takes the friend out of the
  // popup's groups, and in the saved list, from which RequestFacebookFriendsSystem restores it in
  // a later run. An id without a known friend gets neither.
  for (const std::string& id : _friendsIds) {
    for (SocialEntity& person : _allFriends.Entities()) {
      if (person.friendId().value != id) continue;
      EngineLog::Message(
          fmt::format("NOW: {} COOLDOWN: {}", now.Format("yyyy-MM-dd HH:mm:ss"), end.Format("yyyy-MM-dd HH:mm:ss")));
      // Accepting counts as asking here. Both the group of friends to ask and that of friends who
      // sent lives exclude `CooldownAsk`, so a friend whose lives were accepted leaves both.
      if (_type == FacebookMessageType::SendLives) {
        person.ReplaceCooldownSent(end);
      } else {
        person.ReplaceCooldownAsk(end);
      }
      if (!saved) continue;
      // An existing entry for the same friend and type gets the new end, so repeated requests do
      // not make the list grow.
      const auto entry = std::ranges::find_if(
          saved->list, [&](const FriendsCooldown& cooldown) { return cooldown.id == id && cooldown.type == _type; });
      if (entry != saved->list.end()) {
        entry->ms = endMs;
      } else {
        saved->list.push_back({.id = id, .ms = endMs, .type = _type});
      }
    }
  }
  player.Save(DataTypes::Friends);
}

void SendAppRequestSystem::RemoveAppRequests(const std::vector<std::string>& ids) {
  const bool isSending = _type == FacebookMessageType::SendLives;
  // When sending, the requests to delete are those of friends who asked; when accepting, those of
  // friends who sent lives.
  EntityGroup<SocialEntity>& source = isSending ? _askedFriends : _sentFriends;
  Json batch(Json::Array{});
  // Friends are collected first and changed after the loops, because removing the id component
  // takes a friend out of the very group that is being walked.
  std::vector<Ref<SocialEntity>> handled;
  for (const std::string& id : ids) {
    for (SocialEntity& person : source.Entities()) {
      if (person.friendId().value != id) continue;
      const std::string& requestId = isSending ? person.askedHeartId().value : person.sentHeartId().value;
      batch.Push(Json::Members{{"method", "DELETE"}, {"relative_url", EscapeGraphSegment(requestId)}});
      handled.emplace_back(&person);
    }
  }
  for (const Ref<SocialEntity>& person : handled) {
    if (!person) continue;
    // The component is checked again because an id listed twice puts the same friend here twice.
    if (isSending && person->hasAskedHeartId()) person->RemoveAskedHeartId();
    if (!isSending && person->hasSentHeartId()) person->RemoveSentHeartId();
  }
  PluginsContext& plugins = _contexts.plugins;
  if (plugins.hasFacebook() && plugins.facebook().value) plugins.facebook().value->DeleteAppRequests(batch);
  SetMode(_type);
}

// The component is removed and set anew, even for an unchanged type, so that
// UpdateAskLivesPopupSystem sees it being added and fills the popup once more.
void SendAppRequestSystem::SetMode(FacebookMessageType type) {
  InputContext& input = _contexts.input;
  if (input.hasFacebookMessageType()) input.RemoveFacebookMessageType();
  input.SetFacebookMessageType(type);
}

}  // namespace ember
