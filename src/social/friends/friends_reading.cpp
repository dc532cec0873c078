/*
 * Turns raw answers of the social network into entities of people and fetches their missing
 * pictures. A caller takes the elements with DataOf, passes each person's object to TakePerson,
 * and hands the collected entities to LoadAvatars, whose callback marks the end of the work.
 * Unreadable answers end in a warning and no value, not in an exception.
 */
#include "social/friends/friends_reading.h"

#include <exception>
#include <memory>

#include <fmt/format.h>

#include "ecs/contexts/social_context.h"
#include "engine/core/engine_log.h"
#include "engine/core/run_local.h"
#include "social/network/graph_path.h"
#include "social/services/outside_services.h"

namespace ember::FriendsReading {
namespace {

const std::string& TextOf(const Json& object, std::string_view key) {
  static const std::string kNone;
  const Json* value = object.IsObject() ? object.Find(key) : nullptr;
  return value && value->IsString() ? value->AsString() : kNone;
}

}  // namespace

// Just the id is escaped, because the slash and the query after it must keep their meaning in the
// path.
std::string AvatarPath(const std::string& friendId) {
  return EscapeGraphSegment(friendId) + "/picture?width=225&height=225";
}

std::optional<Json::Array> DataOf(const SocialResult& result) {
  // A missing list or an empty one passes, and the raw text is then parsed; anything else in it is
  // refused.
  if (result.resultList && !(result.resultList->IsArray() && result.resultList->AsArray().empty())) {
    EngineLog::Warning("A list is not an answer that the friends can be read from");
    return std::nullopt;
  }
  try {
    const Json answer = Json::Parse(result.rawResult, "the social network's answer");
    const Json* data = answer.IsObject() ? answer.Find("data") : nullptr;
    if (data && data->IsArray()) return data->AsArray();
    EngineLog::Warning("The social network's answer has no list of data");
  } catch (const std::exception& error) {
    EngineLog::Warning(fmt::format("The social network's answer cannot be read: {}", error.what()));
  }
  return std::nullopt;
}

// A name "Ann" with the id "12" gives the key "Ann12". A field that is missing or is no string is
// read as empty text.
SocialEntity& TakePerson(SocialContext& social, const Json& person) {
  const std::string& name = TextOf(person, "name");
  const std::string& id = TextOf(person, "id");
  const std::string key = name + id;
  Ref<SocialEntity> entity = social.GetEntityWithFriendUniqueId(key);
  if (!entity) entity = social.CreateEntity();
  entity->ReplaceFriendUniqueId(key);
  entity->ReplaceFriendId(id);
  entity->ReplaceFriendName(name);
  return *entity;
}

void LoadAvatars(const std::vector<Ref<SocialEntity>>& people, std::function<void()> done) {
  std::vector<Ref<SocialEntity>> missing;
  for (const Ref<SocialEntity>& person : people) {
    if (person && !person->hasAvatar()) missing.push_back(person);
  }
  SocialNetworkService* network = Service<OutsideServices>().social.get();
  if (missing.empty() || !network) {
    if (done) done();
    return;
  }
  // Shared by the answers; the last one to come runs `done`.
  auto left = std::make_shared<std::size_t>(missing.size());
  auto finish = std::make_shared<std::function<void()>>(std::move(done));
  for (const Ref<SocialEntity>& person : missing) {
    network->GraphRequest(AvatarPath(person->friendId().value), GraphMethod::Get, {},
                          [person, left, finish](const SocialResult& result) {
                            if (person && result.error.empty() && result.texture) {
                              person->ReplaceAvatar(result.texture);
                            }
                            // Failed answers are counted too; otherwise one lost picture would
                            // hold `done` back for good. With three missing, the count goes 3, 2,
                            // 1, 0 and the third answer runs it.
                            if (--*left == 0 && *finish) (*finish)();
                          });
  }
}

}  // namespace ember::FriendsReading
