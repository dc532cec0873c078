/*
 * A `RequestFriends` flag in the input context starts a Graph query, and the answer becomes social
 * entities. Initialize raises the flag itself when somebody is already logged in, so the list is
 * read without a new login. React sends the query, OnGetAppUsers takes one person from each
 * element, and RestoreCooldowns puts the saved cooldowns on that person before the pictures are
 * loaded.
 */
#include "social/friends/request_facebook_friends_system.h"

#include <algorithm>

#include "ecs/contexts.h"
#include "ecs/contexts/player_data_context.h"
#include "ecs/contexts/plugins_context.h"
#include "ecs/contexts/social_context.h"
#include "foundation/time/server_time.h"
#include "persistence/records/friends_cooldown_state_data.h"
#include "social/friends/friends_reading.h"
#include "social/network/facebook_manager.h"
#include "social/services/outside_services.h"

namespace ember {

RequestFacebookFriendsSystem::RequestFacebookFriendsSystem(Contexts& contexts)
    : ReactiveSystem(contexts.input, InputMatcher::AllOf(InputMatcher::RequestFriends())), _contexts(contexts) {}

void RequestFacebookFriendsSystem::Initialize() {
  if (!FacebookManager::IsAnyoneLoggedIn(_contexts.plugins)) return;
  InputContext& input = _contexts.input;
  if (const Ref<InputEntity> earlier = input.requestFriendsEntity()) earlier->Destroy();
  input.SetRequestFriends(true);
}

bool RequestFacebookFriendsSystem::Accepts(const InputEntity& /*entity*/) const {
  return FacebookManager::IsAnyoneLoggedIn(_contexts.plugins);
}

void RequestFacebookFriendsSystem::React(const EntityList<InputEntity>& /*entities*/) {
  SocialNetworkService* network = Service<OutsideServices>().social.get();
  if (!network) return;
  network->GraphRequest(kFriendsPath, GraphMethod::Get, {},
                        [this, alive = Ref(&_lifetime)](const SocialResult& result) {
                          if (alive) OnGetAppUsers(result);
                        });
}

void RequestFacebookFriendsSystem::OnGetAppUsers(const SocialResult& result) {
  if (!result.error.empty() || result.cancelled || result.rawResult.empty()) return;
  std::vector<Ref<SocialEntity>> people;
  if (const std::optional<Json::Array> data = FriendsReading::DataOf(result)) {
    for (const Json& element : *data) {
      SocialEntity& person = FriendsReading::TakePerson(_contexts.social, element);
      RestoreCooldowns(person);
      people.emplace_back(&person);
    }
  }
  // An answer without a data array gets here with an empty list. The callback captures the
  // contexts alone, so it can lower the flag even after this system has gone.
  FriendsReading::LoadAvatars(people, [&contexts = _contexts] { contexts.input.SetRequestFriends(false); });
}

void RequestFacebookFriendsSystem::RestoreCooldowns(SocialEntity& person) const {
  const PlayerDataContext& player = _contexts.playerData;
  if (!player.hasFriendsCooldownStateData() || !player.friendsCooldownStateData().value) return;
  const std::vector<FriendsCooldown>& saved = player.friendsCooldownStateData().value->list;
  const std::string& id = person.friendId().value;
  // SendAppRequestSystem saves each entry under a friend's id and a message type. Only SendLives
  // counts as sending here; asking and accepting both restore the asking cooldown, the same split
  // as when they were saved.
  const auto sent = std::ranges::find_if(saved, [&](const FriendsCooldown& entry) {
    return entry.id == id && entry.type == FacebookMessageType::SendLives;
  });
  // Saved ends are Unix milliseconds, while the entity holds a server time. A cooldown that is
  // over is not restored, because its mere presence keeps the friend out of the popup's lists.
  if (sent != saved.end() && !sent->IsCooldownOver()) person.ReplaceCooldownSent(ServerTime::FromUnixTimeMs(sent->ms));
  const auto asked = std::ranges::find_if(saved, [&](const FriendsCooldown& entry) {
    return entry.id == id && entry.type != FacebookMessageType::SendLives;
  });
  if (asked != saved.end() && !asked->IsCooldownOver())
    person.ReplaceCooldownAsk(ServerTime::FromUnixTimeMs(asked->ms));
}

}  // namespace ember
