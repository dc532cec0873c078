/*
 * Reads the requests that friends have sent and shows whether any lives are waiting. A flag in the
 * input context starts a round: React clears it and asks the network, Analyze writes the request
 * ids onto the people's entities, and CheckAsk reads the groups that those entities fall into. The
 * flag is raised once at the start, and raising it again begins another round. Answers may arrive
 * late, so the callbacks check `alive` before they touch the system.
 */
#include "social/friends/get_app_request_facebook_system.h"

#include <fmt/format.h>

#include "economy/lives/more_lives_popup.h"
#include "ecs/contexts.h"
#include "ecs/contexts/player_data_context.h"
#include "ecs/contexts/plugins_context.h"
#include "ecs/contexts/social_context.h"
#include "engine/core/engine_log.h"
#include "engine/core/run_local.h"
#include "engine/scene/node.h"
#include "social/friends/friends_reading.h"
#include "social/network/facebook_manager.h"
#include "social/services/outside_services.h"
#include "ui/hud/top_panel.h"

namespace ember {
namespace {

using Friends = SocialMatcher;

// These are compared with the text in a request's "data" field, so they must match what is written
// there when a request is sent.
constexpr std::string_view kAskLives = "AskLives";
constexpr std::string_view kSendLives = "SendLives";

const std::string& TextOf(const Json& object, std::string_view key) {
  static const std::string kNone;
  const Json* value = object.IsObject() ? object.Find(key) : nullptr;
  return value && value->IsString() ? value->AsString() : kNone;
}

// The cooldown component may be present and still mean no endless lives, when its time equals
// DataConst.
bool NoEndlessLives(const PlayerDataContext& player) {
  return !player.hasInfiniteLivesCooldown() ||
         player.infiniteLivesCooldown().etaTime == InfiniteLivesCooldownComponent::DataConst;
}

}  // namespace

// Both groups require a picture, so a friend whose picture failed to load is not counted, even
// with a sent heart stored. A cooldown takes a friend out of its group: CooldownAsk out of those
// who sent, CooldownSent out of those to ask.
GetAppRequestFacebookSystem::GetAppRequestFacebookSystem(Contexts& contexts)
    : ReactiveSystem(contexts.input, InputMatcher::AllOf(InputMatcher::RequestWhoAskHeart())),
      _contexts(contexts),
      _friendsWhoSent(contexts.social.Group(
          Friends::AllOf(Friends::FriendId(), Friends::FriendName(), Friends::Avatar(), Friends::SentHeartId())
              .NoneOf(Friends::CooldownAsk()))),
      _friendsToAsk(contexts.social.Group(Friends::AllOf(Friends::FriendId(), Friends::FriendName(), Friends::Avatar())
                                              .NoneOf(Friends::CooldownSent()))) {}

// A request left from before is destroyed first, so that setting the flag is a new change for this
// system to react to.
void GetAppRequestFacebookSystem::Initialize() {
  InputContext& input = _contexts.input;
  if (const Ref<InputEntity> earlier = input.requestWhoAskHeartEntity()) earlier->Destroy();
  input.SetRequestWhoAskHeart(true);
}

bool GetAppRequestFacebookSystem::Accepts(const InputEntity& /*entity*/) const {
  return FacebookManager::IsAnyoneLoggedIn(_contexts.plugins);
}

void GetAppRequestFacebookSystem::React(const EntityList<InputEntity>& /*entities*/) {
  EngineLog::Message("GetAppRequestFacebookSystem EXECUTE");
  // The request is taken, so that the next one is heard again.
  _contexts.input.SetRequestWhoAskHeart(false);
  SocialNetworkService* network = Service<OutsideServices>().social.get();
  if (!network) return;
  network->GraphRequest(kRequestsPath, GraphMethod::Get, {},
                        [this, alive = Ref(&_lifetime)](const SocialResult& result) {
                          if (alive) OnGetAppRequests(result);
                        });
}

void GetAppRequestFacebookSystem::OnGetAppRequests(const SocialResult& result) {
  if (!result.error.empty() || result.cancelled) return;
  if (!result.rawResult.empty()) {
    FriendsReading::LoadAvatars(Analyze(result), [this, alive = Ref(&_lifetime)] {
      if (alive) CheckAsk();
    });
  }
  // This check does not wait for pictures: it counts the friends who have one already, and the
  // check after LoadAvatars adds the rest. An empty answer gets this check alone.
  CheckAsk();
}

std::vector<Ref<SocialEntity>> GetAppRequestFacebookSystem::Analyze(const SocialResult& result) {
  std::vector<Ref<SocialEntity>> people;
  const std::optional<Json::Array> data = FriendsReading::DataOf(result);
  if (!data) return people;
  for (const Json& request : *data) {
    const Json* from = request.IsObject() ? request.Find("from") : nullptr;
    if (!from || !from->IsObject()) continue;
    SocialEntity& person = FriendsReading::TakePerson(_contexts.social, *from);
    // The kind decides which id is stored, and a later request of the same kind from the same
    // person replaces the earlier id. A request of another kind stores no id, but its sender is
    // still returned and gets a picture.
    const std::string& kind = TextOf(request, "data");
    if (kind == kAskLives) {
      person.ReplaceAskedHeartId(TextOf(request, "id"));
    } else if (kind == kSendLives) {
      person.ReplaceSentHeartId(TextOf(request, "id"));
    }
    people.emplace_back(&person);
  }
  return people;
}

void GetAppRequestFacebookSystem::CheckAsk() {
  // The heart mark needs both: no endless lives running and at least one friend in the group. It
  // is also switched off here when either fails.
  const bool show = NoEndlessLives(_contexts.playerData) && !_friendsWhoSent.IsEmpty();
  EngineLog::Message(fmt::format("SYSTEM!!!!!!! FRIENDS TO ASK: {} FRIENDS WHO ALREADY SENT: {}", _friendsToAsk.Count(),
                                 _friendsWhoSent.Count()));
  // The puzzle has no top panel.
  if (const Ref<TopPanel> panel = TopPanel::Of(_contexts); panel && panel->HeartNotify()) {
    panel->HeartNotify()->SetActive(show);
  }
  // Asked by name first, so that a lives popup is refreshed just when there is one.
  if (_contexts.HasPopup(MoreLivesPopup::kName)) {
    if (const Ref<MoreLivesPopup> popup = MoreLivesPopup::Of(_contexts)) popup->UpdateAcceptBtnInfo();
  }
}

}  // namespace ember
